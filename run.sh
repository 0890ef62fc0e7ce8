#!/usr/bin/env bash
# Installs what is missing, builds, and starts the figure on the bundled demo frames.
# Where there is no display, plays it on a virtual one and saves a screenshot instead.
set -euo pipefail
cd "$(dirname "$0")"
jobs=$(nproc)

display_reachable() {
    [ -n "${DISPLAY:-}" ] || return 1
    case "$DISPLAY" in
        :*) local number=${DISPLAY#:}; number=${number%%.*}
            [ -S "/tmp/.X11-unix/X$number" ] ;;
        *) return 0 ;;  # a remote display: let the program try it
    esac
}

if display_reachable; then
    tools/deps.sh build
    cmake --preset default >/dev/null
    cmake --build --preset default -j"$jobs" --target floater demo_frames >/dev/null
    cd build/demo
    exec ../floater
fi

echo "No X display is reachable (DISPLAY=${DISPLAY:-unset}); playing the figure on a virtual display for two seconds instead."
tools/deps.sh build test
cmake --preset default >/dev/null
cmake --build --preset default -j"$jobs" --target floater demo_frames floater_snapshot >/dev/null
build/tools/snapshot/floater_snapshot build/floater build/demo 2 build/floater-demo.png
