#!/usr/bin/env bash
# Runs a Windows test program under Wine in the prefix of the test run: $WINEPREFIX when set,
# else the one whose path is in $FLOATER_WINE_PREFIX_FILE (tools/wine-prefix.sh makes it).
set -euo pipefail
. "$(dirname "$0")/wine-env.sh"
exec wine "$@"
