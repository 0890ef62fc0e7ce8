#!/usr/bin/env bash
# Runs clang-tidy with the repository's .clang-tidy on the program's Linux sources.
# Usage: tools/tidy.sh [build-dir]   (default build/, which must hold compile_commands.json)
# Any finding fails the run. The Windows sources are checked by the cross build's warnings.
# One file per clang-tidy: clang 14's analyzer, given several files in one process, loses
# track of va_start in all but the first and reports every va_arg after it as uninitialized.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
[ -f "$build/compile_commands.json" ] || { echo "no $build/compile_commands.json" >&2; exit 2; }
# Headers are checked only under this checkout's src/, wherever the checkout lies: generated
# headers in the build folder are not the program's.
root_pattern=$(printf '%s' "$PWD" | sed 's/[][\.^$*+?(){}|]/\\&/g')
git ls-files 'src/*.cpp' | grep -v '^src/platform/win32/' |
    xargs -P "$(nproc)" -n 1 clang-tidy-14 -p "$build" --quiet --header-filter="^$root_pattern/src/" \
        2>/dev/null
