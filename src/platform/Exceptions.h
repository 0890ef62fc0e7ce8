// The error kinds the platform raises. Each carries the exact text the user sees;
// the application's error report shows Message() as it stands.
#pragma once

#include <stdexcept>
#include <string>

namespace floater::platform {

class Exception : public std::runtime_error {
  public:
    explicit Exception(const std::string& message) : std::runtime_error(message) {}
    [[nodiscard]] std::string Message() const { return what(); }
};

// A stream ended before the data its header promised.
class EReadError : public Exception {
  public:
    EReadError() : Exception("Stream read error") {}
};

// Bytes that do not form a bitmap this reader can show.
class EInvalidGraphic : public Exception {
  public:
    EInvalidGraphic() : Exception("Bitmap image is not valid") {}
    using Exception::Exception;
};

// A file that could not be opened; the text names the file and the system's reason.
class EFOpenError : public Exception {
  public:
    using Exception::Exception;
};

// The window system could not be reached or lacks what the program needs.
class EDisplayError : public Exception {
  public:
    using Exception::Exception;
};

}  // namespace floater::platform
