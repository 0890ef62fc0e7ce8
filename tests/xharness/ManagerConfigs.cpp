#include "xharness/ManagerConfigs.h"

#include <fstream>
#include <stdexcept>

namespace floater::xharness {

namespace {

// Floating layout, a 1 px border and a 16 px title bar on every client, and the placement
// of the default rc.lua (no overlap, on screen). Warnings and the D-Bus lookups aside, it
// prints nothing.
constexpr const char* kAwesomeRc = R"(local awful = require("awful")
local beautiful = require("beautiful")
local wibox = require("wibox")
beautiful.init({font = "sans 8", border_width = 1, border_normal = "#000000",
                border_focus = "#ff0000", bg_normal = "#222222", fg_normal = "#aaaaaa",
                bg_focus = "#535d6c", fg_focus = "#ffffff"})
awful.layout.layouts = {awful.layout.suit.floating}
awful.screen.connect_for_each_screen(function(s)
  awful.tag({"1"}, s, awful.layout.suit.floating)
end)
awful.rules.rules = {
  {rule = {}, properties = {border_width = beautiful.border_width,
                            border_color = beautiful.border_normal,
                            focus = awful.client.focus.filter, raise = true,
                            screen = awful.screen.preferred, titlebars_enabled = true,
                            placement = awful.placement.no_overlap + awful.placement.no_offscreen}},
}
client.connect_signal("request::titlebars", function(c)
  awful.titlebar(c, {size = 16}):setup {
    {align = "center", widget = awful.titlebar.widget.titlewidget(c)},
    layout = wibox.layout.flex.horizontal}
end)
)";

// No start function (the default one starts modules), click to focus, borders and a
// title on every window. Its own defaults keep ignoring _NET_WM_STATE_ABOVE and the
// Motif decoration hints.
constexpr const char* kFvwmConfig = R"(DestroyFunc StartFunction
DestroyFunc InitFunction
DestroyFunc RestartFunction
DesktopSize 1x1
Style * ClickToFocus, BorderWidth 5, HandleWidth 5, Title
)";

// No bar, no nagbar (a config without errors), floating windows with a title and border.
constexpr const char* kI3ConfigHead = R"(# i3 config file (v4)
font pango:DejaVu Sans 8
default_border pixel 2
default_floating_border normal 2
focus_follows_mouse no
)";

// Dialogs and utility windows float, as the example autostart makes them; no panel.
constexpr const char* kHerbstluftwmAutostartHead = R"(#!/bin/sh
herbstclient rule windowtype~'_NET_WM_WINDOW_TYPE_(DIALOG|UTILITY|SPLASH)' floating=on
herbstclient rule windowtype='_NET_WM_WINDOW_TYPE_DIALOG' focus=on
herbstclient set frame_border_width 0
herbstclient set window_border_width 2
)";

std::filesystem::path writeFile(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path);
    out << text;
    if (!out) throw std::runtime_error("cannot write " + path.string());
    return path;
}

// Quoted for /bin/sh: the temp folder's name has no quote in it, but say so loudly if not.
std::string shellQuoted(const std::filesystem::path& path) {
    const std::string text = path.string();
    if (text.find('\'') != std::string::npos) {
        throw std::runtime_error("cannot quote " + text + " for the autostart script");
    }
    return "'" + text + "'";
}

}  // namespace

ManagerLaunch writeManagerConfig(WmKind kind, const std::filesystem::path& home) {
    switch (kind) {
        case WmKind::Awesome:
            return {{"awesome", "--config", writeFile(home / "rc.lua", kAwesomeRc).string()}, {}};
        case WmKind::Fvwm3:
            return {{"fvwm3", "-f", writeFile(home / "fvwm3.config", kFvwmConfig).string()}, {}};
        case WmKind::I3: {
            const std::string config =
                std::string(kI3ConfigHead) + "ipc-socket " + (home / "i3-ipc").string() + "\n";
            return {{"i3", "-c", writeFile(home / "i3.config", config).string()}, {}};
        }
        case WmKind::Metacity:
            return {{"metacity", "--sm-disable"}, {}};
        case WmKind::Mutter:  // reads its settings from GSETTINGS_BACKEND=memory: the defaults
            return {{"mutter", "--x11", "--replace", "--sm-disable"}, {}};
        case WmKind::KwinX11:  // no kwinrc: KDE's defaults (Breeze, placement "Smart")
            return {.argv = {"kwin_x11", "--replace"}, .readyFile = {}, .sessionBus = true};
        case WmKind::Icewm:  // icewm alone runs no startup script and sets no wallpaper
            return {{"icewm"}, {}};
        case WmKind::Herbstluftwm: {
            const std::filesystem::path ready = home / "autostart-done";
            const std::filesystem::path script =
                writeFile(home / "autostart", std::string(kHerbstluftwmAutostartHead) + "touch " +
                                                  shellQuoted(ready) + "\n");
            std::filesystem::permissions(script, std::filesystem::perms::owner_exec,
                                         std::filesystem::perm_options::add);
            return {{"herbstluftwm", "--autostart", script.string()}, ready};
        }
        default:
            throw std::logic_error("no config for window manager " + wmKindName(kind));
    }
}

}  // namespace floater::xharness
