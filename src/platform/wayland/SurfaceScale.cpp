/*
 * Keeps the list of outputs a surface is on and works out its buffer scale from them. Enter and
 * leave events recompute the value at once, but the owner is told only in BeforeFlush.
 */
#include "platform/wayland/SurfaceScale.h"

#include <wayland-client.h>

#include <algorithm>

#include "platform/wayland/Connection.h"

namespace floater::platform::wayland {

namespace {

void OnEnter(void* data, wl_surface* /*surface*/, wl_output* output) {
    static_cast<SurfaceScale*>(data)->Entered(output);
}
void OnLeave(void* data, wl_surface* /*surface*/, wl_output* output) {
    static_cast<SurfaceScale*>(data)->Left(output);
}
constexpr wl_surface_listener kSurfaceListener{OnEnter, OnLeave};

}  // namespace

SurfaceScale::SurfaceScale(Connection& connection, void (*changed)(void*), void* data)
    : connection_(connection),
      changed_(changed),
      data_(data),
      value_(connection.PrimaryScale()),
      told_(value_) {
    // value_ and told_ start equal, so the first scale brings no callback; the owner reads it with
    // Value().
    connection.AddScaleWatcher(this);
    connection.AddFlushHook(this);
}

SurfaceScale::~SurfaceScale() {
    connection_.RemoveFlushHook(this);
    connection_.RemoveScaleWatcher(this);
}

void SurfaceScale::Listen(wl_surface* surface) {
    wl_surface_add_listener(surface, &kSurfaceListener, this);
}

void SurfaceScale::Entered(wl_output* output) {
    if (std::find(outputs_.begin(), outputs_.end(), output) == outputs_.end()) {
        outputs_.push_back(output);
    }
    Update();
}

void SurfaceScale::Left(wl_output* output) {
    std::erase(outputs_, output);
    Update();
}

void SurfaceScale::Update() {
    if (outputs_.empty()) {
        value_ = connection_.PrimaryScale();
        return;
    }
    // Outputs at 1 and 2 give 2; leaving the second brings it back to 1.
    value_ = 1;
    for (wl_output* output : outputs_) value_ = std::max(value_, connection_.ScaleOf(output));
}

void SurfaceScale::BeforeFlush() {
    // A change undone before the flush, such as 1 to 2 to 1, is not reported.
    if (value_ == told_) return;
    told_ = value_;
    changed_(data_);
}

}  // namespace floater::platform::wayland
