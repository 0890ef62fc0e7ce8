#!/usr/bin/env bash
# Fuzzes the BMP reader and floater-frames' readers: ./fuzz.sh [seconds]  (default 60, each)
#
# Installs what is missing, builds the fuzz preset (clang, ASan, UBSan, libFuzzer), writes
# each target's seeds (the BMP reader's test fixtures; the kinds of input the floater-frames
# tests write) and runs bmp_fuzzer, then frames_fuzzer, for that long each. Any crash or leak
# fails the run, as does a hang of 2 s or an allocation past 512 MB for the BMP reader, and a
# hang of 10 s or 256 MB resident for floater-frames (its bound for any input of up to 1 MB,
# so a decompression bomb fails it; ASan's quarantine is kept small so that memory already
# freed does not count). The input is saved in build-fuzz/artifacts/. FUZZ_JOBS=n runs n
# fuzzing processes side by side.
set -euo pipefail
cd "$(dirname "$0")"
seconds=${1:-60}
jobs=${FUZZ_JOBS:-1}

tools/deps.sh build fuzz

echo "== fuzz build"
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j"$(nproc)" \
    --target bmp_fuzzer bmp_fixture_dump frames_fuzzer frames_seed_dump

out=build-fuzz
artifacts=$out/artifacts
mkdir -p "$artifacts"

# fuzz NAME SEED_COMMAND OPTIONS...: seeds written by SEED_COMMAND DIR, then NAME's run.
fuzz() {
    local name=$1 dump=$2
    shift 2
    local fuzzer=$out/fuzz/${name}_fuzzer seeds=$out/seeds/$name corpus=$out/corpus/$name
    local log=$out/fuzz-$name.log
    local options=("$@" -artifact_prefix="$artifacts/$name-" -print_final_stats=1)
    mkdir -p "$corpus"
    rm -rf "$seeds"
    "$dump" "$seeds"

    # The seeds whole first: a few are larger than -max_len, which would cut them short.
    echo "== $name: seeds"
    "$fuzzer" "${options[@]}" "$seeds"/* >"$log" 2>&1 || { cat "$log"; return 1; }

    echo "== $name: fuzzing for ${seconds} s"
    local fork=() status=0
    [ "$jobs" -gt 1 ] && fork=(-fork="$jobs")
    "$fuzzer" "${options[@]}" "${fork[@]}" -max_total_time="$seconds" "$corpus" "$seeds" \
        >"$log" 2>&1 || status=$?
    tail -n 20 "$log"
    if [ "$status" -ne 0 ]; then
        echo "fuzz: $name failed (exit $status), see $log and $artifacts/" >&2
        return "$status"
    fi
    # One process prints its final stats; several (-fork) only their running total.
    local runs
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
    [ -n "$runs" ] || runs=$(sed -n 's/^#\([0-9]*\):.*/\1/p' "$log" | tail -n 1)
    echo "fuzz: $name: ${runs:-?} executions, no findings"
}

fuzz bmp "$out/fuzz/support/bmp_fixture_dump" \
    -dict=fuzz/bmp.dict -max_len=8192 -rss_limit_mb=512 -timeout=2
ASAN_OPTIONS=${ASAN_OPTIONS:-quarantine_size_mb=16} fuzz frames "$out/fuzz/frames_seed_dump" \
    -max_len=65536 -rss_limit_mb=256 -malloc_limit_mb=256 -timeout=10
