// What the Linux backends share: the timers, the signals that end the program, the wait on
// the window system's socket, and the parts of the seam they all answer alike (no
// application window to show, the desktop's corner at the origin).
#pragma once

#include "platform/backend/Backend.h"
#include "platform/posix/PollWait.h"
#include "platform/posix/SignalWatch.h"
#include "platform/posix/TimerQueue.h"

namespace floater::platform::posix {

class PollingBackend : public backend::Backend {
  public:
    explicit PollingBackend(backend::LoopListener& listener) : listener_(listener) {}

    // The application's own window is never mapped; each form's entry says whether it is
    // listed.
    void ShowApplicationWindow(bool /*shown*/) override {}
    [[nodiscard]] core::Point DesktopOrigin() const override { return {0, 0}; }
    void StartTimer(backend::TimerClient& timer, unsigned milliseconds) override {
        timers_.Start(timer, milliseconds);
    }
    void StopTimer(backend::TimerClient& timer) override { timers_.Stop(timer); }
    void Quit() override {}

  protected:
    void FireDueTimers() { timers_.FireDue(TimerQueue::Clock::now()); }
    // Sleeps until `socket` is readable, a signal that ends the program arrives (the loop
    // listener hears of it) or the next timer is due. True when the socket was readable.
    bool WaitForSocketOrTimer(int socket) {
        const WaitResult woken = WaitForSocket(socket, signals_, timers_.NextDue());
        if (woken.quitSignalled) listener_.OnQuitRequest();
        return woken.socketReadable;
    }

  private:
    backend::LoopListener& listener_;
    SignalWatch signals_;
    TimerQueue timers_;
};

}  // namespace floater::platform::posix
