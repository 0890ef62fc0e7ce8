// Holds a flag up while a scope runs and lowers it however the scope is left.
#pragma once

#include "platform/base/NonCopyable.h"

namespace floater::platform {

class ScopedFlag : NonCopyable {
  public:
    explicit ScopedFlag(bool& flag) : flag_(flag) { flag_ = true; }
    ~ScopedFlag() { flag_ = false; }

  private:
    bool& flag_;
};

}  // namespace floater::platform
