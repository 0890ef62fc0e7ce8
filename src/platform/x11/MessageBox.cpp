#include "platform/x11/MessageBox.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "core/DesktopScale.h"
#include "core/PushButton.h"
#include "core/ReportLayout.h"
#include "platform/x11/Atoms.h"
#include "platform/x11/Connection.h"
#include "platform/x11/ErrorTrap.h"
#include "platform/x11/EventTarget.h"
#include "platform/x11/FrameExtent.h"
#include "platform/x11/Properties.h"
#include "platform/x11/ReportPainter.h"
#include "platform/x11/Resource.h"
#include "platform/x11/WindowHints.h"
#include "platform/x11/XftResource.h"
#include "platform/x11/XftText.h"

namespace floater::platform::x11 {

namespace {

constexpr std::string_view kFontPattern = "sans-serif:size=10";
constexpr const char* kButtonLabel = "OK";

// A window manager frames and places the box right after it maps it; its moves then are
// answered within this time, and the box is moved back to the middle at most this often.
// Later moves are the user's.
constexpr std::chrono::seconds kPlacingTime{3};
constexpr int kMostCentrings = 4;

bool IsOkKey(KeySym key) {
    return key == XK_Return || key == XK_KP_Enter || key == XK_space || key == XK_Escape;
}

bool Contains(const core::Rect& rect, int x, int y) {
    return x >= rect.x && y >= rect.y && x < rect.x + rect.width && y < rect.y + rect.height;
}

// Centred, but never off the monitor's top-left corner, where a too-big box is cut least.
core::Point CentredOn(const core::Rect& monitor, std::int32_t width, std::int32_t height) {
    return core::FirstPlacement(monitor, width, height, {monitor.x, monitor.y});
}

// The font at the dpi the desktop states, whole or not: text needs no whole-number scale to
// stay sharp. Where the desktop states none, Xft works one out from the screen's size.
std::string FontPattern(std::optional<double> dpi) {
    std::string pattern(kFontPattern);
    if (!dpi) return pattern;
    return pattern + ":dpi=" + std::to_string(*dpi);
}

// The lengths of the box grow with the font's dpi.
double LayoutScale(std::optional<double> dpi) { return dpi ? *dpi / core::kPlainDpi : 1; }

core::ReportLayout LayOut(Display* display, XftFont* font, const std::string& text, double scale) {
    return core::LayOutReport(text, kButtonLabel, MetricsOf(font), TextWidthIn(display, font),
                              scale);
}

PixmapResource CreatePixmap(Display* display, const core::ReportLayout& layout) {
    const int screen = DefaultScreen(display);
    return {display,
            XCreatePixmap(display, RootWindow(display, screen), static_cast<unsigned>(layout.width),
                          static_cast<unsigned>(layout.height),
                          static_cast<unsigned>(DefaultDepth(display, screen)))};
}

}  // namespace

// Members are built in the order each needs the one before, and freed the other way.
struct MessageBox::Impl final : EventTarget {
    Connection& connection;
    Display* display;
    core::Rect monitor;
    core::Point requested;  // where the box was last asked to be
    XftFontOwner font;
    core::ReportLayout layout;
    PixmapResource content;
    ReportPainter painter;
    WindowResource window;
    bool dismissed = false;
    core::PushButton ok;
    bool shownPressed = false;    // as painted
    Time openedAt = CurrentTime;  // the server's time when the box was made
    // Centring the framed box: from its map until it is found centred after the manager
    // placed it, within kPlacingTime and with kMostCentrings moves at most.
    std::optional<std::chrono::steady_clock::time_point> mappedAt;
    bool centring = false;
    int centrings = 0;
    unsigned long lastMoveSerial = 0;
    std::optional<core::Rect> framedAtMove;  // where the frame was when the last move went out

    Impl(Connection& c, const backend::ReportSettings& settings)
        : connection(c),
          display(c.Raw()),
          monitor(c.PrimaryMonitor()),
          font(OpenXftFont(display, FontPattern(c.StatedDpi()).c_str())),
          layout(LayOut(display, font.get(), settings.text, LayoutScale(c.StatedDpi()))),
          content(CreatePixmap(display, layout)),
          painter(display, content.get(), font.get(), layout) {
        painter.PaintAll(false);
        window = CreateWindow(settings);
    }

