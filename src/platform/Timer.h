// The periodic timer. While it is enabled, has a non-zero interval and an OnTimer
// handler, the application's loop calls the handler about every Interval milliseconds.
#pragma once

#include <chrono>
#include <functional>

#include "platform/Component.h"

namespace floater::platform {

using TNotifyEvent = std::function<void(TObject* sender)>;

class TTimer : public TComponent {
  public:
    explicit TTimer(TComponent* owner);
    ~TTimer() override;

    [[nodiscard]] unsigned Interval() const { return interval_; }
    void SetInterval(unsigned milliseconds);
    [[nodiscard]] bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    void SetOnTimer(TNotifyEvent handler);

    // Used by the loop.
    [[nodiscard]] bool Armed() const { return armed_; }
    [[nodiscard]] std::chrono::steady_clock::time_point Due() const { return due_; }
    // Runs the handler if the timer is due at `now`; a late timer fires once and its next
    // tick comes one interval later, never in a burst to catch up.
    void FireIfDue(std::chrono::steady_clock::time_point now);

  private:
    void UpdateTimer();

    unsigned interval_ = 1000;
    bool enabled_ = true;
    bool armed_ = false;
    TNotifyEvent onTimer_;
    std::chrono::steady_clock::time_point due_{};
};

}  // namespace floater::platform
