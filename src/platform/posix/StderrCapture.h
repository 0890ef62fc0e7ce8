// What a library writes to stderr while one call runs, for libraries that give a reason
// only there: libxcb writes the X server's reason for refusing a connection to fd 2 itself
// and keeps no copy for Xlib's caller.
#pragma once

#include <string>

#include "platform/base/NonCopyable.h"
#include "platform/base/UniqueFd.h"

namespace floater::platform::posix {

class StderrCapture : NonCopyable {
  public:
    // Sends fd 2 to a file in memory until Release(). Where that cannot be set up (no
    // descriptor left), fd 2 stays as it is: what is written still reaches the user.
    StderrCapture();
    ~StderrCapture();  // gives fd 2 back if Release() was not called

    // Gives fd 2 back and returns what was written to it meanwhile.
    std::string Release();

  private:
    UniqueFd saved_;  // the original stderr
    UniqueFd file_;   // where fd 2 points meanwhile
};

}  // namespace floater::platform::posix
