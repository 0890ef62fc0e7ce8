#include "platform/x11/FormWindow.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <array>
#include <chrono>
#include <optional>
#include <vector>

#include "core/BlockScale.h"
#include "core/ColourKey.h"
#include "core/KeyedMask.h"
#include "platform/base/Exceptions.h"
#include "platform/base/NonCopyable.h"
#include "platform/x11/Atoms.h"
#include "platform/x11/Connection.h"
#include "platform/x11/EventTarget.h"
#include "platform/x11/PictureVisual.h"
#include "platform/x11/Properties.h"
#include "platform/x11/Resource.h"
#include "platform/x11/Shape.h"
#include "platform/x11/WindowHints.h"
#include "platform/x11/WindowPicture.h"

namespace floater::platform::x11 {

namespace {

// How long a move waits for the window manager's answer to the one before.
constexpr std::chrono::milliseconds kMoveAnswerWait{100};

// _NET_WM_STATE client message actions.
constexpr long kStateRemove = 0;
constexpr long kStateAdd = 1;

TShiftState ShiftFromState(unsigned int state) {
    std::uint8_t bits = 0;
    if ((state & ShiftMask) != 0) bits |= ssShift;
    if ((state & ControlMask) != 0) bits |= ssCtrl;
    if ((state & Mod1Mask) != 0) bits |= ssAlt;
    if ((state & Button1Mask) != 0) bits |= ssLeft;
    if ((state & Button2Mask) != 0) bits |= ssMiddle;
    if ((state & Button3Mask) != 0) bits |= ssRight;
    return TShiftState(bits);
}

bool ButtonFromX(unsigned int xButton, TMouseButton& button, unsigned int& mask) {
    switch (xButton) {
        case Button1:
            button = mbLeft;
            mask = Button1Mask;
            return true;
        case Button2:
            button = mbMiddle;
            mask = Button2Mask;
            return true;
        case Button3:
            button = mbRight;
            mask = Button3Mask;
            return true;
        default:
            return false;  // wheel and extra buttons are not mouse presses here
    }
}

}  // namespace

struct FormWindow::Impl final : EventTarget {
    Connection& connection;
    Display* display;
    const Atoms& atoms;
    backend::WindowListener& listener;
    backend::WindowSettings settings;
    std::int32_t scale;
    ColormapResource colormap;               // for a visual that is not the screen's
    WindowResource window;                   // destroyed before its colormap
    std::unique_ptr<WindowPicture> picture;  // the window's background
    GcResource copyGc;                       // repaints from it, without exposure events
    bool alpha = false;                      // its pixels carry alpha
    std::unique_ptr<ShapeSetter> shape;      // with a transparent colour only
    std::optional<core::KeyedMask> mask;     // what the shape is made of
    ::Window parent = None;
    TPoint position;
    TPoint firstPosition;
    WindowHints hints;
    bool listedInTaskbar = true;
    bool mapped = false;
    bool everMapped = false;
    bool placedAfterMap = false;
    bool handlingEvent = false;
    bool movePending = false;   // `position` is not sent yet
    bool moveInFlight = false;  // sent, and the window manager has not answered yet
    std::chrono::steady_clock::time_point moveSentAt;
    unsigned long lastMoveSerial = 0;

    Impl(Connection& c, const backend::WindowSettings& s, backend::WindowListener& l)
        : connection(c),
          display(c.Raw()),
          atoms(c.AtomTable()),
          listener(l),
          settings(s),
          scale(c.Scale()) {}

