/*
 * Writes onto a top-level window the properties that tell a window manager how to treat it.
 * SetWindowHints() sets the whole group in one pass and leaves out the transient, Motif, frame
 * extents and user time properties when the hints don't ask for them. SetSizeHints() is a step of
 * that pass and can also be called alone, so a new position doesn't rewrite the rest. No state is
 * kept between calls: what is written comes from the hints passed in.
 */
#include "platform/x11/WindowHints.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <array>

#include "platform/x11/Properties.h"

namespace floater::platform::x11 {

namespace {

constexpr long kMotifFunctionsFlag = 1L << 0;
constexpr long kMotifDecorationsFlag = 1L << 1;

void SetMotifHints(Display* display, const Atoms& atoms, Window window, const MotifHints& motif) {
    // Xlib takes format 32 data as an array of long, even where long has 64 bits, so these must
    // not become 32-bit integers.
    std::array<long, 5> values = {kMotifDecorationsFlag, motif.functions.value_or(0),
                                  motif.decorations, 0, 0};
    // Move and close (4 | 32 = 36) make the flags 2 | 1 = 3. Without functions the flags stay 2,
    // which marks the 0 in the second word as unset.
    if (motif.functions) values[0] |= kMotifFunctionsFlag;
    XChangeProperty(display, window, atoms._MOTIF_WM_HINTS, atoms._MOTIF_WM_HINTS, 32,
                    PropModeReplace, reinterpret_cast<unsigned char*>(values.data()),
                    static_cast<int>(values.size()));
}

void SetNoFrameExtents(Display* display, const Atoms& atoms, Window window) {
    std::array<long, 4> extents{};  // left, right, top, bottom
    XChangeProperty(display, window, atoms._GTK_FRAME_EXTENTS, XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(extents.data()),
                    static_cast<int>(extents.size()));
}

// Input: a manager's close key and the box's OK keys need the focus.
void SetWmHints(Display* display, Window window, Window leader) {
    XWMHints hints{};
    hints.flags = InputHint | StateHint | WindowGroupHint;
    hints.input = True;
    hints.initial_state = NormalState;
    hints.window_group = leader;
    XSetWMHints(display, window, &hints);
}

}  // namespace

void SetSizeHints(Display* display, Window window, const WindowHints& hints) {
    XSizeHints size{};
    size.flags = USSize | PSize | PMinSize | PMaxSize | PWinGravity;
    // Equal minimum and maximum sizes are what keep the manager from offering a resize.
    size.width = size.min_width = size.max_width = hints.geometry.width;
    size.height = size.min_height = size.max_height = hints.geometry.height;
    size.win_gravity = hints.gravity;
    // Without these flags x and y stay 0 and count for nothing, so the manager picks the place.
    if (hints.placed) {
        size.flags |= USPosition | PPosition;
        size.x = hints.geometry.x;
        size.y = hints.geometry.y;
    }
    XSetWMNormalHints(display, window, &size);
}

void SetWindowHints(Display* display, const Atoms& atoms, Window window, const WindowHints& hints) {
    SetClassHint(display, window);
    SetClientMachineAndPid(display, atoms, window);
    SetWindowProperty(display, window, atoms.WM_CLIENT_LEADER, hints.leader);
    SetUtf8Property(display, atoms, window, atoms._NET_WM_NAME, hints.caption);
    SetUtf8Property(display, atoms, window, XA_WM_NAME, hints.caption);
    if (hints.transientFor != None) XSetTransientForHint(display, window, hints.transientFor);

    std::array protocols = {atoms.WM_DELETE_WINDOW};
    XSetWMProtocols(display, window, protocols.data(), static_cast<int>(protocols.size()));
    SetWmHints(display, window, hints.leader);
    SetSizeHints(display, window, hints);
    if (hints.motif) SetMotifHints(display, atoms, window, *hints.motif);
    if (hints.drawsOwnEdge) SetNoFrameExtents(display, atoms, window);
    SetAtomList(display, window, atoms._NET_WM_WINDOW_TYPE, hints.types);
    // Writing the list directly suits a window not yet mapped; once it is mapped, changes are
    // requested from the manager by client message.
    SetAtomList(display, window, atoms._NET_WM_STATE, hints.states);
    if (hints.userTime) SetCardinal(display, window, atoms._NET_WM_USER_TIME, *hints.userTime);
}

}  // namespace floater::platform::x11
