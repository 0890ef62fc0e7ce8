// The Backend on Wayland: the compositor connection, the form's layer surface, the timers
// and the poll on the connection's socket, a signalfd and the nearest timer deadline.
#include "platform/wayland/WaylandBackend.h"

#include <cstdint>

#include "platform/base/Exceptions.h"
#include "platform/posix/PollWait.h"
#include "platform/posix/SignalWatch.h"
#include "platform/posix/TimerQueue.h"
#include "platform/wayland/Connection.h"
#include "platform/wayland/LayerWindow.h"
#include "platform/wayland/ReportWindow.h"

namespace floater::platform::wayland {

namespace {

class ListenerBridge final : public LayerWindowListener {
  public:
    explicit ListenerBridge(backend::WindowListener& listener) : listener_(listener) {}
    void OnCloseRequest() override { listener_.OnCloseRequest(); }
    void OnMouseDown(TMouseButton button, TShiftState shift, int x, int y) override {
        listener_.OnMouseDown(button, shift, x, y);
    }
    void OnMouseUp(TMouseButton button) override { listener_.OnMouseUp(button); }
    void OnMouseMove(TShiftState shift, int x, int y) override {
        listener_.OnMouseMove(shift, x, y);
    }

  private:
    backend::WindowListener& listener_;
};

LayerWindowSettings ForWayland(const backend::WindowSettings& settings) {
    LayerWindowSettings wayland;
    wayland.width = settings.width;
    wayland.height = settings.height;
    wayland.background = settings.background;
    wayland.transparentColour = settings.transparentColour;
    return wayland;
}

// Layer surfaces are never toplevels: no taskbar lists them, whatever the form asks. The
// front paints after every HandleEvents(), so a paint request needs nothing here.
class WaylandWindow final : public backend::Window {
  public:
    WaylandWindow(Connection& connection, const backend::WindowSettings& settings,
                  backend::WindowListener& listener)
        : bridge_(listener), window_(connection, ForWayland(settings), bridge_) {}

    [[nodiscard]] HWND Handle() const override { return reinterpret_cast<HWND>(&window_); }
    void SetTaskbarEntry(bool /*listed*/) override {}
    void Show(TPoint position) override { window_.Show(position); }
    [[nodiscard]] bool Visible() const override { return window_.Visible(); }
    void Move(TPoint position) override { window_.Move(position); }
    [[nodiscard]] TPoint Position() const override { return window_.Position(); }
    void Present(std::span<const std::uint32_t> pixels) override { window_.Present(pixels); }
    void RequestPaint() override {}

  private:
    ListenerBridge bridge_;
    LayerWindow window_;
};

class WaylandReportBox final : public backend::ReportBox {
  public:
    WaylandReportBox(Connection& connection, const backend::ReportSettings& settings)
        : window_(connection, settings.caption, settings.text) {}
    [[nodiscard]] bool Dismissed() const override { return window_.Dismissed(); }

  private:
    ReportWindow window_;
};

class WaylandBackend final : public backend::Backend {
  public:
    explicit WaylandBackend(backend::LoopListener& listener)
        : listener_(listener), connection_(Connection::Open()) {}

    // Wayland has no application window; this stands for it.
    [[nodiscard]] HWND ApplicationHandle() const override { return reinterpret_cast<HWND>(this); }
    void ShowApplicationWindow(bool /*shown*/) override {}
    [[nodiscard]] core::Rect PrimaryMonitor() const override {
        return connection_->PrimaryMonitor();
    }
    [[nodiscard]] core::Point DesktopOrigin() const override { return {0, 0}; }
    bool CursorPos(TPoint& position) const override {
        return connection_->PointerPosition(position);
    }
    std::unique_ptr<backend::Window> CreateWindow(const backend::WindowSettings& settings,
                                                  backend::WindowListener& listener) override {
        return std::make_unique<WaylandWindow>(*connection_, settings, listener);
    }
    void StartTimer(backend::TimerClient& timer, unsigned milliseconds) override {
        timers_.Start(timer, milliseconds);
    }
    void StopTimer(backend::TimerClient& timer) override { timers_.Stop(timer); }
    std::unique_ptr<backend::ReportBox> OpenReport(
        const backend::ReportSettings& settings) override {
        return std::make_unique<WaylandReportBox>(*connection_, settings);
    }
    void HandleEvents() override;
    void WaitForEvents() override;
    void Quit() override {}

  private:
    backend::LoopListener& listener_;
    std::unique_ptr<Connection> connection_;
    posix::SignalWatch signals_;
    posix::TimerQueue timers_;
    bool compositorSentSomething_ = false;  // the last wait saw the connection readable
};

void WaylandBackend::HandleEvents() {
    connection_->DispatchPending(compositorSentSomething_);
    compositorSentSomething_ = false;
    timers_.FireDue(posix::TimerQueue::Clock::now());
}

// Sleeps until the compositor sends something, a signal arrives or the next timer is due.
void WaylandBackend::WaitForEvents() {
    if (connection_->HasQueuedEvents()) return;
    connection_->Flush();
    const posix::WaitResult woken =
        posix::WaitForSocket(connection_->Fd(), signals_, timers_.NextDue());
    compositorSentSomething_ = woken.socketReadable;
    if (woken.quitSignalled) listener_.OnQuitRequest();
}

}  // namespace

bool CompositorAvailable() { return Connection::CompositorOffersLayerShell(); }

std::unique_ptr<backend::Backend> OpenBackend(backend::LoopListener& listener) {
    return std::make_unique<WaylandBackend>(listener);
}

}  // namespace floater::platform::wayland
