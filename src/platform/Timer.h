// The periodic timer. While it is enabled, has a non-zero interval and an OnTimer
// handler, the window system's timer calls the handler about every Interval milliseconds.
#pragma once

#include <functional>

#include "platform/Component.h"
#include "platform/backend/Backend.h"

namespace floater::platform {

using TNotifyEvent = std::function<void(TObject* sender)>;

class TTimer : public TComponent, private backend::TimerClient {
  public:
    explicit TTimer(TComponent* owner);
    ~TTimer() override;

    [[nodiscard]] unsigned Interval() const { return interval_; }
    void SetInterval(unsigned milliseconds);
    [[nodiscard]] bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Arming the timer throws EOutOfResources when the system has no timer to give.
    void SetOnTimer(TNotifyEvent handler);

  private:
    void UpdateTimer();
    void OnTimer() override;

    unsigned interval_ = 1000;
    bool enabled_ = true;
    bool armed_ = false;
    TNotifyEvent onTimer_;
};

}  // namespace floater::platform
