/*
 * Opens the test's X connection, caches atoms and sorts incoming events by window. X errors go to
 * a process-wide counter instead of ending the process, and XErrorCount compares that counter
 * before and after a block of calls. The handlers must be in place before the first request that
 * may fail, so the constructor installs them ahead of opening the display.
 */
#include "xharness/XClient.h"

#include <X11/extensions/XTest.h>
#include <X11/extensions/shape.h>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace floater::xharness {

namespace {

unsigned long errorCount = 0;

int countError(Display* /*display*/, XErrorEvent* /*event*/) {
    ++errorCount;
    return 0;
}

// A lost connection cannot be survived by Xlib; say why before the process ends (the
// children it started end with it: they get SIGTERM when their parent dies).
int connectionLost(Display* display) {
    std::fprintf(stderr, "xharness: the connection to X server %s was lost\n",
                 DisplayString(display));
    // Xlib ends the process anyway if this handler returns. _Exit skips static destructors and
    // atexit handlers.
    std::_Exit(3);
}

void installHandlers() {
    // Xlib's handlers are global to the process, so the static sets them once, however many
    // clients are made.
    static const bool installed = [] {
        XSetErrorHandler(countError);
        XSetIOErrorHandler(connectionLost);
        return true;
    }();
    (void)installed;
}

void requireExtensions(Display* display) {
    int event = 0;
    int error = 0;
    int major = 0;
    int minor = 0;
    if (XShapeQueryExtension(display, &event, &error) == False) {
        throw std::runtime_error("the X server has no SHAPE extension");
    }
    if (XTestQueryExtension(display, &event, &error, &major, &minor) == False) {
        throw std::runtime_error("the X server has no XTEST extension");
    }
}

}  // namespace

void XClient::Closer::operator()(Display* display) const { XCloseDisplay(display); }

XClient::XClient(const std::string& displayName) {
    installHandlers();
    display_.reset(XOpenDisplay(displayName.c_str()));
    if (!display_) throw std::runtime_error("cannot open X display " + displayName);
    // If this throws, display_ is already a complete member, so its Closer still closes the
    // connection.
    requireExtensions(display());
}

Window XClient::root() const { return DefaultRootWindow(display()); }

Atom XClient::atom(std::string_view name) const {
    // The map's std::less<> compares a string_view directly; a std::string is built only on a
    // miss.
    const auto found = atoms_.find(name);
    if (found != atoms_.end()) return found->second;
    const std::string key(name);
    const Atom value = XInternAtom(display(), key.c_str(), False);
    atoms_.emplace(key, value);
    return value;
}

std::string XClient::atomName(Atom atom) const {
    XErrorCount errors(display());
    char* name = XGetAtomName(display(), atom);
    if (name == nullptr || errors.failed()) return "<bad atom " + std::to_string(atom) + ">";
    std::string text(name);
    XFree(name);
    return text;
}

void XClient::sync() const { XSync(display(), False); }

void XClient::processEvents() {
    // XNextEvent blocks on an empty queue, so it is called only while XPending reports something.
    while (XPending(display()) > 0) {
        XEvent event;
        XNextEvent(display(), &event);
        if (event.type == ButtonPress) presses_[event.xbutton.window].push_back(event.xbutton);
        if (event.type == ClientMessage) {
            messages_[event.xclient.window].push_back(event.xclient);
        }
    }
}

const std::vector<XClientMessageEvent>& XClient::clientMessages(Window window) {
    processEvents();
    // A window without events gets an empty list here, so there is always something to refer to.
    return messages_[window];
}

const std::vector<XButtonEvent>& XClient::buttonPresses(Window window) {
    processEvents();
    return presses_[window];
}

XErrorCount::XErrorCount(Display* display) : display_(display), before_(errorCount) {}

bool XErrorCount::failed() const {
    // Errors arrive asynchronously; the round trip brings in those of earlier requests. With
    // before_ at 3, one bad request makes the counter 4 and the result true.
    XSync(display_, False);
    return errorCount != before_;
}

}  // namespace floater::xharness
