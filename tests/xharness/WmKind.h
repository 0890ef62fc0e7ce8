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
};

inline constexpr WmKind kAllWmKinds[] = {WmKind::NoWm, WmKind::Openbox,
                                         WmKind::OpenboxWithCompositor};
inline constexpr WmKind kManagingWmKinds[] = {WmKind::Openbox, WmKind::OpenboxWithCompositor};

// "None", "Openbox", "OpenboxWithCompositor": usable as a test-name suffix.
std::string wmKindName(WmKind kind);
std::ostream& operator<<(std::ostream& out, WmKind kind);

}  // namespace floater::xharness
