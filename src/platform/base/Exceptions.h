// The error kinds the platform raises. Each carries the exact text the user sees; the
// application's error report adds a full stop where the text ends in a letter or digit
// (core::ReportText). They sit below the class-like front and every backend, so both raise
// the same kinds.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

namespace floater::platform {

class Exception : public std::runtime_error {
  public:
    explicit Exception(const std::string& message)
        : std::runtime_error(message),
          raisedAt_(reinterpret_cast<std::uintptr_t>(__builtin_return_address(0))) {}
    [[nodiscard]] std::string Message() const { return what(); }
    // Code of the function that raised the error, as near as an inlined constructor tells.
    [[nodiscard]] std::uintptr_t RaisedAt() const noexcept { return raisedAt_; }
    // The kind's name, as start-up failure reports show it.
    [[nodiscard]] virtual const char* ClassName() const noexcept { return "Exception"; }

  private:
    std::uintptr_t raisedAt_;
};

// A stream ended before the data its header promised.
class EReadError : public Exception {
  public:
    EReadError() : Exception("Stream read error") {}
    [[nodiscard]] const char* ClassName() const noexcept override { return "EReadError"; }
};

// Bytes that do not form a bitmap this reader can show.
class EInvalidGraphic : public Exception {
  public:
    EInvalidGraphic() : Exception("Bitmap image is not valid") {}
    using Exception::Exception;
    [[nodiscard]] const char* ClassName() const noexcept override { return "EInvalidGraphic"; }
};

// A file that could not be opened; the text names the file and the system's reason.
class EFOpenError : public Exception {
  public:
    using Exception::Exception;
    [[nodiscard]] const char* ClassName() const noexcept override { return "EFOpenError"; }
};

// The window system could not give a resource the program asked for (a timer).
class EOutOfResources : public Exception {
  public:
    using Exception::Exception;
    [[nodiscard]] const char* ClassName() const noexcept override { return "EOutOfResources"; }
};

// The window system could not be reached or lacks what the program needs.
class EDisplayError : public Exception {
  public:
    using Exception::Exception;
    [[nodiscard]] const char* ClassName() const noexcept override { return "EDisplayError"; }
};

}  // namespace floater::platform
