// SIGINT, SIGTERM and SIGHUP as readable events of the loop, so that a terminal's
// Ctrl+C, a kill or a closed session ends the program like a close request.
#pragma once

#include "platform/base/NonCopyable.h"
#include "platform/base/UniqueFd.h"

namespace floater::platform::posix {

class SignalWatch : NonCopyable {
  public:
    SignalWatch();  // blocks the signals and opens a signalfd; throws on failure
    ~SignalWatch();

    [[nodiscard]] int Fd() const { return fd_.get(); }
    // Reads what arrived; true when one of the signals came.
    bool Drain();

  private:
    UniqueFd fd_;
};

}  // namespace floater::platform::posix
