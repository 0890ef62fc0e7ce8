/*
 * Takes the events of one wl_output, and of its xdg-output where one was asked for, through C
 * listener tables whose data pointer is the Output itself. The values are stored as they come, and
 * Area() works out the rectangle from what has been told by the time of the call. A new scale is
 * also passed on through the callback, but not before the compositor's done event.
 */
#include "platform/wayland/Output.h"

#include <wayland-client.h>

#include "xdg-output-unstable-v1-client-protocol.h"

namespace floater::platform::wayland {

namespace {

Output& Of(void* data) { return *static_cast<Output*>(data); }

void OnGeometry(void* data, wl_output* /*output*/, std::int32_t /*x*/, std::int32_t /*y*/,
                std::int32_t /*physicalWidth*/, std::int32_t /*physicalHeight*/,
                std::int32_t /*subpixel*/, const char* /*make*/, const char* /*model*/,
                std::int32_t transform) {
    Of(data).Geometry(transform);
}
void OnMode(void* data, wl_output* /*output*/, std::uint32_t flags, std::int32_t width,
            std::int32_t height, std::int32_t /*refresh*/) {
    // An output may list modes it is not using; without this test the last one listed would give
    // the size.
    if ((flags & WL_OUTPUT_MODE_CURRENT) != 0) Of(data).Mode(width, height);
}
void OnDone(void* data, wl_output* /*output*/) { Of(data).Done(); }
void OnScale(void* data, wl_output* /*output*/, std::int32_t factor) { Of(data).SetScale(factor); }
void OnName(void* /*data*/, wl_output* /*output*/, const char* /*name*/) {}
void OnDescription(void* /*data*/, wl_output* /*output*/, const char* /*description*/) {}
constexpr wl_output_listener kOutputListener{OnGeometry, OnMode, OnDone,
                                             OnScale,    OnName, OnDescription};

void OnLogicalPosition(void* /*data*/, zxdg_output_v1* /*output*/, std::int32_t /*x*/,
                       std::int32_t /*y*/) {}
void OnLogicalSize(void* data, zxdg_output_v1* /*output*/, std::int32_t width,
                   std::int32_t height) {
    Of(data).SetLogicalSize(width, height);
}
void OnLogicalDone(void* /*data*/, zxdg_output_v1* /*output*/) {}
void OnLogicalName(void* /*data*/, zxdg_output_v1* /*output*/, const char* /*name*/) {}
void OnLogicalDescription(void* /*data*/, zxdg_output_v1* /*output*/, const char* /*description*/) {
}
constexpr zxdg_output_v1_listener kLogicalListener{OnLogicalPosition, OnLogicalSize, OnLogicalDone,
                                                   OnLogicalName, OnLogicalDescription};

bool QuarterTurned(std::int32_t transform) {
    switch (transform) {
        case WL_OUTPUT_TRANSFORM_90:
        case WL_OUTPUT_TRANSFORM_270:
        case WL_OUTPUT_TRANSFORM_FLIPPED_90:
        case WL_OUTPUT_TRANSFORM_FLIPPED_270:
            return true;
        default:
            return false;
    }
}

}  // namespace

void DestroyOutput(wl_output* output) { wl_output_destroy(output); }
void DestroyXdgOutput(zxdg_output_v1* output) { zxdg_output_v1_destroy(output); }

Output::Output(wl_output* output, std::uint32_t name, void (*changed)(void*), void* data)
    : output_(output), name_(name), changed_(changed), data_(data) {
    wl_output_add_listener(output, &kOutputListener, this);
}

// Both scales start at 1, so an output at scale 1 causes no call; a change to 2 causes one, and a
// further done at 2 none.
void Output::Done() {
    if (scale_ == toldScale_) return;
    toldScale_ = scale_;
    changed_(data_);
}

// A second call keeps the first object. Until the size event is dispatched, Area() goes on using
// the mode.
void Output::AskLogicalSize(zxdg_output_manager_v1* manager) {
    if (logical_) return;
    logical_.reset(zxdg_output_manager_v1_get_xdg_output(manager, output_.get()));
    zxdg_output_v1_add_listener(logical_.get(), &kLogicalListener, this);
}

core::Rect Output::Area() const {
    // The logical size is already turned and can reflect a fractional scale: 3840x2160 at 1.5 is
    // 2560x1440, where dividing by the rounded 2 would give 1920x1080.
    if (logicalWidth_ > 0 && logicalHeight_ > 0) return {0, 0, logicalWidth_, logicalHeight_};
    // SetScale() keeps the divisor at 1 or more. A 3840x2160 mode at scale 2 with a quarter turn
    // gives 1080x1920; before a mode is told the area is 0x0.
    const std::int32_t width = width_ / scale_;
    const std::int32_t height = height_ / scale_;
    if (QuarterTurned(transform_)) return {0, 0, height, width};
    return {0, 0, width, height};
}

}  // namespace floater::platform::wayland
