# The Wine settings of the test run, sourced by the Wine scripts: the prefix is $WINEPREFIX
# when set, else the one whose path is in $FLOATER_WINE_PREFIX_FILE (tools/wine-prefix.sh
# makes it); no debug output, and no Mono or Gecko installer dialogs in a fresh prefix.
if [ -z "${WINEPREFIX:-}" ] && [ -n "${FLOATER_WINE_PREFIX_FILE:-}" ]; then
    WINEPREFIX=$(cat "$FLOATER_WINE_PREFIX_FILE")
    export WINEPREFIX
fi
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
