#!/usr/bin/env bash
# Installs what is missing, builds, and starts the figure on the bundled demo frames. Only the
# program's own packages and build: the tests are not configured in build-run/.
# Where there is no display, plays it on a virtual one and saves a screenshot instead (with the
# test build, whose harness starts the virtual display).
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
    echo "Building floater in build-run/ (the first build takes a little while)"
    cmake --preset run >/dev/null
    cmake --build --preset run -j"$jobs"
    cd build-run/demo
    echo "floater is running; stop it with your window manager's close (Alt+F4 on most) or Ctrl+C here."
    exec ../floater
fi

echo "No X display is reachable (DISPLAY=${DISPLAY:-unset}); playing the figure on a virtual display for two seconds instead."
tools/deps.sh build test
cmake --preset default >/dev/null
cmake --build --preset default -j"$jobs" --target floater demo_frames floater_snapshot >/dev/null
build/tools/snapshot/floater_snapshot build/floater build/demo 2 build/floater-demo.png
