#!/usr/bin/env bash
# The Wine prefix one test run shares: made once in a temporary folder, removed at the end.
#   tools/wine-prefix.sh make FILE     makes a fresh prefix and writes its path into FILE
#   tools/wine-prefix.sh remove FILE   stops its wineserver and removes it and FILE
# With FLOATER_WINE_PREFIX set (test.sh sets it for both of its Wine suites), that prefix
# is used and left for its maker to remove.
set -euo pipefail
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="  # no Mono or Gecko installer dialogs

case "${1:-}" in
    make)
        if [ -n "${FLOATER_WINE_PREFIX:-}" ]; then
            echo "$FLOATER_WINE_PREFIX" >"$2"
            exit 0
        fi
        prefix=$(mktemp -d "${TMPDIR:-/tmp}/floater-wine.XXXXXX")
        echo "$prefix" >"$2"
        # No display: wineboot then shows no window of its own. Its output is shown only when
        # it fails; a failed first try is told, and tried once more in a fresh prefix (one
        # such failure was seen, with its cause unknown).
        log=$(mktemp)
        for try in 1 2; do
            if WINEPREFIX="$prefix" DISPLAY= wineboot --init >"$log" 2>&1 &&
                WINEPREFIX="$prefix" wineserver --wait >>"$log" 2>&1; then
                rm -f "$log"
                exit 0
            fi
            echo "wine-prefix.sh: Wine could not make the prefix $prefix (try $try of 2):" >&2
            cat "$log" >&2
            WINEPREFIX="$prefix" wineserver --kill 2>/dev/null || true
            rm -rf -- "$prefix"
            mkdir -m 0700 "$prefix"
        done
        rm -f "$log"
        exit 1
        ;;
    remove)
        [ -s "$2" ] || exit 0
        prefix=$(cat "$2")
        rm -f "$2"
        [ "$prefix" = "${FLOATER_WINE_PREFIX:-}" ] && exit 0
        case "$prefix" in */floater-wine.*) ;; *) echo "not a test prefix: $prefix" >&2; exit 1 ;; esac
        WINEPREFIX="$prefix" wineserver --kill 2>/dev/null || true
        rm -rf -- "$prefix"
        ;;
    *)
        echo "usage: $0 make|remove FILE" >&2
        exit 2
        ;;
esac