    WindowResource CreateWindow(const backend::ReportSettings& settings);
    [[nodiscard]] WindowHints DialogHints(const backend::ReportSettings& settings,
                                          const core::Rect& geometry, Time now) const;
    void HandleEvent(XEvent& event) override;
    void HandleButton(const XButtonEvent& event, bool press);
    void ShowPressed();
    void TakeFocus();
    void AskForActivation();
    void HandleMap();
    void HandleConfigure(const XConfigureEvent& event);
    bool CentreFrame();
};

WindowResource MessageBox::Impl::CreateWindow(const backend::ReportSettings& settings) {
    const core::Point at = CentredOn(monitor, layout.width, layout.height);
    requested = at;
    XSetWindowAttributes attributes{};
    attributes.background_pixmap = content.get();
    attributes.border_pixel = 0;
    attributes.event_mask = KeyPressMask | ButtonPressMask | ButtonReleaseMask | Button1MotionMask |
                            StructureNotifyMask | PropertyChangeMask;
    WindowResource created(
        display,
        XCreateWindow(display, DefaultRootWindow(display), at.X, at.Y,
                      static_cast<unsigned>(layout.width), static_cast<unsigned>(layout.height), 0,
                      CopyFromParent, InputOutput, CopyFromParent,
                      CWBackPixmap | CWBorderPixel | CWEventMask, &attributes));
    openedAt = ServerTime(display, created.get(), connection.AtomTable()._NET_WM_USER_TIME);
    SetWindowHints(display, connection.AtomTable(), created.get(),
                   DialogHints(settings, {at.X, at.Y, layout.width, layout.height}, openedAt));
    return created;
}

// Centre gravity: a manager that adds a frame keeps the framed box centred where the bare
// one would have been. Moving and closing are all a message box offers. It goes above the
// figure, which stays on top itself, and off taskbars and pagers: it belongs to an ornament
// that has no taskbar entry either. The user time is now: the box answers what the program
// did last, so managers that keep new windows from taking the focus (icewm) let it have it
// instead of listing it on the taskbar as demanding attention.
WindowHints MessageBox::Impl::DialogHints(const backend::ReportSettings& settings,
                                          const core::Rect& geometry, Time now) const {
    const Atoms& atoms = connection.AtomTable();
    const Window leader = connection.LeaderWindow();
    return {.caption = settings.caption,
            .leader = leader,
            .transientFor = settings.owner != 0 ? settings.owner : leader,
            .geometry = geometry,
            .placed = true,
            .gravity = CenterGravity,
            .motif = MotifHints{kMotifFunctionMove | kMotifFunctionClose,
                                kMotifDecorBorder | kMotifDecorTitle | kMotifDecorMenu},
            .types = {atoms._NET_WM_WINDOW_TYPE_DIALOG},
            .states = {atoms._NET_WM_STATE_MODAL, atoms._NET_WM_STATE_ABOVE,
                       atoms._NET_WM_STATE_SKIP_TASKBAR, atoms._NET_WM_STATE_SKIP_PAGER},
            .userTime = now};
}

void MessageBox::Impl::HandleEvent(XEvent& event) {
    const Atoms& atoms = connection.AtomTable();
    switch (event.type) {
        case KeyPress:
            if (IsOkKey(XLookupKeysym(&event.xkey, 0))) dismissed = true;
            break;
        case ButtonPress:
        case ButtonRelease:
            HandleButton(event.xbutton, event.type == ButtonPress);
            break;
        case MotionNotify:
            ok.Moved(Contains(layout.button, event.xmotion.x, event.xmotion.y));
            ShowPressed();
            break;
        case ClientMessage:
            if (event.xclient.message_type == atoms.WM_PROTOCOLS &&
                static_cast<Atom>(event.xclient.data.l[0]) == atoms.WM_DELETE_WINDOW) {
                dismissed = true;
            }
            break;
        case MapNotify:
            HandleMap();
            break;
        case ConfigureNotify:
            HandleConfigure(event.xconfigure);
            break;
        default:
            break;
    }
}

void MessageBox::Impl::HandleButton(const XButtonEvent& event, bool press) {
    if (event.button != Button1) return;
    const bool onButton = Contains(layout.button, event.x, event.y);
    if (press) {
        ok.Down(onButton);
    } else if (ok.Up(onButton)) {
        dismissed = true;
    }
    ShowPressed();
}

void MessageBox::Impl::ShowPressed() {
    if (shownPressed == ok.ShownPressed()) return;
    shownPressed = ok.ShownPressed();
    painter.PaintButton(shownPressed);
    XClearWindow(display, window.get());
}

// A window manager gives a new dialog the focus; without one nobody does, and the keys
// would go wherever the pointer is.
void MessageBox::Impl::TakeFocus() {
    ErrorTrap trap(display);  // refused if the box was unmapped again meanwhile
    XSetInputFocus(display, window.get(), RevertToPointerRoot, CurrentTime);
    static_cast<void>(trap.Succeeded());
}

// At its map the box may not have its frame or place yet: it is centred as it is then, and
// again after each move of the manager's until it is found centred.
void MessageBox::Impl::HandleMap() {
    if (!connection.HasWindowManager()) {
        TakeFocus();
        return;
    }
    AskForActivation();
    mappedAt = std::chrono::steady_clock::now();
    centring = true;
    static_cast<void>(CentreFrame());
}

// Some managers focus a new dialog only while the window it belongs to is active (icewm):
// otherwise they flag it as demanding attention and list it on the taskbar after all. Asked
// as an application with the time the box opened, they weigh that against the user's last
// action elsewhere and give it the focus where they allow it.
void MessageBox::Impl::AskForActivation() {
    const Atoms& atoms = connection.AtomTable();
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window.get();
    event.xclient.message_type = atoms._NET_ACTIVE_WINDOW;
    event.xclient.format = 32;
    event.xclient.data.l[0] = 1;  // source: an application
    event.xclient.data.l[1] = static_cast<long>(openedAt);
    event.xclient.data.l[2] = None;  // the program has no active window of its own
    XSendEvent(display, DefaultRootWindow(display), False,
               SubstructureRedirectMask | SubstructureNotifyMask, &event);
}

// What the manager did with the box shows in the ConfigureNotify it sends after it framed,
// placed or moved it; those the server sent before it saw the box's last move are older
// than that move. Moves after kPlacingTime are the user's.
void MessageBox::Impl::HandleConfigure(const XConfigureEvent& event) {
    if (!centring || event.serial < lastMoveSerial) return;
    const bool late = std::chrono::steady_clock::now() - *mappedAt > kPlacingTime;
    if (late || CentreFrame()) centring = false;
}

// Managers place a new dialog by rules of their own (awesome where it overlaps nothing) and
// read its gravity differently (openbox keeps the client's middle, i3 takes the position as
// the client's), so the box is moved by what its frame is still off, kMostCentrings times
// at most. One move at a time: until the frame has left where it was when the last move
// went out, the manager has not answered it yet, whatever it tells meanwhile (i3, busy,
// repeats the frame's old place after the move has reached the server, and moving by that
// again would count the same error twice). True when there is nothing more to do.
bool MessageBox::Impl::CentreFrame() {
    core::Rect framed;
    if (!FramedArea(display, window.get(), framed)) return true;
    // A frame smaller than the box is one the manager has not laid out yet (kwin_x11 maps
    // the box in a 1x1 frame at the screen's corner): centring that would send the box off
    // by half the screen. The manager's next ConfigureNotify tells the frame it made.
    if (framed.width < layout.width || framed.height < layout.height) return false;
    if (framedAtMove == framed) return false;
    framedAtMove.reset();
    const core::Point wanted = CentredOn(monitor, framed.width, framed.height);
    if (wanted == core::Point{framed.x, framed.y}) return true;
    if (centrings == kMostCentrings) return true;
    ++centrings;
    requested = {requested.X + wanted.X - framed.x, requested.Y + wanted.Y - framed.y};
    lastMoveSerial = NextRequest(display);
    framedAtMove = framed;
    XMoveWindow(display, window.get(), requested.X, requested.Y);
    return false;
}

MessageBox::MessageBox(Connection& connection, const backend::ReportSettings& settings)
    : impl_(std::make_unique<Impl>(connection, settings)) {
    connection.Register(Handle(), impl_.get());
    connection.AddStayOnTop(Handle());
}

MessageBox::~MessageBox() {
    impl_->connection.RemoveStayOnTop(Handle());
    impl_->connection.Unregister(Handle());
}

HWND MessageBox::Handle() const { return impl_->window.get(); }

void MessageBox::Show() { XMapRaised(impl_->display, Handle()); }

bool MessageBox::Dismissed() const { return impl_->dismissed; }

}  // namespace floater::platform::x11
