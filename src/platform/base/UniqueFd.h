// Owns one file descriptor and closes it.
#pragma once

#include <unistd.h>

#include "platform/base/UniqueHandle.h"

namespace floater::platform {

struct CloseFd {
    void operator()(int fd) const noexcept { ::close(fd); }  // nothing to do about a failing close
};

using UniqueFd = UniqueHandle<int, CloseFd, -1>;
static_assert(kMoveOnly<UniqueFd>);

}  // namespace floater::platform