    void Create();
    [[nodiscard]] PictureFormat ChoosePictureFormat() const;
    void SetHints();
    [[nodiscard]] std::vector<Atom> States() const;
    void SetStateProperty();
    void SendStateChange(long action, Atom first, Atom second);
    void ApplyShape();
    void RequestMove(TPoint to);
    void SendPendingMove();
    void Reshape();
    void Repaint(core::Rect changed);
    void HandleEvent(XEvent& event) override;
    void BeforeWait() override;
    void Dispatch(XEvent& event);
    void HandleConfigure(const XConfigureEvent& event);
    void HandleMotion(XMotionEvent event);
    void HandleButtonPress(const XButtonEvent& event);
    void HandleButtonRelease(const XButtonEvent& event);
};

FormWindow::FormWindow(Connection& connection, const backend::WindowSettings& settings,
                       backend::WindowListener& listener)
    : impl_(std::make_unique<Impl>(connection, settings, listener)) {
    impl_->Create();
    connection.Register(Handle(), impl_.get());
    if (settings.stayOnTop) connection.AddStayOnTop(Handle());
}

FormWindow::~FormWindow() {
    impl_->connection.RemoveStayOnTop(Handle());
    impl_->connection.Unregister(Handle());
}

HWND FormWindow::Handle() const { return impl_->window.get(); }

// A colour-keyed window is made in a visual with alpha where FindAlphaVisual says so (on
// XWayland), its see-through pixels with alpha 0, for compositors that do not apply shapes.
// The shape is set all the same, for those that do and for the pointer.
PictureFormat FormWindow::Impl::ChoosePictureFormat() const {
    PictureFormat format{settings.width, settings.height, scale, ScreenVisual(display),
                         settings.background};
    if (!settings.transparentColour) return format;
    if (const std::optional<PictureVisual> alpha = FindAlphaVisual(display)) {
        format.visual = *alpha;
        format.fill = core::KeyedAlphaPixel(settings.background, *settings.transparentColour);
    }
    return format;
}

void FormWindow::Impl::Create() {
    const ::Window root = DefaultRootWindow(display);
    const auto width = static_cast<unsigned>(settings.width * scale);
    const auto height = static_cast<unsigned>(settings.height * scale);
    const PictureFormat format = ChoosePictureFormat();
    alpha = format.visual.alpha;
    picture = WindowPicture::Create(display, format);

    XSetWindowAttributes attributes{};
    attributes.background_pixmap = picture->Handle();
    attributes.border_pixel = 0;  // a visual not the parent's needs a border pixel and colormap
    attributes.event_mask = StructureNotifyMask | PropertyChangeMask | ButtonPressMask |
                            ButtonReleaseMask | PointerMotionMask;
    unsigned long valueMask = CWBackPixmap | CWBorderPixel | CWEventMask;
    if (format.visual.alpha) {
        colormap = ColormapResource(
            display, XCreateColormap(display, root, format.visual.visual, AllocNone));
        attributes.colormap = colormap.get();
        valueMask |= CWColormap;
    }
    window = WindowResource(
        display, XCreateWindow(display, root, 0, 0, width, height, 0, format.visual.depth,
                               InputOutput, format.visual.visual, valueMask, &attributes));
    parent = root;
    XGCValues copyValues{};
    copyValues.graphics_exposures = False;
    copyGc =
        GcResource(display, XCreateGC(display, window.get(), GCGraphicsExposures, &copyValues));
    if (settings.transparentColour) {
        shape = std::make_unique<ShapeSetter>(display, window.get(), settings.width,
                                              settings.height, scale);
        mask.emplace(settings.width, settings.height, *settings.transparentColour,
                     settings.background);
        // With alpha the window's pixels count outside the shape too: unshaped, the first
        // paint writes all of them (alpha 0 where see-through), and no click is taken.
        if (format.visual.alpha) {
            shape->ApplyEmptyInput();
        } else {
            ApplyShape();
        }
    }
    SetHints();
}

// The position is the window's own corner, not its frame's (static gravity): a manager
// that frames it reports back what was asked, so a drag moves it by the pointer's movement
// exactly. A utility window floats even under tiling managers; NORMAL is the fallback.
void FormWindow::Impl::SetHints() {
    hints.caption = settings.caption;
    hints.leader = connection.LeaderWindow();
    hints.geometry = {0, 0, settings.width * scale, settings.height * scale};
    hints.gravity = StaticGravity;
    if (settings.frameless) hints.motif = MotifHints{};
    hints.drawsOwnEdge = settings.frameless;
    hints.types = {atoms._NET_WM_WINDOW_TYPE_UTILITY, atoms._NET_WM_WINDOW_TYPE_NORMAL};
    hints.states = States();
    SetWindowHints(display, atoms, window.get(), hints);
}

// Before the first map the state is a property the window manager reads; afterwards it
// is changed by asking the manager through the root.
void FormWindow::Impl::SetStateProperty() {
    SetAtomList(display, window.get(), atoms._NET_WM_STATE, States());
}

std::vector<Atom> FormWindow::Impl::States() const {
    std::vector<Atom> states;
    if (settings.stayOnTop) states.push_back(atoms._NET_WM_STATE_ABOVE);
    if (!listedInTaskbar) {
        states.push_back(atoms._NET_WM_STATE_SKIP_TASKBAR);
        states.push_back(atoms._NET_WM_STATE_SKIP_PAGER);
    }
    return states;
}

void FormWindow::Impl::SendStateChange(long action, Atom first, Atom second) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window.get();
    event.xclient.message_type = atoms._NET_WM_STATE;
    event.xclient.format = 32;
    event.xclient.data.l[0] = action;
    event.xclient.data.l[1] = static_cast<long>(first);
    event.xclient.data.l[2] = static_cast<long>(second);
    event.xclient.data.l[3] = 1;  // source: an application
    XSendEvent(display, DefaultRootWindow(display), False,
               SubstructureRedirectMask | SubstructureNotifyMask, &event);
}

