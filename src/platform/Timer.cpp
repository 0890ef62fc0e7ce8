#include "platform/Timer.h"

#include "platform/Application.h"

namespace floater::platform {

TTimer::TTimer(TComponent* owner) : TComponent(owner) { Application.Timers().Add(this); }

TTimer::~TTimer() { Application.Timers().Remove(this); }

void TTimer::SetInterval(unsigned milliseconds) {
    if (interval_ == milliseconds) return;
    interval_ = milliseconds;
    UpdateTimer();
}

void TTimer::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    UpdateTimer();
}

void TTimer::SetOnTimer(TNotifyEvent handler) {
    onTimer_ = std::move(handler);
    UpdateTimer();
}

void TTimer::UpdateTimer() {
    armed_ = enabled_ && interval_ > 0 && onTimer_;
    if (armed_) due_ = std::chrono::steady_clock::now() + std::chrono::milliseconds(interval_);
}

void TTimer::FireIfDue(std::chrono::steady_clock::time_point now) {
    if (!armed_ || now < due_) return;
    const auto interval = std::chrono::milliseconds(interval_);
    due_ += interval;
    if (due_ <= now) due_ = now + interval;
    onTimer_(this);
}

}  // namespace floater::platform
