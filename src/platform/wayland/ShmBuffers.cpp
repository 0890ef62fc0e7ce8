/*
 * Makes the two frame buffers in one shared memory file and keeps track of which the compositor
 * still holds. Allocate sizes and maps the file, wraps it in a pool and gives each buffer one
 * half. A release event clears the buffer's busy mark and then calls the owner's callback. The
 * mark is only cleared here, so whoever commits a buffer has to set it.
 */
#include "platform/wayland/ShmBuffers.h"

#include <sys/mman.h>  // memfd_create
#include <unistd.h>
#include <wayland-client.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <utility>

#include "platform/base/Exceptions.h"
#include "platform/base/UniqueFd.h"

namespace floater::platform::wayland {

namespace {

constexpr int kBytesPerPixel = 4;

[[noreturn]] void Fail(const char* what) {
    throw EDisplayError(std::string("cannot make the window's shared memory: ") + what + ": " +
                        std::strerror(errno));
}

// Closed at the end of the constructor: the pool keeps the memory, the mapping our side.
UniqueFd MemoryFile(std::size_t bytes) {
    UniqueFd fd(memfd_create("floater-frame", MFD_CLOEXEC));
    if (!fd) Fail("memfd_create");
    // A new memory file is empty, and touching mapped pages beyond its end would raise SIGBUS.
    if (ftruncate(fd.get(), static_cast<off_t>(bytes)) != 0) Fail("ftruncate");
    return fd;
}

void OnRelease(void* data, wl_buffer* buffer) { static_cast<ShmBuffers*>(data)->Released(buffer); }
constexpr wl_buffer_listener kBufferListener{OnRelease};

}  // namespace

void DestroyBuffer(wl_buffer* buffer) { wl_buffer_destroy(buffer); }
void DestroyPool(wl_shm_pool* pool) { wl_shm_pool_destroy(pool); }

// Allocate reads shm_, so storage_ has to stay declared after it.
ShmBuffers::ShmBuffers(wl_shm* shm, int width, int height, void (*released)(void*), void* data)
    : shm_(shm), released_(released), data_(data), storage_(Allocate(width, height)) {}

ShmBuffers::Storage ShmBuffers::Allocate(int width, int height) {
    // For 300 by 200 this is 60000 pixels and 240000 bytes a buffer: the file is 480000 bytes and
    // the second buffer starts at 240000.
    const auto pixelCount = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    const std::size_t bufferBytes = pixelCount * kBytesPerPixel;
    const UniqueFd fd = MemoryFile(2 * bufferBytes);
    Storage storage;
    storage.memory = MapShared(fd.get(), 2 * bufferBytes);  // zero: all see-through
    if (!storage.memory) Fail("mmap");
    auto* const bytes = static_cast<std::uint8_t*>(storage.memory.get());
    storage.pool.reset(
        wl_shm_create_pool(shm_, fd.get(), static_cast<std::int32_t>(2 * bufferBytes)));
    for (std::size_t i = 0; i < 2; ++i) {
        ShmBuffer& buffer = storage.buffers[i];
        buffer.handle.reset(wl_shm_pool_create_buffer(
            storage.pool.get(), static_cast<std::int32_t>(i * bufferBytes), width, height,
            width * kBytesPerPixel, WL_SHM_FORMAT_ARGB8888));
        wl_buffer_add_listener(buffer.handle.get(), &kBufferListener, this);
        buffer.pixels = {reinterpret_cast<std::uint32_t*>(bytes + i * bufferBytes), pixelCount};
    }
    return storage;
}

// The old storage goes at the end, in its members' order: buffers, pool, mapping.
void ShmBuffers::Resize(int width, int height) {
    // Allocate runs before the exchange, so if it throws, storage_ has not been touched.
    Storage old = std::exchange(storage_, Allocate(width, height));
}

// Does not reserve the buffer: until busy is set, a second call returns the same one.
ShmBuffer* ShmBuffers::Free() {
    for (ShmBuffer& buffer : storage_.buffers) {
        if (!buffer.busy) return &buffer;
    }
    return nullptr;
}

void ShmBuffers::MarkStale(const core::Rect& area) {
    for (ShmBuffer& buffer : storage_.buffers) buffer.stale = core::Union(buffer.stale, area);
}

void ShmBuffers::Released(wl_buffer* released) {
    for (ShmBuffer& buffer : storage_.buffers) {
        if (buffer.handle.get() == released) buffer.busy = false;
    }
    // Called after the mark is cleared, so an owner that got nullptr from Free can ask again from
    // the callback.
    released_(data_);
}

}  // namespace floater::platform::wayland
