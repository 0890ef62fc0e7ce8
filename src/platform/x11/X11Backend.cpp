// The Backend on X11: the connection, its form windows and report boxes, the timers and the
// poll on the connection's socket, a signalfd and the nearest timer deadline.
#include "platform/x11/X11Backend.h"

#include "platform/posix/PollingBackend.h"
#include "platform/x11/Connection.h"
#include "platform/x11/FormWindow.h"
#include "platform/x11/MessageBox.h"

namespace floater::platform::x11 {

namespace {

// Copies field by field, so a setting added to the backend's struct reaches the form window only
// when it is added here too.
FormWindowSettings ForX11(const backend::WindowSettings& settings) {
    FormWindowSettings x11;
    x11.width = settings.width;
    x11.height = settings.height;
    x11.caption = settings.caption;
    x11.frameless = settings.frameless;
    x11.stayOnTop = settings.stayOnTop;
    x11.background = settings.background;
    x11.transparentColour = settings.transparentColour;
    return x11;
}

// Passes the form window's events on to the backend's listener unchanged. It holds only a
// reference, so the listener must outlive the window that owns this bridge.
class ListenerBridge final : public FormWindowListener {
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

// The front paints after every HandleEvents(), so a paint request needs nothing here.
class X11Window final : public backend::Window {
  public:
    X11Window(Connection& connection, const backend::WindowSettings& settings,
              backend::WindowListener& listener)
        : bridge_(listener), window_(connection, ForX11(settings), bridge_) {}

    [[nodiscard]] HWND Handle() const override { return window_.Handle(); }
    void SetTaskbarEntry(bool listed) override { window_.SetTaskbarEntry(listed); }
    void Show(TPoint position) override { window_.Show(position); }
    [[nodiscard]] bool Visible() const override { return window_.Visible(); }
    void Move(TPoint position) override { window_.Move(position); }
    [[nodiscard]] TPoint Position() const override { return window_.Position(); }
    void Present(std::span<const std::uint32_t> pixels) override { window_.Present(pixels); }
    void RequestPaint() override {}

  private:
    // Declared before the window, which is constructed with a reference to it: the bridge is built
    // first and destroyed last.
    ListenerBridge bridge_;
    FormWindow window_;
};

class X11ReportBox final : public backend::ReportBox {
  public:
    // The box is shown during construction, so OpenReport() returns one already asked to appear,
    // and the caller only has to watch Dismissed().
    X11ReportBox(Connection& connection, const backend::ReportSettings& settings)
        : box_(connection, {settings.caption, settings.text, settings.owner}) {
        box_.Show();
    }
    [[nodiscard]] bool Dismissed() const override { return box_.Dismissed(); }

  private:
    MessageBox box_;
};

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
        return std::make_unique<X11Window>(*connection_, settings, listener);
    }
    std::unique_ptr<backend::ReportBox> OpenReport(
        const backend::ReportSettings& settings) override {
        return std::make_unique<X11ReportBox>(*connection_, settings);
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
