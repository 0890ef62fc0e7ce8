// The Backend on Wayland: the compositor connection, the form's layer surface, the timers
// and the poll on the connection's socket, a signalfd and the nearest timer deadline.
#include "platform/wayland/WaylandBackend.h"

#include "platform/posix/PollingBackend.h"
#include "platform/wayland/Connection.h"
#include "platform/wayland/LayerWindow.h"
#include "platform/wayland/ReportWindow.h"

namespace floater::platform::wayland {

namespace {

class WaylandBackend final : public posix::PollingBackend {
  public:
    explicit WaylandBackend(backend::LoopListener& listener)
        : PollingBackend(listener), connection_(Connection::Open()) {}

    // Wayland has no application window; this stands for it.
    [[nodiscard]] HWND ApplicationHandle() const override { return reinterpret_cast<HWND>(this); }
    [[nodiscard]] core::Rect PrimaryMonitor() const override {
        return connection_->PrimaryMonitor();
    }
    bool CursorPos(TPoint& position) const override {
        return connection_->PointerPosition(position);
    }
    std::unique_ptr<backend::Window> CreateWindow(const backend::WindowSettings& settings,
                                                  backend::WindowListener& listener) override {
        return std::make_unique<LayerWindow>(*connection_, settings, listener);
    }
    std::unique_ptr<backend::ReportBox> OpenReport(
        const backend::ReportSettings& settings) override {
        return std::make_unique<ReportWindow>(*connection_, settings.caption, settings.text);
    }
    void HandleEvents() override;
    void WaitForEvents() override;

  private:
    std::unique_ptr<Connection> connection_;
    bool compositorSentSomething_ = false;  // the last wait saw the connection readable
};

void WaylandBackend::HandleEvents() {
    connection_->DispatchPending(compositorSentSomething_);
    compositorSentSomething_ = false;
    FireDueTimers();
}

// Sleeps until the compositor sends something, a signal arrives or the next timer is due.
void WaylandBackend::WaitForEvents() {
    if (connection_->HasQueuedEvents()) return;
    connection_->Flush();
    compositorSentSomething_ = WaitForSocketOrTimer(connection_->Fd());
}

}  // namespace

bool CompositorAvailable() { return Connection::CompositorOffersLayerShell(); }

std::unique_ptr<backend::Backend> OpenBackend(backend::LoopListener& listener) {
    return std::make_unique<WaylandBackend>(listener);
}

}  // namespace floater::platform::wayland
