// One wl_output and its size on screen: the current mode, divided by the output's scale and
// turned by its transform.
#pragma once

#include <cstdint>

#include "core/Placement.h"
#include "platform/base/NonCopyable.h"
#include "platform/wayland/Proxy.h"

struct wl_output;

namespace floater::platform::wayland {

void DestroyOutput(wl_output* output);

class Output : NonCopyable {
  public:
    Output(wl_output* output, std::uint32_t name);
    ~Output() = default;

    [[nodiscard]] wl_output* Handle() const { return output_.get(); }
    [[nodiscard]] std::uint32_t Name() const { return name_; }
    // Origin (0, 0): the output stands for the primary monitor.
    [[nodiscard]] core::Rect Area() const;

    // Listener entry points.
    void Geometry(std::int32_t transform) { transform_ = transform; }
    void Mode(std::int32_t width, std::int32_t height) {
        width_ = width;
        height_ = height;
    }
    void Scale(std::int32_t scale) { scale_ = scale > 0 ? scale : 1; }

  private:
    Proxy<wl_output, DestroyOutput> output_;
    std::uint32_t name_;
    std::int32_t width_ = 0;
    std::int32_t height_ = 0;
    std::int32_t scale_ = 1;
    std::int32_t transform_ = 0;
};

}  // namespace floater::platform::wayland
