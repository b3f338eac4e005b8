#!/usr/bin/env bash
# fuzz.sh [SECONDS]: builds the libFuzzer targets with clang-14 and runs each of them, side by
# side, for SECONDS (default 30) on its seed corpus (fuzz/corpus/<target>). Fails on any finding:
# a crash, a broken rule, a leak, a hang or a sanitizer report; the input is kept in
# <build>/artifacts/<target>/. The build folder is build/fuzz unless ZEMROD_FUZZ_BUILD names one.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seconds="${1:-30}"
dir="${ZEMROD_FUZZ_BUILD:-$root/build/fuzz}"
targets=(catalogue settings registry)

CC=clang-14 CXX=clang++-14 cmake -S "$root" -B "$dir" -DCMAKE_CXX_COMPILER=clang++-14 \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZEMROD_FUZZ=ON -DZEMROD_GUI=OFF -DZEMROD_TESTS=OFF \
    -DZEMROD_BENCH=OFF -DZEMROD_WERROR=ON >/dev/null
cmake --build "$dir" -j "$(nproc)" --target "${targets[@]/#/fuzz_}"

# Longest input per target: two class records and some; a settings file; a user.reg.
declare -A max_len=([catalogue]=65536 [settings]=8192 [registry]=16384)
# The settings target writes (and flushes) its file for every operation: memory-backed scratch
# space makes that cheap.
if [ -z "${TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ]; then
    export TMPDIR=/dev/shm
fi
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"

pids=()
for t in "${targets[@]}"; do
    mkdir -p "$dir/corpus/$t" "$dir/artifacts/$t"
    dict=()
    [ -f "$root/fuzz/dict/$t.dict" ] && dict=(-dict="$root/fuzz/dict/$t.dict")
    # New inputs go to the first folder (in the build tree); the seeds in the repository stay.
    "$dir/fuzz/fuzz_$t" "$dir/corpus/$t" "$root/fuzz/corpus/$t" "${dict[@]}" \
        -max_total_time="$seconds" -max_len="${max_len[$t]}" -timeout=10 -rss_limit_mb=2560 \
        -print_final_stats=1 -artifact_prefix="$dir/artifacts/$t/" >"$dir/fuzz_$t.log" 2>&1 &
    pids+=($!)
done

failed=0
for i in "${!targets[@]}"; do
    t="${targets[$i]}"
    if wait "${pids[$i]}"; then
        echo "fuzz_$t: no finding in ${seconds}s ($(grep -m1 -o 'stat::number_of_executed_units: [0-9]*' "$dir/fuzz_$t.log" | grep -o '[0-9]*$' || echo '?') runs)"
    else
        failed=1
        echo "fuzz_$t: FINDING (log: $dir/fuzz_$t.log, input in $dir/artifacts/$t/)" >&2
        tail -n 40 "$dir/fuzz_$t.log" >&2
    fi
done
exit "$failed"
