/*
 * Wraps XChangeProperty and XGetWindowProperty for the few types used here: strings, cardinals,
 * atoms and windows. The setters replace the whole old value and only queue a request, so an error
 * from the server arrives later through Xlib's error handler. The getters wait for a reply and
 * check its type and format before they touch the data, which XMemory frees on every return.
 * ServerTime uses a property change only to get a timestamped event back.
 */
#include "platform/x11/Properties.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <unistd.h>

#include <array>

#include "platform/x11/Resource.h"

namespace floater::platform::x11 {

namespace {

const unsigned char* Bytes(const void* data) { return static_cast<const unsigned char*>(data); }

}  // namespace

void SetClassHint(Display* display, Window window) {
    XClassHint hint;
    // XClassHint holds non-const char pointers, so the constants are copied into writable strings,
    // which live until the call has sent them.
    std::string name = kResourceName;
    std::string klass = kResourceClass;
    hint.res_name = name.data();
    hint.res_class = klass.data();
    XSetClassHint(display, window, &hint);
}

void SetClientMachineAndPid(Display* display, const Atoms& atoms, Window window) {
    // The array starts zeroed and gethostname is given one byte less than its size, so a name cut
    // short at 255 bytes still ends in a zero. When the call fails, only the machine name is left
    // out and the process id is still written.
    std::array<char, 256> host{};
    if (gethostname(host.data(), host.size() - 1) == 0) {
        XChangeProperty(display, window, XA_WM_CLIENT_MACHINE, XA_STRING, 8, PropModeReplace,
                        Bytes(host.data()), static_cast<int>(std::string(host.data()).size()));
    }
    const long pid = getpid();  // format-32 properties are longs in Xlib
    XChangeProperty(display, window, atoms._NET_WM_PID, XA_CARDINAL, 32, PropModeReplace,
                    Bytes(&pid), 1);
}

void SetWindowProperty(Display* display, Window window, Atom property, Window value) {
    // Window is an unsigned long, the item size Xlib expects for format 32, so its address can be
    // passed as it is.
    XChangeProperty(display, window, property, XA_WINDOW, 32, PropModeReplace, Bytes(&value), 1);
}

// An empty span leaves the property present with no items; it does not delete it.
void SetAtomList(Display* display, Window window, Atom property, std::span<const Atom> atoms) {
    XChangeProperty(display, window, property, XA_ATOM, 32, PropModeReplace, Bytes(atoms.data()),
                    static_cast<int>(atoms.size()));
}

void SetUtf8Property(Display* display, const Atoms& atoms, Window window, Atom property,
                     const std::string& text) {
    XChangeProperty(display, window, property, atoms.UTF8_STRING, 8, PropModeReplace,
                    Bytes(text.data()), static_cast<int>(text.size()));
}

void SetCardinal(Display* display, Window window, Atom property, unsigned long value) {
    const long item = static_cast<long>(value);  // format-32 properties are longs in Xlib
    XChangeProperty(display, window, property, XA_CARDINAL, 32, PropModeReplace, Bytes(&item), 1);
}

Time ServerTime(Display* display, Window window, Atom property) {
    // Appending nothing keeps the value yet still makes the server send PropertyNotify. The server
    // refuses an append whose type or format differs from what is stored, so the property must be
    // absent or already a format-32 CARDINAL.
    XChangeProperty(display, window, property, XA_CARDINAL, 32, PropModeAppend, nullptr, 0);
    struct Wanted {
        Window window;
        Atom property;
    } wanted{window, property};
    XEvent event;
    // XIfEvent flushes the output buffer before it blocks, so the append above needs no XFlush.
    // The predicate runs inside Xlib and must not call Xlib itself.
    XIfEvent(
        display, &event,
        [](Display*, XEvent* e, XPointer arg) -> Bool {
            const auto* w = reinterpret_cast<const Wanted*>(arg);
            return e->type == PropertyNotify && e->xproperty.window == w->window &&
                   e->xproperty.atom == w->property;
        },
        reinterpret_cast<XPointer>(&wanted));
    return event.xproperty.time;
}

bool GetWindowProperty(Display* display, Window window, Atom property, Window& value) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    XMemory<unsigned char> data;
    if (XGetWindowProperty(display, window, property, 0, 1, False, XA_WINDOW, &type, &format,
                           &count, &after, data.out()) != Success) {
        return false;
    }
    // A missing property or one of another type also returns Success, so the returned type has to
    // be checked. The request asked for one 32-bit unit, so of a longer list only the first window
    // is read. On failure the caller's value stays untouched.
    if (type != XA_WINDOW || format != 32 || count != 1 || data.get() == nullptr) return false;
    value = *reinterpret_cast<const Window*>(data.get());
    return true;
}

bool HasAtomInList(Display* display, Window window, Atom property, Atom wanted) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    XMemory<unsigned char> data;
    // The length counts 32-bit units, so up to the first 64 atoms are compared.
    if (XGetWindowProperty(display, window, property, 0, 64, False, XA_ATOM, &type, &format, &count,
                           &after, data.out()) != Success) {
        return false;
    }
    if (type != XA_ATOM || format != 32 || data.get() == nullptr) return false;
    // Xlib hands format-32 items back as longs, 8 bytes each on a 64-bit system, which is why they
    // can be read as Atom.
    const auto* list = reinterpret_cast<const Atom*>(data.get());
    for (unsigned long i = 0; i < count; ++i) {
        if (list[i] == wanted) return true;
    }
    return false;
}

}  // namespace floater::platform::x11
