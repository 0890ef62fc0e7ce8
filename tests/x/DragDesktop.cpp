#include "DragDesktop.h"

// After GoogleTest (see Floater.h).
#include <X11/extensions/shape.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/base/NonCopyable.h"
#include "xharness/PollUntil.h"

namespace floater::xtest {

namespace {

// Starting the program once its frames are in place.
Floater startWithFrames(xh::XDesktop& desktop, FrameStyle style) {
    writeFrames(desktop.runDir(), style);
    return startFloater(desktop);
}

// An unmapped window of the test's own, for one question to the window manager.
class Probe : platform::NonCopyable {
  public:
    explicit Probe(xh::XClient& x)
        : x_(x), window_(XCreateSimpleWindow(x.display(), x.root(), 0, 0, 1, 1, 0, 0, 0)) {}
    ~Probe() {
        XDestroyWindow(x_.display(), window_);
        x_.sync();
    }
    [[nodiscard]] Window id() const { return window_; }

  private:
    xh::XClient& x_;
    Window window_;
};

// A round trip through the window manager: it handles what the server sends it in order,
// so once it has answered a request made now, it has handled every event it got before
// (a button press it replays to the program among them).
// Where a manager answers no _NET_REQUEST_FRAME_EXTENTS for windows it does not manage, the
// round trip is a window it is asked to manage: it has once it sets the window's WM_STATE.
bool pingByManagedProbe(xh::XClient& x) {
    const Probe probe(x);
    XMapWindow(x.display(), probe.id());
    x.sync();
    return xh::pollUntil([&] { return x.property(probe.id(), "WM_STATE").has_value(); });
}

bool answersFrameExtentRequests(xh::XClient& x) {
    const std::vector<std::string> supported = x.atomNames(x.root(), "_NET_SUPPORTED");
    return std::find(supported.begin(), supported.end(), "_NET_REQUEST_FRAME_EXTENTS") !=
           supported.end();
}

}  // namespace

bool pingWindowManager(xh::XClient& x) {
    if (!answersFrameExtentRequests(x)) return pingByManagedProbe(x);
    const Probe probe(x);
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = probe.id();
    event.xclient.message_type = x.atom("_NET_REQUEST_FRAME_EXTENTS");
    event.xclient.format = 32;
    XSendEvent(x.display(), x.root(), False, SubstructureRedirectMask | SubstructureNotifyMask,
               &event);
    x.sync();
    return xh::pollUntil([&] { return !x.cardinals(probe.id(), "_NET_FRAME_EXTENTS").empty(); });
}

DragDesktop::DragDesktop(xh::WmKind wm, FrameStyle style, int scale)
    : wm_(wm),
      style_(style),
      scale_(scale),
      desktop_(xh::TestDisplayOptions{.wm = wm}),
      floater_(startWithFrames(desktop_, style)) {}

std::optional<int> DragDesktop::pixelsIn(Window window, int width, int height) {
    const auto region = x().shapeRegion(window, ShapeBounding, width, height);
    if (!region) return std::nullopt;
    return region->count();
}

// Before its first frame the window may be unshaped or shaped to nothing (Wine maps a
// colour-keyed window unshaped, then shapes it to its white background): a press then goes
// through it. A window manager shapes its frame after the program's window, a little later;
// until it has, a press there goes through the frame. (A frame with a title bar is never
// empty: it is shaped once it holds at least the figure's pixels.)
::testing::AssertionResult DragDesktop::ready() {
    if (!xh::pollUntil([&] {
            const std::optional<Window> top = x().topLevelOf(window());
            const std::optional<xh::WindowGeometry> framed =
                top ? x().geometry(*top) : std::nullopt;
            const int figure = shownFrame().value_or(0);
            return framed && isFrameShape(figure / (scale_ * scale_), style_) &&
                   pixelsIn(*top, framed->inner.width, framed->inner.height).value_or(0) >= figure;
        })) {
        return ::testing::AssertionFailure() << "no frame is shown";
    }
    return reaches(startAt(scale_));
}

::testing::AssertionResult DragDesktop::reaches(xh::Point expected) {
    xh::Point now;
    if (xh::pollUntil([&] { return (now = corner()) == expected; })) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "the window is at " << now << ", not " << expected;
}

bool DragDesktop::watchFrames(int changes, const std::function<bool()>& stillFine) {
    std::optional<int> last = shownFrame();
    int seen = 0;
    bool fine = true;
    xh::pollUntil([&] {
        fine = stillFine();
        const std::optional<int> now = shownFrame();
        if (now != last) ++seen;
        last = now;
        return !fine || seen >= changes;
    });
    return fine && seen >= changes;
}

// The program handles every queued event before it moves on to the next frame. A frame may
// have been on its way already when the events came; by the third, the events were handled.
::testing::AssertionResult DragDesktop::settle() {
    if (wm_ != xh::WmKind::NoWm && !pingWindowManager(x())) {
        return ::testing::AssertionFailure() << "the window manager does not answer";
    }
    if (!watchFrames(3, [] { return true; })) {
        return ::testing::AssertionFailure() << "the program shows no new frames";
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult DragDesktop::staysAt(xh::Point expected, int frames) {
    xh::Point now = expected;
    if (watchFrames(frames, [&] { return (now = corner()) == expected; })) {
        return ::testing::AssertionSuccess();
    }
    if (now != expected) {
        return ::testing::AssertionFailure()
               << "the window went from " << expected << " to " << now;
    }
    return ::testing::AssertionFailure() << "the program showed fewer than " << frames << " frames";
}

}  // namespace floater::xtest
