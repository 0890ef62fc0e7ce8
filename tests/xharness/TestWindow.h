// An ordinary top-level window of the test: one plain colour, placed where the test asks
// (USPosition, so a window manager keeps it there), recording the button presses it gets.
#pragma once

#include <X11/Xlib.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/NonCopyable.h"
#include "xharness/Geometry.h"
#include "xharness/XClient.h"

namespace floater::xharness {

struct TestWindowOptions {
    Rect area{0, 0, 100, 100};
    std::uint32_t colour = 0xFF0000;  // 0xRRGGBB
    std::string title = "xharness";
};

class TestWindow : platform::NonCopyable {
  public:
    // Creates the window; map() shows it.
    TestWindow(XClient& client, const TestWindowOptions& options);
    ~TestWindow();

    [[nodiscard]] Window id() const { return window_; }
    [[nodiscard]] std::uint32_t colour() const { return colour_; }
    // Sets its _NET_WM_WINDOW_TYPE to the atom `type`; before map(), for a manager to see it.
    void setType(const std::string& type);
    // Maps and raises it.
    void map();
    void raise();
    void lower();
    [[nodiscard]] bool isViewable() const { return client_.isViewable(window_); }
    // Every ButtonPress the window received so far.
    [[nodiscard]] const std::vector<XButtonEvent>& buttonPresses() const {
        return client_.buttonPresses(window_);
    }

  private:
    XClient& client_;
    std::uint32_t colour_;
    Window window_ = None;
};

}  // namespace floater::xharness
