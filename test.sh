#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test.
set -euo pipefail
cd "$(dirname "$0")"
jobs=$(nproc)
ctest_jobs=$((jobs + 2))  # X tests mostly wait for their own servers

tools/deps.sh build test

echo "== build"
cmake --preset default >/dev/null
cmake --build --preset default -j"$jobs"

echo "== tests"
ctest --preset default -j"$ctest_jobs"