void FormWindow::SetTaskbarEntry(bool listed) {
    if (impl_->listedInTaskbar == listed) return;
    impl_->listedInTaskbar = listed;
    if (impl_->mapped) {
        impl_->SendStateChange(listed ? kStateRemove : kStateAdd,
                               impl_->atoms._NET_WM_STATE_SKIP_TASKBAR,
                               impl_->atoms._NET_WM_STATE_SKIP_PAGER);
    } else {
        impl_->SetStateProperty();
    }
}

void FormWindow::Show(TPoint position) {
    if (impl_->mapped) return;
    if (!impl_->everMapped) {
        impl_->firstPosition = position;
        impl_->hints.geometry.x = position.X;
        impl_->hints.geometry.y = position.Y;
        impl_->hints.placed = true;
        SetSizeHints(impl_->display, impl_->window.get(), impl_->hints);
        Move(position);
    }
    impl_->SetStateProperty();
    XMapWindow(impl_->display, Handle());
    impl_->mapped = true;
    impl_->everMapped = true;
}

bool FormWindow::Visible() const { return impl_->mapped; }

void FormWindow::Move(TPoint position) { impl_->RequestMove(position); }

// The new position reads back at once. While an event is handled the request waits for its
// end, so a handler that sets Top and then Left sends one move: a manager that gets two in
// a row may apply only one of them.
void FormWindow::Impl::RequestMove(TPoint to) {
    if (to == position && !movePending) return;
    position = to;
    movePending = true;
    if (!handlingEvent) SendPendingMove();
}

// Under a window manager a move is a request to it, answered by a ConfigureNotify. Until
// the answer comes, later moves wait and only the newest is sent: fvwm3 merges queued
// requests into the oldest one, so a burst of moves would leave the window behind.
void FormWindow::Impl::SendPendingMove() {
    if (!movePending) return;
    const auto now = std::chrono::steady_clock::now();
    if (moveInFlight && now - moveSentAt < kMoveAnswerWait) return;
    movePending = false;
    moveInFlight = connection.HasWindowManager();
    moveSentAt = now;
    lastMoveSerial = NextRequest(display);
    XMoveWindow(display, window.get(), position.X, position.Y);
}

// A manager that does not answer a move (ICCCM allows that) holds up the next one only
// until the loop goes to sleep after that wait: the frame timer wakes it often enough.
void FormWindow::Impl::BeforeWait() { SendPendingMove(); }

TPoint FormWindow::Position() const { return impl_->position; }

std::int32_t FormWindow::Scale() const { return impl_->scale; }

// No pixel may show in a shape it does not belong to: a frame's white pixels inside the last
// frame's shape would flash white, and a compositing manager catches such moments. So the
// pixmap takes the new pixels first, then the window its new shape, then the changed part
// is painted, within the new shape.
void FormWindow::Present(std::span<const std::uint32_t> pixels) {
    Impl& impl = *impl_;
    const core::Rect changed = impl.picture->Update(pixels, impl.mask ? &*impl.mask : nullptr);
    const bool reshape = impl.mask && impl.mask->TakeChanged();
    if (impl.alpha) {
        // A see-through pixel shows nothing in any shape, and some compositors show the
        // window by its alpha alone: so the changed part is painted while the old shape
        // still holds it (a pixel leaving the shape gets its alpha 0 too), and the server
        // paints what the new shape uncovers from the picture.
        if (!changed.Empty()) impl.Repaint(changed);
        if (reshape) impl.ApplyShape();
        return;
    }
    if (reshape) impl.Reshape();
    if (!changed.Empty()) impl.Repaint(changed);
}

// With no background while the shape changes, the server does not paint what the new shape
// uncovers: all of it changed, so the repaint right after it paints it, once. (Painting a
// ragged area of a ragged window costs the server rows x rows.) Exposures from anything else
// find the background in place again.
void FormWindow::Impl::Reshape() {
    XSetWindowBackgroundPixmap(display, window.get(), None);
    ApplyShape();
    XSetWindowBackgroundPixmap(display, window.get(), picture->Handle());
}

