// A pair of ARGB8888 wl_shm buffers of one size in one shared-memory pool: one is what the
// compositor shows, the other is written next. A buffer is busy from its commit until the
// compositor releases it; nothing is allocated after the start but for a new size.
#pragma once

#include <cstdint>
#include <span>

#include "core/Geometry.h"
#include "platform/base/NonCopyable.h"
#include "platform/wayland/Mapping.h"
#include "platform/wayland/Proxy.h"

struct wl_buffer;
struct wl_shm;
struct wl_shm_pool;

namespace floater::platform::wayland {

void DestroyBuffer(wl_buffer* buffer);
void DestroyPool(wl_shm_pool* pool);

struct ShmBuffer {
    Proxy<wl_buffer, DestroyBuffer> handle;
    std::span<std::uint32_t> pixels;  // premultiplied 0xAARRGGBB, top row first
    bool busy = false;
    core::Rect stale;  // where the pixels are older than the picture to show
};

class ShmBuffers : NonCopyable {
  public:
    // Calls `released` with the buffer the compositor let go of. Throws EDisplayError when
    // the shared memory cannot be made.
    ShmBuffers(wl_shm* shm, int width, int height, void (*released)(void*), void* data);
    ~ShmBuffers() = default;  // the buffers, then the pool, then the mapping

    // Both buffers made anew at another size, nothing stale. One the compositor still holds stays
    // shown until the next commit (it keeps its own mapping of the memory). On failure
    // (EDisplayError) the old buffers stay.
    void Resize(int width, int height);
    // A buffer the compositor does not hold, or nullptr while it holds both.
    [[nodiscard]] ShmBuffer* Free();
    // Marks `area` stale in both buffers.
    void MarkStale(const core::Rect& area);

    void Released(wl_buffer* buffer);

  private:
    // Freed buffers first, then the pool, then our mapping.
    struct Storage {
        Mapping memory;
        Proxy<wl_shm_pool, DestroyPool> pool;
        ShmBuffer buffers[2];
    };
    [[nodiscard]] Storage Allocate(int width, int height);

    wl_shm* shm_;
    void (*released_)(void*);
    void* data_;
    Storage storage_;
};

}  // namespace floater::platform::wayland
