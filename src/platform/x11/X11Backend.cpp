// The Backend on X11: the connection, its form windows and report boxes, the timers and the
// poll on the connection's socket, a signalfd and the nearest timer deadline.
#include "platform/x11/X11Backend.h"

#include "platform/posix/PollingBackend.h"
#include "platform/x11/Connection.h"
#include "platform/x11/FormWindow.h"
#include "platform/x11/MessageBox.h"

namespace floater::platform::x11 {

namespace {

class X11Backend final : public posix::PollingBackend {
  public:
    // The connection is opened here and owned by the backend; windows and boxes are handed a
    // reference to it, so they should be destroyed before the backend.
    explicit X11Backend(backend::LoopListener& listener)
        : PollingBackend(listener), connection_(Connection::Open()) {}

    [[nodiscard]] HWND ApplicationHandle() const override { return connection_->LeaderWindow(); }
    [[nodiscard]] core::Rect PrimaryMonitor() const override {
        return connection_->PrimaryMonitor();
    }
    bool CursorPos(TPoint& position) const override {
        return connection_->PointerPosition(position);
    }
    std::unique_ptr<backend::Window> CreateWindow(const backend::WindowSettings& settings,
                                                  backend::WindowListener& listener) override {
        return std::make_unique<FormWindow>(*connection_, settings, listener);
    }
    std::unique_ptr<backend::ReportBox> OpenReport(
        const backend::ReportSettings& settings) override {
        auto box = std::make_unique<MessageBox>(*connection_, settings);
        box->Show();
        return box;
    }
    void HandleEvents() override;
    void WaitForEvents() override;

    [[nodiscard]] Connection& X11Connection() const { return *connection_; }

  private:
    std::unique_ptr<Connection> connection_;
    // Starts true so that a HandleEvents() before the first wait treats the connection as having
    // input.
    bool serverSentSomething_ = true;  // the last wait saw the X connection readable
};

// Passes on what the last wait learned about the connection, then fires timers, so events already
// there are handled before timers that are due in the same round.
void X11Backend::HandleEvents() {
    connection_->DispatchPending(serverSentSomething_);
    FireDueTimers();
}

// Sleeps until the X server sends something, a signal arrives or the next timer is due.
void X11Backend::WaitForEvents() {
    // Requests still in the output buffer must go out before the sleep, or the server could not
    // act on them and the reply or event being waited for might never come.
    connection_->Flush();
    // Set before the early return, so that a false left by an earlier wait that ended on a timer
    // does not survive into the next HandleEvents().
    serverSentSomething_ = true;
    // Events already read into the queue no longer make the socket readable, so polling now could
    // sleep while they wait.
    if (connection_->HasQueuedEvents()) return;
    serverSentSomething_ = WaitForSocketOrTimer(connection_->Fd());
}

}  // namespace

std::unique_ptr<backend::Backend> OpenBackend(backend::LoopListener& listener) {
    return std::make_unique<X11Backend>(listener);
}

// Works only for a backend made by OpenBackend(); for another kind the cast to a reference throws
// std::bad_cast. The backend keeps ownership, so the result is valid only as long as the backend
// lives.
Connection& ConnectionOf(backend::Backend& backend) {
    return dynamic_cast<X11Backend&>(backend).X11Connection();
}

}  // namespace floater::platform::x11
