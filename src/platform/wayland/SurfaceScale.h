// The scale a surface of the program draws its buffers at: the highest scale of the outputs
// it is on, so it is sharp on each; before it is on any, that of the output that stands for
// the primary monitor, where the compositor most likely puts it.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/wayland/SurfaceTarget.h"

struct wl_output;
struct wl_surface;

namespace floater::platform::wayland {

class Connection;

class SurfaceScale final : public FlushHook {
  public:
    // Calls `changed(data)` when Value() changed, before the connection next flushes: out
    // of the compositor's events, so what it does may throw.
    SurfaceScale(Connection& connection, void (*changed)(void*), void* data);
    ~SurfaceScale() override;

    [[nodiscard]] std::int32_t Value() const { return value_; }

    // Takes the enter and leave events of a surface that has no listener of its own.
    void Listen(wl_surface* surface);
    // The surface's enter and leave.
    void Entered(wl_output* output);
    void Left(wl_output* output);
    // An output's scale changed.
    void Update();

    void BeforeFlush() override;

  private:
    Connection& connection_;
    void (*changed_)(void*);
    void* data_;
    std::vector<wl_output*> outputs_;  // the surface is on
    std::int32_t value_;
    std::int32_t told_;  // the value as of the last `changed`
};

}  // namespace floater::platform::wayland
