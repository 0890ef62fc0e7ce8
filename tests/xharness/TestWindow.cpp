/*
 * Draws a plain coloured window and steers it through the caller's XClient, whose connection
 * carries its requests. The window holds only a reference to that client, so the client must
 * outlive it: the destructor still uses the display. Hints are set at creation, ahead of map(), so
 * that a window manager can read them when it first handles the window.
 */
#include "xharness/TestWindow.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <stdexcept>

namespace floater::xharness {

namespace {

// X colour channels have 16 bits, so each 8-bit one is multiplied by 257 to span the full range:
// 0xFF becomes 65535 and 0x80 becomes 0x8080.
unsigned long allocColour(Display* display, std::uint32_t rgb) {
    XColor colour{};
    colour.red = static_cast<unsigned short>(((rgb >> 16) & 0xFF) * 257);
    colour.green = static_cast<unsigned short>(((rgb >> 8) & 0xFF) * 257);
    colour.blue = static_cast<unsigned short>((rgb & 0xFF) * 257);
    colour.flags = DoRed | DoGreen | DoBlue;
    if (XAllocColor(display, DefaultColormap(display, DefaultScreen(display)), &colour) == 0) {
        throw std::runtime_error("TestWindow: cannot allocate the colour");
    }
    return colour.pixel;
}

void describe(Display* display, Window window, const TestWindowOptions& options) {
    XSizeHints size{};
    size.flags = USPosition | USSize | PPosition | PSize;
    size.x = options.area.x;
    size.y = options.area.y;
    size.width = options.area.width;
    size.height = options.area.height;
    XSetWMNormalHints(display, window, &size);
    XStoreName(display, window, options.title.c_str());
    std::string name = "xharness";
    std::string className = "XHarness";
    XClassHint hint{name.data(), className.data()};
    XSetClassHint(display, window, &hint);
}

}  // namespace

TestWindow::TestWindow(XClient& client, const TestWindowOptions& options)
    : client_(client), colour_(options.colour) {
    Display* display = client.display();
    // The colour is the window's background, which the server paints itself, so no Expose handling
    // is needed.
    window_ = XCreateSimpleWindow(display, client.root(), options.area.x, options.area.y,
                                  static_cast<unsigned>(options.area.width),
                                  static_cast<unsigned>(options.area.height), 0, 0,
                                  allocColour(display, options.colour));
    XSelectInput(display, window_, ButtonPressMask | StructureNotifyMask);
    describe(display, window_, options);
    client.sync();
}

TestWindow::~TestWindow() {
    XDestroyWindow(client_.display(), window_);
    client_.sync();
}

void TestWindow::setType(const std::string& type) {
    Display* display = client_.display();
    const Atom value = client_.atom(type);
    // Xlib takes format 32 data as an array of long, which has the size of an Atom, so the address
    // of value can be passed directly.
    XChangeProperty(display, window_, client_.atom("_NET_WM_WINDOW_TYPE"), XA_ATOM, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(&value), 1);
}

void TestWindow::map() {
    // A window manager may intercept the map request, so the window need not be viewable yet when
    // this returns.
    XMapRaised(client_.display(), window_);
    client_.sync();
}

void TestWindow::raise() {
    XRaiseWindow(client_.display(), window_);
    client_.sync();
}

void TestWindow::lower() {
    XLowerWindow(client_.display(), window_);
    client_.sync();
}

}  // namespace floater::xharness
