#include "platform/x11/Connection.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xrandr.h>
#include <X11/extensions/shape.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/DesktopScale.h"
#include "platform/base/Exceptions.h"
#include "platform/base/UniqueHandle.h"
#include "platform/posix/StderrCapture.h"
#include "platform/x11/Atoms.h"
#include "platform/x11/DesktopDpi.h"
#include "platform/x11/ErrorTrap.h"
#include "platform/x11/EventTarget.h"
#include "platform/x11/Properties.h"
#include "platform/x11/RandrInfo.h"
#include "platform/x11/Resource.h"
#include "platform/x11/StayOnTop.h"

namespace floater::platform::x11 {

namespace {

using DisplayOwner = UniqueHandle<Display*, FreeWith<XCloseDisplay>>;
static_assert(kMoveOnly<DisplayOwner>);

std::string NameOfDisplay() {
    const char* name = XDisplayName(nullptr);
    return name != nullptr ? name : "";
}

// The server's reason as one line: it ends in a newline, and libxcb may add another.
std::string OneLine(const std::string& text) {
    std::string line;
    for (const char c : text) {
        if (c != '\n') {
            line += c;
        } else if (!line.empty() && line.back() != ' ') {
            line += ' ';
        }
    }
    while (!line.empty() && line.back() == ' ') line.pop_back();
    return line;
}

// A server that refuses the connection (no authorization, too many clients) says why;
// libxcb writes that to stderr, the only place it is given.
std::string WhyNotOpened(const std::string& written) {
    const std::string reason = OneLine(written);
    if (reason.empty()) return "no X server accepts connections there";
    return "the X server refused the connection: " + reason;
}

DisplayOwner OpenDisplay(const std::string& name) {
    if (name.empty()) {
        throw EDisplayError("cannot open the X display: DISPLAY is not set");
    }
    posix::StderrCapture capture;
    DisplayOwner display(XOpenDisplay(nullptr));
    const std::string written = capture.Release();
    if (!display) {
        throw EDisplayError("cannot open display \"" + name + "\": " + WhyNotOpened(written));
    }
    if (!written.empty()) {
        std::fwrite(written.data(), 1, written.size(), stderr);  // not meant for the program
    }
    return display;
}

void RequireShape(Display* display, const std::string& name) {
    int eventBase = 0;
    int errorBase = 0;
    if (XShapeQueryExtension(display, &eventBase, &errorBase) == False) {
        throw EDisplayError("the X server of display \"" + name +
                            "\" lacks the SHAPE extension, which shaped windows need");
    }
}

}  // namespace

struct Connection::Impl {
    std::string name;
    DisplayOwner owner;
    Display* display = nullptr;
    Window root = None;
    Atoms atoms{};
    bool hasRandr = false;
    std::optional<double> statedDpi;
    bool hasWindowManager = false;
    Window wmCheckWindow = None;  // the manager's announcement window, watched for its end
    WindowResource leader;
    std::unordered_map<Window, EventTarget*> targets;
    std::optional<StayOnTop> stayOnTop;
    unsigned long flushedBefore = 0;  // NextRequest() at the last flush

