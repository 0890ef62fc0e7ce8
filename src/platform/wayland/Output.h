// One wl_output and its size on screen: the current mode, divided by the output's scale and
// turned by its transform, or the logical size the compositor tells where it is asked (on a
// scaled output, where the scale told may be a fractional one rounded up); and that scale,
// which the program's buffers are drawn at.
#pragma once

#include <cstdint>

#include "core/Placement.h"
#include "platform/base/NonCopyable.h"
#include "platform/wayland/Proxy.h"

struct wl_output;
struct zxdg_output_manager_v1;
struct zxdg_output_v1;

namespace floater::platform::wayland {

void DestroyOutput(wl_output* output);
void DestroyXdgOutput(zxdg_output_v1* output);

class Output : NonCopyable {
  public:
    // Calls `changed(data)` when the compositor has told a new scale (at its `done`).
    Output(wl_output* output, std::uint32_t name, void (*changed)(void*), void* data);
    ~Output() = default;

    [[nodiscard]] wl_output* Handle() const { return output_.get(); }
    [[nodiscard]] std::uint32_t Name() const { return name_; }
    // Origin (0, 0): the output stands for the primary monitor.
    [[nodiscard]] core::Rect Area() const;
    // Screen pixels per logical unit, a whole number (the compositor rounds a fractional
    // scale up); 1 until told.
    [[nodiscard]] std::int32_t Scale() const { return scale_; }

    // Listener entry points.
    void Geometry(std::int32_t transform) { transform_ = transform; }
    void Mode(std::int32_t width, std::int32_t height) {
        width_ = width;
        height_ = height;
    }
    // Asks the compositor for the output's logical size, which Area() is from then on.
    void AskLogicalSize(zxdg_output_manager_v1* manager);

    void SetScale(std::int32_t scale) { scale_ = scale > 0 ? scale : 1; }
    void SetLogicalSize(std::int32_t width, std::int32_t height) {
        logicalWidth_ = width;
        logicalHeight_ = height;
    }
    void Done();

  private:
    Proxy<wl_output, DestroyOutput> output_;
    std::uint32_t name_;
    std::int32_t width_ = 0;
    std::int32_t height_ = 0;
    std::int32_t scale_ = 1;
    std::int32_t toldScale_ = 1;  // as of the last `done`
    std::int32_t transform_ = 0;
    std::int32_t logicalWidth_ = 0;  // 0 until told
    std::int32_t logicalHeight_ = 0;
    void (*changed_)(void*);
    void* data_;
    Proxy<zxdg_output_v1, DestroyXdgOutput> logical_;  // goes before the output
};

}  // namespace floater::platform::wayland
