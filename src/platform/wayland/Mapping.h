// A shared mapping of a file, unmapped by its owner.
#pragma once

#include <sys/mman.h>

#include <cstddef>

#include "platform/base/UniqueHandle.h"

namespace floater::platform::wayland {

// Unmaps the `bytes` the mapping was made with.
struct Unmap {
    std::size_t bytes = 0;
    void operator()(void* address) const noexcept { munmap(address, bytes); }
};

using Mapping = UniqueHandle<void*, Unmap>;
static_assert(kMoveOnly<Mapping>);

// `bytes` of `fd` mapped for reading and writing, shared with the other side; empty when
// mmap fails, and errno says why.
[[nodiscard]] inline Mapping MapShared(int fd, std::size_t bytes) {
    void* const address = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    return address == MAP_FAILED ? Mapping() : Mapping(address, Unmap{bytes});
}

}  // namespace floater::platform::wayland