    void CreateLeader();
    void UpdateWindowManagerPresence();
    void SelectRootEvents();
    [[nodiscard]] Window DetectWindowManager() const;
    void HandleRootEvent(const XEvent& event);
    void WatchStayOnTopState(const XEvent& event);
    [[nodiscard]] bool PrimaryFromRandr(core::Rect& rect) const;
};

std::unique_ptr<Connection> Connection::Open() {
    auto impl = std::make_unique<Impl>();
    impl->name = NameOfDisplay();
    impl->owner = OpenDisplay(impl->name);
    impl->display = impl->owner.get();
    RequireShape(impl->display, impl->name);
    InstallErrorHandlers(impl->name);
    impl->root = DefaultRootWindow(impl->display);
    InternAtoms(impl->display, impl->atoms);
    impl->stayOnTop.emplace(impl->display, impl->atoms);
    int eventBase = 0;
    int errorBase = 0;
    impl->hasRandr = XRRQueryExtension(impl->display, &eventBase, &errorBase) == True;
    impl->statedDpi = x11::StatedDpi(impl->display);
    impl->CreateLeader();
    impl->UpdateWindowManagerPresence();
    return std::unique_ptr<Connection>(new Connection(std::move(impl)));
}

Connection::Connection(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Connection::~Connection() = default;

std::optional<double> Connection::StatedDpi() const { return impl_->statedDpi; }

std::int32_t Connection::Scale() const {
    return impl_->statedDpi ? core::ScaleOfDpi(*impl_->statedDpi) : 1;
}

int Connection::Fd() const { return ConnectionNumber(impl_->display); }
const std::string& Connection::DisplayName() const { return impl_->name; }
// XFlush reads the socket too (Xlib looks for events once it has written), so it is called
// only when a request went out since the last one: a tick that sends nothing makes no call.
void Connection::Flush() {
    // Runs before the request count is read, since a window may send a held-back move here.
    // BeforeWait must not register or unregister a window, as that would change the map under the
    // loop.
    for (const auto& [window, target] : impl_->targets) target->BeforeWait();
    // With 120 stored at the last flush and one request sent since, this reads 121 and XFlush
    // runs; an unchanged 120 returns early.
    const unsigned long next = NextRequest(impl_->display);
    if (next == impl_->flushedBefore) return;
    XFlush(impl_->display);
    impl_->flushedBefore = next;
}

void Connection::DispatchPending(bool socketReadable) {
    if (!socketReadable && !HasQueuedEvents()) return;
    Display* display = impl_->display;
    // XPending flushes the output buffer and reads the socket when the queue is empty, so events
    // that arrive during handling are taken in this same call.
    while (XPending(display) > 0) {
        XEvent event;
        XNextEvent(display, &event);
        // When a child's map or restack is reported through the root, xany.window is the root and
        // the child is in the event's own field, so that copy goes to HandleRootEvent and not to
        // the child's target.
        if (event.xany.window == impl_->root) {
            impl_->HandleRootEvent(event);
            continue;
        }
        if (event.xany.window == impl_->wmCheckWindow && event.type == DestroyNotify) {
            impl_->UpdateWindowManagerPresence();  // the manager went away
            continue;
        }
        impl_->WatchStayOnTopState(event);
        // Looked up anew for each event, so one still queued for an unregistered window finds
        // nothing and is dropped.
        const auto found = impl_->targets.find(event.xany.window);
        if (found != impl_->targets.end()) found->second->HandleEvent(event);
    }
}

bool Connection::HasQueuedEvents() const {
    return XEventsQueued(impl_->display, QueuedAlready) > 0;
}

core::Rect Connection::PrimaryMonitor() const {
    core::Rect rect;
    if (impl_->hasRandr && impl_->PrimaryFromRandr(rect)) return rect;
    const int screen = DefaultScreen(impl_->display);
    return {0, 0, DisplayWidth(impl_->display, screen), DisplayHeight(impl_->display, screen)};
}

bool Connection::PointerPosition(TPoint& position) const {
    Window rootReturn = None;
    Window child = None;
    int rootX = 0;
    int rootY = 0;
    int winX = 0;
    int winY = 0;
    unsigned int mask = 0;
    if (XQueryPointer(impl_->display, impl_->root, &rootReturn, &child, &rootX, &rootY, &winX,
                      &winY, &mask) == False) {
        return false;  // the pointer is on another screen
    }
    position = {rootX, rootY};
    return true;
}

HWND Connection::LeaderWindow() const { return impl_->leader.get(); }

void Connection::AddStayOnTop(HWND window) { impl_->stayOnTop->Add(window); }

void Connection::RemoveStayOnTop(HWND window) { impl_->stayOnTop->Remove(window); }

// Keeps a plain pointer without owning it and replaces an earlier target of the same window.
// Unregister must run before the target is destroyed, since Flush and DispatchPending call through
// it.
void Connection::Register(HWND window, EventTarget* target) { impl_->targets[window] = target; }
void Connection::Unregister(HWND window) { impl_->targets.erase(window); }
Display* Connection::Raw() const { return impl_->display; }
const Atoms& Connection::AtomTable() const { return impl_->atoms; }
bool Connection::HasWindowManager() const { return impl_->hasWindowManager; }

void Connection::Impl::CreateLeader() {
    leader = WindowResource(display, XCreateSimpleWindow(display, root, -1, -1, 1, 1, 0, 0, 0));
    SetClassHint(display, leader.get());
    SetClientMachineAndPid(display, atoms, leader.get());
    SetWindowProperty(display, leader.get(), atoms.WM_CLIENT_LEADER, leader.get());
}

// A window manager announces itself with _NET_SUPPORTING_WM_CHECK on the root, naming a
// window that carries the same property pointing at itself. A stale value (the manager
// died) names a window that is gone, hence the trap. The window is watched, as a manager
// that dies leaves the root's property behind and so changes nothing there.
Window Connection::Impl::DetectWindowManager() const {
    Window check = None;
    if (!GetWindowProperty(display, root, atoms._NET_SUPPORTING_WM_CHECK, check)) return None;
    ErrorTrap trap(display);
    Window self = None;
    const bool found = GetWindowProperty(display, check, atoms._NET_SUPPORTING_WM_CHECK, self);
    // If the window vanishes after its property was read, this request fails and the trap turns
    // the result into None; if it vanishes later, its DestroyNotify reaches DispatchPending.
    XSelectInput(display, check, StructureNotifyMask);
    // Succeeded syncs first, so a late error from XSelectInput is counted. The root naming window
    // 42 and 42 naming itself gives 42; 42 naming another window gives None.
    return trap.Succeeded() && found && self == check ? check : None;
}

void Connection::Impl::UpdateWindowManagerPresence() {
    wmCheckWindow = DetectWindowManager();
    hasWindowManager = wmCheckWindow != None;
    // SelectRootEvents asks stayOnTop whether it raises windows itself, so the new state has to be
    // set first.
    stayOnTop->SetManaged(hasWindowManager);
    SelectRootEvents();
}

// The root's substructure is watched only where the program raises its stay-on-top windows
// itself; elsewhere that is the manager's job and the program stays asleep while other
// windows move.
void Connection::Impl::SelectRootEvents() {
    // Property changes are watched in either case: a manager that starts later shows itself by
    // setting _NET_SUPPORTING_WM_CHECK on the root.
    long mask = PropertyChangeMask;
    if (stayOnTop->RaisesItself()) mask |= SubstructureNotifyMask;
    // XSelectInput replaces this client's earlier mask on the root, so leaving
    // SubstructureNotifyMask out switches those events off.
    XSelectInput(display, root, mask);
}

void Connection::Impl::HandleRootEvent(const XEvent& event) {
    switch (event.type) {
        case PropertyNotify:
            if (event.xproperty.atom == atoms._NET_SUPPORTING_WM_CHECK) {
                UpdateWindowManagerPresence();
            }
            break;
        case MapNotify:
            stayOnTop->Restacked(event.xmap.window, event.xmap.override_redirect == True);
            break;
        case ConfigureNotify:
            stayOnTop->Restacked(event.xconfigure.window,
                                 event.xconfigure.override_redirect == True);
            break;
        default:
            break;
    }
}

// Whether the manager keeps a stay-on-top window above shows in the state it writes on
// the window after the map.
void Connection::Impl::WatchStayOnTopState(const XEvent& event) {
    const bool stateChanged =
        event.type == PropertyNotify && event.xproperty.atom == atoms._NET_WM_STATE;
    if (event.type != MapNotify && !stateChanged) return;
    if (stayOnTop->CheckState(event.xany.window)) SelectRootEvents();
}

bool Connection::Impl::PrimaryFromRandr(core::Rect& rect) const {
    const RROutput output = XRRGetOutputPrimary(display, root);
    if (output == None) return false;
    const ScreenResources resources(XRRGetScreenResourcesCurrent(display, root));
    if (!resources) return false;
    const OutputInfo info(XRRGetOutputInfo(display, resources.get(), output));
    // An output without a CRTC shows no picture and has no position, so the caller falls back to
    // the whole screen.
    if (!info || info->crtc == None) return false;
    const CrtcInfo crtc(XRRGetCrtcInfo(display, resources.get(), info->crtc));
    if (!crtc) return false;
    rect = {crtc->x, crtc->y, static_cast<std::int32_t>(crtc->width),
            static_cast<std::int32_t>(crtc->height)};
    // `rect` is already written when an empty size returns false, so it is valid only with a true
    // result.
    return crtc->width > 0 && crtc->height > 0;
}

}  // namespace floater::platform::x11
