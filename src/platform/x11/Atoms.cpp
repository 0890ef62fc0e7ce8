/*
 * Asks the server for the backend's atoms and stores them in an Atoms struct. One table pairs each
 * name with the member it fills, so names and values stay matched by index across the call.
 */
#include "platform/x11/Atoms.h"

#include <array>
#include <utility>

namespace floater::platform::x11 {

namespace {

// The argument serves as both text and member name: FLOATER_ATOM(UTF8_STRING) gives
// {"UTF8_STRING", &Atoms::UTF8_STRING}, so a member must be spelled exactly like its atom.
#define FLOATER_ATOM(name) \
    std::pair { #name, &Atoms::name }
constexpr std::array kAtomNames = {
    FLOATER_ATOM(WM_PROTOCOLS),
    FLOATER_ATOM(WM_DELETE_WINDOW),
    FLOATER_ATOM(WM_CLIENT_LEADER),
    FLOATER_ATOM(UTF8_STRING),
    FLOATER_ATOM(_NET_WM_NAME),
    FLOATER_ATOM(_NET_WM_PID),
    FLOATER_ATOM(_NET_WM_STATE),
    FLOATER_ATOM(_NET_WM_USER_TIME),
    FLOATER_ATOM(_NET_WM_STATE_ABOVE),
    FLOATER_ATOM(_NET_WM_STATE_SKIP_TASKBAR),
    FLOATER_ATOM(_NET_WM_STATE_SKIP_PAGER),
    FLOATER_ATOM(_NET_WM_STATE_MODAL),
    FLOATER_ATOM(_NET_WM_WINDOW_TYPE),
    FLOATER_ATOM(_NET_WM_WINDOW_TYPE_UTILITY),
    FLOATER_ATOM(_NET_WM_WINDOW_TYPE_DIALOG),
    FLOATER_ATOM(_NET_WM_WINDOW_TYPE_NORMAL),
    FLOATER_ATOM(_NET_SUPPORTING_WM_CHECK),
    FLOATER_ATOM(_NET_ACTIVE_WINDOW),
    FLOATER_ATOM(_MOTIF_WM_HINTS),
    FLOATER_ATOM(_GTK_FRAME_EXTENTS),
};
#undef FLOATER_ATOM

}  // namespace

void InternAtoms(Display* display, Atoms& atoms) {
    std::array<char*, kAtomNames.size()> names{};
    std::array<Atom, kAtomNames.size()> values{};
    for (std::size_t i = 0; i < kAtomNames.size(); ++i) {
        names[i] = const_cast<char*>(kAtomNames[i].first);  // Xlib's prototype lacks const
    }
    // False makes the server create names it does not know yet, instead of answering None for
    // them.
    XInternAtoms(display, names.data(), static_cast<int>(names.size()), False, values.data());
    for (std::size_t i = 0; i < kAtomNames.size(); ++i) atoms.*(kAtomNames[i].second) = values[i];
}

}  // namespace floater::platform::x11
