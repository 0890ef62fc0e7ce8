#!/usr/bin/env bash
# Runs a Windows test program under Wine in the prefix of the test run: $WINEPREFIX when set,
# else the one whose path is in $FLOATER_WINE_PREFIX_FILE (tools/wine-prefix.sh makes it).
set -euo pipefail
if [ -z "${WINEPREFIX:-}" ] && [ -n "${FLOATER_WINE_PREFIX_FILE:-}" ]; then
    WINEPREFIX=$(cat "$FLOATER_WINE_PREFIX_FILE")
    export WINEPREFIX
fi
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
exec wine "$@"
