// The window-manager setups the X tests run under.
#pragma once

#include <ostream>
#include <string>

namespace floater::xharness {

enum class WmKind {
    // A bare X server: nobody manages or stacks windows but themselves. (Not "None": Xlib
    // defines that as a macro.) Its test-name suffix is "None".
    NoWm,
    Openbox,                // openbox, as on a plain desktop
    OpenboxWithCompositor,  // openbox with xcompmgr compositing the screen
    OpenboxWithPicom,       // openbox with picom (XRender backend) compositing the screen
    // Managers whose handling of the program's requests differs from openbox's (see
    // ManagerConfigs.h for how each is set up). Tests run under them only where it differs.
    Awesome,       // floating, a border and a title on every window, no-overlap placement
    Fvwm3,         // a title on every window; ignores _NET_WM_STATE_ABOVE and Motif hints
    I3,            // tiling; dialogs and utility windows float
    Metacity,      // GNOME's classic manager, compositing on
    Herbstluftwm,  // tiling; no _NET_WM_STATE_ABOVE at all; dialogs and utilities float
    Icewm,         // with its taskbar; focuses a new dialog only while its owner is active
    Mutter,        // GNOME's manager as an X11 compositing manager
    KwinX11,       // KDE Plasma's manager on X11, compositing, in a session bus of its own
};

inline constexpr WmKind kAllWmKinds[] = {WmKind::NoWm, WmKind::Openbox,
                                         WmKind::OpenboxWithCompositor};
inline constexpr WmKind kManagingWmKinds[] = {WmKind::Openbox, WmKind::OpenboxWithCompositor};
// The managers besides openbox.
inline constexpr WmKind kOtherWmKinds[] = {WmKind::Awesome,  WmKind::Fvwm3,        WmKind::I3,
                                           WmKind::Metacity, WmKind::Herbstluftwm, WmKind::Icewm,
                                           WmKind::Mutter,   WmKind::KwinX11};

// "None", "Openbox", "OpenboxWithCompositor": usable as a test-name suffix.
std::string wmKindName(WmKind kind);
std::ostream& operator<<(std::ostream& out, WmKind kind);

}  // namespace floater::xharness
