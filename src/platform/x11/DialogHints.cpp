#include "platform/x11/DialogHints.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <array>

#include "platform/x11/Properties.h"

namespace floater::platform::x11 {

namespace {

// _MOTIF_WM_HINTS: five longs. Moving and closing are all a message box offers.
constexpr long kMotifFunctionsFlag = 1L << 0;
constexpr long kMotifDecorationsFlag = 1L << 1;
constexpr long kMotifFunctionMove = 1L << 2;
constexpr long kMotifFunctionClose = 1L << 5;
constexpr long kMotifDecorBorder = 1L << 1;
constexpr long kMotifDecorTitle = 1L << 3;
constexpr long kMotifDecorMenu = 1L << 4;

void SetMotifHints(Display* display, const Atoms& atoms, Window window) {
    std::array<long, 5> motif = {kMotifFunctionsFlag | kMotifDecorationsFlag,
                                 kMotifFunctionMove | kMotifFunctionClose,
                                 kMotifDecorBorder | kMotifDecorTitle | kMotifDecorMenu, 0, 0};
    XChangeProperty(display, window, atoms._MOTIF_WM_HINTS, atoms._MOTIF_WM_HINTS, 32,
                    PropModeReplace, reinterpret_cast<unsigned char*>(motif.data()),
                    static_cast<int>(motif.size()));
}

// Centre gravity: a manager that adds a frame keeps the framed dialog centred where the
// bare one would have been.
void SetSizeHints(Display* display, Window window, const core::Rect& geometry) {
    XSizeHints size{};
    size.flags = USPosition | PPosition | USSize | PSize | PMinSize | PMaxSize | PWinGravity;
    size.x = geometry.x;
    size.y = geometry.y;
    size.width = size.min_width = size.max_width = geometry.width;
    size.height = size.min_height = size.max_height = geometry.height;
    size.win_gravity = CenterGravity;
    XSetWMNormalHints(display, window, &size);
}

void SetWmHints(Display* display, Window window, Window leader) {
    XWMHints hints{};
    hints.flags = InputHint | StateHint | WindowGroupHint;
    hints.input = True;  // the keys that press OK need the focus
    hints.initial_state = NormalState;
    hints.window_group = leader;
    XSetWMHints(display, window, &hints);
}

}  // namespace

void SetDialogHints(Display* display, const Atoms& atoms, Window window, const DialogHints& hints) {
    SetClassHint(display, window);
    SetClientMachineAndPid(display, atoms, window);
    SetWindowProperty(display, window, atoms.WM_CLIENT_LEADER, hints.leader);
    SetUtf8Property(display, atoms, window, atoms._NET_WM_NAME, hints.caption);
    SetUtf8Property(display, atoms, window, XA_WM_NAME, hints.caption);
    XSetTransientForHint(display, window, hints.owner != None ? hints.owner : hints.leader);

    std::array protocols = {atoms.WM_DELETE_WINDOW};
    XSetWMProtocols(display, window, protocols.data(), static_cast<int>(protocols.size()));
    SetWmHints(display, window, hints.leader);
    SetSizeHints(display, window, hints.geometry);
    SetMotifHints(display, atoms, window);

    const std::array types = {atoms._NET_WM_WINDOW_TYPE_DIALOG};
    SetAtomList(display, window, atoms._NET_WM_WINDOW_TYPE, types);
    // Above the figure, which stays on top itself, and off taskbars: the box is part of
    // an ornament that has no taskbar entry either.
    const std::array state = {atoms._NET_WM_STATE_MODAL, atoms._NET_WM_STATE_ABOVE,
                              atoms._NET_WM_STATE_SKIP_TASKBAR, atoms._NET_WM_STATE_SKIP_PAGER};
    SetAtomList(display, window, atoms._NET_WM_STATE, state);
}

}  // namespace floater::platform::x11
