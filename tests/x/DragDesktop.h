// One drag test's desktop: the program running on its own X server (openbox or no window
// manager) with frames of one style, and the means to wait until the program has caught up
// with the pointer.
#pragma once

#include "Floater.h"
// After GoogleTest (see Floater.h).
#include <functional>
#include <optional>

#include "DragFrames.h"

namespace floater::xtest {

// Where the window of `scale` screen pixels per form pixel first shows: centred on the
// 800x600 screen.
constexpr xh::Point startAt(int scale) {
    return {(800 - kWindowSize * scale) / 2, (600 - kWindowSize * scale) / 2};
}
inline constexpr xh::Point kStart = startAt(1);

inline xh::Point operator+(xh::Point a, xh::Point b) { return {a.x + b.x, a.y + b.y}; }

// Once the window manager has handled every event the server sent it so far, a button press
// it replays to the program among them; false if it does not answer.
[[nodiscard]] bool pingWindowManager(xh::XClient& x);

class DragDesktop {
  public:
    // `scale`: the screen pixels per form pixel the program draws with on this desktop.
    DragDesktop(xh::WmKind wm, FrameStyle style, int scale = 1);

    [[nodiscard]] xh::XDesktop& desktop() { return desktop_; }
    [[nodiscard]] xh::XClient& x() { return desktop_.x(); }
    [[nodiscard]] Window window() const { return floater_.window; }
    [[nodiscard]] xh::Process& process() { return floater_.process; }

    // Once the program shows a frame and its window is at startAt(scale).
    ::testing::AssertionResult ready();
    // The window's root position.
    [[nodiscard]] xh::Point corner() { return windowArea(x(), window()).origin(); }
    // Once the window is at `expected`; else where it is.
    ::testing::AssertionResult reaches(xh::Point expected);
    // Once the program has certainly handled every event the server sent it so far.
    ::testing::AssertionResult settle();
    // Once the program has shown `frames` more frames with the window at `expected` all along.
    ::testing::AssertionResult staysAt(xh::Point expected, int frames = 6);

    void pointerTo(xh::Point p) { x().movePointer(p.x, p.y); }

  private:
    // Polls until the shown frame has changed `changes` times, or `stillFine` says stop.
    bool watchFrames(int changes, const std::function<bool()>& stillFine);
    // How many pixels of `window` (of the area at its origin) its SHAPE region holds.
    [[nodiscard]] std::optional<int> pixelsIn(Window window, int width, int height);
    // The frame shown, as far as telling it from the one before goes (its marker).
    [[nodiscard]] std::optional<int> shownFrame() {
        return pixelsIn(window(), kWindowSize * scale_, kWindowSize * scale_);
    }

    xh::WmKind wm_;
    FrameStyle style_;
    int scale_;
    xh::XDesktop desktop_;
    Floater floater_;
};

}  // namespace floater::xtest
