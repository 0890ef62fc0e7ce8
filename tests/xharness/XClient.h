// The test's own Xlib connection: finds the program's windows and reads back what any X
// client can see of them (geometry, stacking, properties, SHAPE regions, screen pixels),
// and acts as the user or a pager would (XTest pointer input, _NET_CLOSE_WINDOW).
//
// X errors from windows that vanish while being read are not fatal: the call reports
// "nothing" (nullopt / empty) instead.
#pragma once

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <sys/types.h>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "xharness/Bitmap.h"
#include "xharness/Geometry.h"
#include "xharness/Image.h"

namespace floater::xharness {

// A window property as stored: 8-bit data in `bytes`, 16- and 32-bit data in `items`.
struct Property {
    Atom type = None;
    int format = 0;
    std::string bytes{};
    std::vector<long> items{};
};

struct WmClass {
    std::string name{};       // res_name
    std::string className{};  // res_class
    friend bool operator==(const WmClass&, const WmClass&) = default;
};

class XClient {
  public:
    // Throws std::runtime_error when the display cannot be opened or lacks SHAPE or XTEST.
    explicit XClient(const std::string& displayName);

    [[nodiscard]] Display* display() const { return display_.get(); }
    [[nodiscard]] Window root() const;
    [[nodiscard]] Atom atom(std::string_view name) const;
    [[nodiscard]] std::string atomName(Atom atom) const;
    void sync() const;

    // --- windows (XClientWindows.cpp) ---
    // Every window whose _NET_WM_PID is `pid`, top-level ones first (breadth-first).
    [[nodiscard]] std::vector<Window> findWindowsByPid(pid_t pid) const;
    // The first of them, when there is one.
    [[nodiscard]] std::optional<Window> findClientByPid(pid_t pid) const;
    // The ancestor of `window` that is a child of the root (the WM's frame, if any).
    [[nodiscard]] std::optional<Window> topLevelOf(Window window) const;
    [[nodiscard]] std::optional<XWindowAttributes> attributes(Window window) const;
    [[nodiscard]] bool isViewable(Window window) const;
    // Position in root coordinates and size; nullopt when the window is gone.
    [[nodiscard]] std::optional<WindowGeometry> geometry(Window window) const;
    // The root's children, bottom first.
    [[nodiscard]] std::vector<Window> stackingOrder() const;
    // Whether the top-level of `upper` is stacked above the top-level of `lower`.
    [[nodiscard]] bool isAbove(Window upper, Window lower) const;

    // --- properties (XClientProperties.cpp) ---
    [[nodiscard]] std::optional<Property> property(Window window, std::string_view name) const;
    // An ATOM-typed list property as atom names.
    [[nodiscard]] std::vector<std::string> atomNames(Window window, std::string_view name) const;
    // 32-bit items of a property of any type (CARDINAL, _MOTIF_WM_HINTS, WINDOW, ...).
    [[nodiscard]] std::vector<long> cardinals(Window window, std::string_view name) const;
    [[nodiscard]] std::optional<WmClass> wmClass(Window window) const;
    [[nodiscard]] std::optional<XSizeHints> normalHints(Window window) const;

    // --- SHAPE (XClientShape.cpp) ---
    // Which pixels of the width x height area at the window's origin are inside its
    // `kind` region (ShapeBounding, ShapeClip or ShapeInput). nullopt when it is gone.
    [[nodiscard]] std::optional<Bitmap> shapeRegion(Window window, int kind, int width = 200,
                                                    int height = 200) const;

    // --- the screen (XClientScreen.cpp) ---
    // What is on screen in `area` (root coordinates, clipped to the screen).
    [[nodiscard]] Image grabRoot(const Rect& area) const;
    [[nodiscard]] Image grabScreen() const;
    [[nodiscard]] std::uint32_t rootPixel(int x, int y) const;
    // A window's own pixel values as the server keeps them (0xAARRGGBB in a 32-bit visual
    // with alpha), unconverted; empty when it is gone.
    [[nodiscard]] Image windowPixelValues(Window window) const;
    [[nodiscard]] Rect screenRect() const;

    // --- acting as the user or a pager (XClientInput.cpp) ---
    void movePointer(int x, int y) const;
    void pressButton(unsigned button) const;
    void releaseButton(unsigned button) const;
    // Moves onto (x, y) from the pixel beside it, then presses and releases `button`.
    void click(int x, int y, unsigned button = Button1) const;
    // Asks the window manager to close `client`, as a pager does.
    void requestClose(Window client) const;

    // --- events for the test's own windows ---
    // Reads every queued event; ButtonPress and ClientMessage events are kept per window.
    void processEvents();
    [[nodiscard]] const std::vector<XButtonEvent>& buttonPresses(Window window);
    [[nodiscard]] const std::vector<XClientMessageEvent>& clientMessages(Window window);

  private:
    struct Closer {
        void operator()(Display* display) const;
    };

    std::unique_ptr<Display, Closer> display_;
    mutable std::map<std::string, Atom, std::less<>> atoms_;
    std::map<Window, std::vector<XButtonEvent>> presses_;
    std::map<Window, std::vector<XClientMessageEvent>> messages_;
};

// Counts the X errors a block of calls caused; the error handler installed by XClient
// counts all errors of the process instead of exiting.
class XErrorCount {
  public:
    explicit XErrorCount(Display* display);
    // Syncs, then tells whether an error arrived since construction.
    [[nodiscard]] bool failed() const;

  private:
    Display* display_;
    unsigned long before_;
};

}  // namespace floater::xharness