// A copy from the pixmap, not a clear to the background: the server paints a background one
// rectangle of the area at a time against every rectangle of the window's clip, which for a
// ragged shape costs rows x rows; a copy clips the area once.
void FormWindow::Impl::Repaint(core::Rect changed) {
    XCopyArea(display, picture->Handle(), window.get(), copyGc.get(), changed.x, changed.y,
              static_cast<unsigned>(changed.width), static_cast<unsigned>(changed.height),
              changed.x, changed.y);
}

void FormWindow::Impl::ApplyShape() {
    if (mask->Empty()) {
        shape->ApplyEmpty();
    } else {
        shape->Apply(mask->Bits());
    }
}

void FormWindow::Impl::HandleEvent(XEvent& event) {
    // Sends the moves the handlers asked for, also when one of them threw.
    struct MoveBatch : platform::NonCopyable {
        Impl& impl;
        explicit MoveBatch(Impl& i) : impl(i) { impl.handlingEvent = true; }
        ~MoveBatch() {
            impl.handlingEvent = false;
            impl.SendPendingMove();
        }
    };
    const MoveBatch batch(*this);
    Dispatch(event);
}

void FormWindow::Impl::Dispatch(XEvent& event) {
    switch (event.type) {
        case ClientMessage:
            if (event.xclient.message_type == atoms.WM_PROTOCOLS &&
                static_cast<Atom>(event.xclient.data.l[0]) == atoms.WM_DELETE_WINDOW) {
                listener.OnCloseRequest();
            }
            break;
        case ButtonPress:
            HandleButtonPress(event.xbutton);
            break;
        case ButtonRelease:
            HandleButtonRelease(event.xbutton);
            break;
        case MotionNotify:
            HandleMotion(event.xmotion);
            break;
        case ConfigureNotify:
            HandleConfigure(event.xconfigure);
            break;
        case ReparentNotify:
            parent = event.xreparent.parent;
            break;
        case MapNotify:
            // Some managers shift the first placement (by their border, or by half the
            // title bar under fvwm3) and report the shifted place; moving once more after
            // the map puts the window where it was asked to be.
            if (!placedAfterMap) {
                placedAfterMap = true;
                position = firstPosition;
                movePending = true;
            }
            break;
        default:
            break;
    }
}

// Synthetic notifications from the window manager carry root coordinates; real ones are
// relative to the parent, which is the root only while the window is not reparented.
// Notifications the server sent before it saw the latest move describe an older position.
// While a move waits to be sent, the window is where that move puts it.
void FormWindow::Impl::HandleConfigure(const XConfigureEvent& event) {
    if (event.serial < lastMoveSerial) return;
    moveInFlight = false;
    if (movePending) return;  // sent once this event is handled
    if (event.send_event == True || parent == DefaultRootWindow(display)) {
        position = {event.x, event.y};
        return;
    }
    ::Window child = None;
    int x = 0;
    int y = 0;
    if (XTranslateCoordinates(display, window.get(), DefaultRootWindow(display), 0, 0, &x, &y,
                              &child) == True) {
        position = {x, y};
    }
}

void FormWindow::Impl::HandleButtonPress(const XButtonEvent& event) {
    TMouseButton button{};
    unsigned int mask = 0;
    if (!ButtonFromX(event.button, button, mask)) return;
    listener.OnMouseDown(button, ShiftFromState(event.state | mask),
                         core::PicturePixelOf(event.x, scale),
                         core::PicturePixelOf(event.y, scale));
}

void FormWindow::Impl::HandleButtonRelease(const XButtonEvent& event) {
    TMouseButton button{};
    unsigned int mask = 0;
    if (ButtonFromX(event.button, button, mask)) listener.OnMouseUp(button);
}

// Motion queued behind this one replaces it, so a fast drag never lags the pointer.
void FormWindow::Impl::HandleMotion(XMotionEvent event) {
    while (XEventsQueued(display, QueuedAfterReading) > 0) {
        XEvent next;
        XPeekEvent(display, &next);
        if (next.type != MotionNotify || next.xmotion.window != event.window) break;
        XNextEvent(display, &next);
        event = next.xmotion;
    }
    listener.OnMouseMove(ShiftFromState(event.state), core::PicturePixelOf(event.x, scale),
                         core::PicturePixelOf(event.y, scale));
}

}  // namespace floater::platform::x11
