/*
 * Decides which visual and depth a window gets. An override in the environment is looked at first,
 * then whether the server is XWayland, and only when alpha is wanted is the server searched for a
 * 32-bit visual. An empty result from that search means no alpha, and ScreenVisual gives the
 * screen's default visual instead.
 */
#include "platform/x11/PictureVisual.h"

#include <X11/Xutil.h>
#include <X11/extensions/Xrandr.h>

#include <cstdlib>
#include <memory>
#include <string_view>

#include "platform/x11/RandrInfo.h"

namespace floater::platform::x11 {

namespace {

bool WantsAlpha(Display* display) {
    const char* chosen = std::getenv("FLOATER_VISUAL");
    // An unset variable becomes an empty string, which matches neither word, so it is treated like
    // an unknown value: the server decides.
    const std::string_view choice = chosen != nullptr ? chosen : "";
    if (choice == "argb") return true;
    if (choice == "screen") return false;
    return IsXWayland(display);
}

bool HasXWaylandOutput(Display* display) {
    int eventBase = 0;
    int errorBase = 0;
    int major = 0;
    int minor = 0;
    // The checks run in this order because the version is only asked of a server that has the
    // extension. Version 1.3 gives 103 and passes, 1.2 gives 102 and does not.
    if (XRRQueryExtension(display, &eventBase, &errorBase) == False ||
        XRRQueryVersion(display, &major, &minor) == 0 || major * 100 + minor < 103) {
        return false;  // output names need RandR 1.3
    }
    // The Current form returns what the server already knows, without the slow probing of outputs
    // that XRRGetScreenResources can start.
    const ScreenResources resources(
        XRRGetScreenResourcesCurrent(display, DefaultRootWindow(display)));
    if (!resources) return false;
    for (int i = 0; i < resources->noutput; ++i) {
        const OutputInfo output(XRRGetOutputInfo(display, resources.get(), resources->outputs[i]));
        if (output && std::string_view(output->name, static_cast<std::size_t>(output->nameLen))
                          .starts_with("XWAYLAND")) {
            return true;
        }
    }
    return false;
}

}  // namespace

PictureVisual ScreenVisual(Display* display) {
    const int screen = DefaultScreen(display);
    return {DefaultVisual(display, screen), DefaultDepth(display, screen), false};
}

bool IsXWayland(Display* display) {
    int opcode = 0;
    int event = 0;
    int error = 0;
    return XQueryExtension(display, "XWAYLAND", &opcode, &event, &error) == True ||
           HasXWaylandOutput(display);
}

std::optional<PictureVisual> FindAlphaVisual(Display* display) {
    if (!WantsAlpha(display)) return std::nullopt;
    XVisualInfo info{};
    if (XMatchVisualInfo(display, DefaultScreen(display), 32, TrueColor, &info) == 0) {
        return std::nullopt;
    }
    // Depth and class do not fix the channel order, so a visual with, say, red and blue swapped is
    // turned down here; its pixels would not be 0xAARRGGBB.
    if (info.red_mask != 0xFF0000 || info.green_mask != 0x00FF00 || info.blue_mask != 0x0000FF) {
        return std::nullopt;
    }
    return PictureVisual{info.visual, 32, true};
}

}  // namespace floater::platform::x11
