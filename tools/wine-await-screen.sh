#!/usr/bin/env bash
# Starts Wine's server and desktop process for the test run's prefix on $DISPLAY and waits
# until Wine gives the X screen's size as the size of its screen. A program that starts
# together with them may come before the desktop process has read the X screen, and then sees
# Wine's default screen of 1024 x 768. The wineserver is started persistent, so the program
# that follows finds it and the desktop as they are; whoever started the test case stops it
# (wineserver -k).
#   tools/wine-await-screen.sh [SECONDS]   gives up after SECONDS (60 when not given)
# The prefix is $WINEPREFIX when set, else the one named in $FLOATER_WINE_PREFIX_FILE.
set -euo pipefail
. "$(dirname "$0")/wine-env.sh"

screen=$(xdpyinfo | awk '/dimensions:/ && !done { print $2; done = 1 }')  # e.g. 800x600
[ -n "$screen" ] || { echo "no X screen on DISPLAY=$DISPLAY" >&2; exit 1; }

# Wine's size of its screen, e.g. 800x600 (wmic writes UTF-16 with CR LF).
wine_screen() {
    wine wmic path Win32_VideoController get CurrentHorizontalResolution,CurrentVerticalResolution \
        2>/dev/null | tr -d '\0\r' | awk 'NR == 2 { print $1 "x" $2 }'
}

wineserver -p 2>/dev/null || true  # already running: Wine is there
deadline=$((SECONDS + ${1:-60}))
while :; do
    seen=$(wine_screen || true)
    [ "$seen" = "$screen" ] && exit 0
    if [ "$SECONDS" -ge "$deadline" ]; then
        echo "Wine gives its screen as ${seen:-nothing}, the X screen is $screen" >&2
        exit 1
    fi
    sleep 0.1
done
