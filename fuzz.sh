#!/usr/bin/env bash
# Fuzzes the BMP reader: ./fuzz.sh [seconds]  (default 60)
#
# Installs what is missing, builds the fuzz preset (clang, ASan, UBSan, libFuzzer), writes
# the reader's test fixtures as seeds and runs bmp_fuzzer for that long. Any crash, leak,
# hang of 2 s or allocation past 512 MB fails the run; the input is saved in
# build-fuzz/artifacts/. FUZZ_JOBS=n runs n fuzzing processes side by side.
set -euo pipefail
cd "$(dirname "$0")"
seconds=${1:-60}
jobs=${FUZZ_JOBS:-1}

tools/deps.sh build fuzz

echo "== fuzz build"
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j"$(nproc)" --target bmp_fuzzer bmp_fixture_dump

out=build-fuzz
fuzzer=$out/fuzz/bmp_fuzzer
seeds=$out/seeds
corpus=$out/corpus
artifacts=$out/artifacts
log=$out/fuzz.log
mkdir -p "$corpus" "$artifacts"
rm -rf "$seeds"
"$out/fuzz/support/bmp_fixture_dump" "$seeds"

options=(-dict=fuzz/bmp.dict -max_len=8192 -rss_limit_mb=512 -timeout=2
         -artifact_prefix="$artifacts/" -print_final_stats=1)

# The seeds whole first: a few are larger than -max_len, which would cut them short.
echo "== seeds"
"$fuzzer" "${options[@]}" "$seeds"/*.bmp >"$log" 2>&1 || { cat "$log"; exit 1; }

echo "== fuzzing for ${seconds} s"
fork=()
[ "$jobs" -gt 1 ] && fork=(-fork="$jobs")
status=0
"$fuzzer" "${options[@]}" "${fork[@]}" -max_total_time="$seconds" "$corpus" "$seeds" \
    >"$log" 2>&1 || status=$?
tail -n 20 "$log"
if [ "$status" -ne 0 ]; then
    echo "fuzz: failed (exit $status), see $log and $artifacts/" >&2
    exit "$status"
fi
# One process prints its final stats; several (-fork) only their running total.
runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
[ -n "$runs" ] || runs=$(sed -n 's/^#\([0-9]*\):.*/\1/p' "$log" | tail -n 1)
echo "fuzz: ${runs:-?} executions, no findings"
