// The one way a class says it is neither copied nor moved: it derives from NonCopyable.
// Owners of one handle that may change hands are UniqueHandle's instead (UniqueHandle.h).
#pragma once

namespace floater::platform {

class NonCopyable {
  public:
    NonCopyable() = default;
    NonCopyable(const NonCopyable&) = delete;
    NonCopyable& operator=(const NonCopyable&) = delete;
    NonCopyable(NonCopyable&&) = delete;
    NonCopyable& operator=(NonCopyable&&) = delete;

  protected:
    ~NonCopyable() = default;
};

}  // namespace floater::platform
