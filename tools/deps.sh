#!/usr/bin/env bash
# Installs the Debian packages that a task needs, only those that are missing.
# Usage: tools/deps.sh build|test|fuzz|bench|windows ...
set -euo pipefail

packages_for() {
    case "$1" in
        build) echo "cmake make g++ pkg-config libx11-dev libxext-dev libxrandr-dev libxft-dev libwayland-dev wayland-protocols libfontconfig-dev libfreetype-dev fonts-dejavu-core libgif-dev libpng-dev libstb-dev" ;;
        test)  echo "clang-format-14 clang-tidy-14 libgtest-dev libxtst-dev libpng-dev xvfb openbox xcompmgr picom awesome fvwm3 i3-wm metacity herbstluftwm icewm mutter kwin-x11 gnome-shell dbus-daemon libglib2.0-bin pipewire wireplumber python3-gi gir1.2-gstreamer-1.0 gstreamer1.0-pipewire gstreamer1.0-plugins-base desktop-file-utils dpkg-dev man-db sway xwayland swaybg grim weston kwin-wayland plasma-wayland-protocols python3-dbus dbus phoc libxkbcommon-dev xserver-xorg-core xserver-xorg-video-dummy x11-xserver-utils" ;;
        fuzz)  echo "clang-14 libclang-rt-14-dev libfuzzer-14-dev" ;;
        windows) echo "cmake make g++ libpng-dev g++-mingw-w64-x86-64-posix googletest wine wine64 xvfb openbox x11-utils libxml2-utils" ;;
        bench) echo "libbenchmark-dev libstb-dev libsdl2-dev xvfb" ;;
        *) echo "unknown package set: $1" >&2; exit 2 ;;
    esac
}

wanted=()
for set in "$@"; do
    for pkg in $(packages_for "$set"); do wanted+=("$pkg"); done
done

missing=()
for pkg in "${wanted[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$pkg")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing missing packages: ${missing[*]}"
sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
"${sudo_cmd[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
