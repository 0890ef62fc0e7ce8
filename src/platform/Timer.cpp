/*
 * Every setter that changes something goes through one re-arming step, armed_ records whether the
 * backend holds the timer, and ticks come back as guarded handler calls.
 */
#include "platform/Timer.h"

#include "platform/Application.h"
#include "platform/ErrorReport.h"

namespace floater::platform {

TTimer::TTimer(TComponent* owner) : TComponent(owner) {}

TTimer::~TTimer() {
    if (armed_) Application.Backend().StopTimer(*this);
}

void TTimer::SetInterval(unsigned milliseconds) {
    // An unchanged value leaves the running countdown alone.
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
    // Handlers can't be compared, so even setting the same one restarts the interval.
    onTimer_ = std::move(handler);
    UpdateTimer();
}

// Like the system's own timers, every change starts the interval afresh.
void TTimer::UpdateTimer() {
    if (armed_) {
        Application.Backend().StopTimer(*this);
        armed_ = false;
    }
    if (!enabled_ || interval_ == 0 || !onTimer_) return;
    Application.Backend().StartTimer(*this, interval_);
    // Set last: if StartTimer throws, armed_ stays false and the destructor stops nothing.
    armed_ = true;
}

void TTimer::OnTimer() {
    if (Application.Guarded([this] { onTimer_(this); })) ReportsMayRepeat();
}

}  // namespace floater::platform
