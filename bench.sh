#!/usr/bin/env bash
# Installs what is missing, builds the benchmarks (build-bench/) and prints one Markdown table:
# decoding a frame (ours, stb_image, SDL2, the floor), one tick against Xvfb, and the whole
# program playing the demo for 20 s; then loading the corner of a 100 MB picture, and
# floater-frames' time and peak memory on large animations (20 and 100 frames side by side)
# and on small files that claim huge canvases. Progress goes to stderr. Arguments go to
# floater_bench, e.g. --play-seconds=60 or --benchmark_filter=tick.
set -euo pipefail
cd "$(dirname "$0")"

tools/deps.sh build bench test
cmake --preset bench >/dev/null
cmake --build --preset bench -j"$(nproc)" --target floater_bench floater_frames_bench >/dev/null

cpu=$(lscpu | sed -n 's/^Model name: *//p' | head -n1)
echo "floater benchmarks, $(date -u '+%Y-%m-%d %H:%M UTC'): $cpu, $(nproc) CPUs, Linux $(uname -r)"
echo
build-bench/floater_bench "$@"
echo
build-bench/floater_large_corner
echo
build-bench/floater_frames_bench
