#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: normal build, the Windows build and
# its tests under Wine, a minute of fuzzing, sanitized build (last, so the run ends with the
# test runner's summary).
set -euo pipefail
cd "$(dirname "$0")"
jobs=$(nproc)
ctest_jobs=$((jobs + 2))  # X tests mostly wait for their own servers

tools/deps.sh build test windows

echo "== layout (every C and C++ source against .clang-format)"
git ls-files '*.c' '*.cpp' '*.h' | xargs clang-format-14 --dry-run --Werror

echo "== build"
cmake --preset default >/dev/null
cmake --build --preset default -j"$jobs"

echo "== clang-tidy (the program's Linux sources)"
tools/tidy.sh build

echo "== program build without GoogleTest (as on a machine with only the program's packages)"
cmake -S . -B build-nogtest -DCMAKE_BUILD_TYPE=Release -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON \
    -DFLOATER_WERROR=ON >/dev/null
grep -q '^FLOATER_TESTS:BOOL=OFF' build-nogtest/CMakeCache.txt
cmake --build build-nogtest -j"$jobs" >/dev/null
tools/check-install.sh build-nogtest

echo "== windows build (mingw-w64: build-windows/floater.exe, its unit tests and the zip)"
cmake --preset windows >/dev/null
cmake --build --preset windows -j"$jobs"
cmake --build --preset windows --target package  # the tests unpack it and play its floater.exe

# One Wine prefix for both Wine suites of this run, made once: Wine's first start is slow.
wine_prefix_file=$(mktemp)
trap 'FLOATER_WINE_PREFIX= tools/wine-prefix.sh remove "$wine_prefix_file"' EXIT
tools/wine-prefix.sh make "$wine_prefix_file"
FLOATER_WINE_PREFIX=$(cat "$wine_prefix_file")
export FLOATER_WINE_PREFIX

echo "== windows unit tests (under Wine)"
ctest --preset windows -j"$ctest_jobs"

echo "== tests (floater.exe's under Wine among them)"
ctest --preset default -j"$ctest_jobs"

echo "== fuzz"
./fuzz.sh 60

echo "== asan build (AddressSanitizer, UndefinedBehaviorSanitizer)"
cmake --preset asan >/dev/null
cmake --build --preset asan -j"$jobs"

echo "== asan tests"
ctest --preset asan -j"$ctest_jobs"
