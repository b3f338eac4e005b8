#!/usr/bin/env bash
# Runs every fuzz target for 30 seconds when clang-14 and its libFuzzer runtime are installed.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
if ! command -v clang++-14 >/dev/null 2>&1; then
    echo "fuzz: skipped (clang++-14 is not installed)"
    exit 0
fi
if ! ls /usr/lib/llvm-14/lib/clang/*/lib/linux/libclang_rt.fuzzer*.a >/dev/null 2>&1; then
    echo "fuzz: skipped (the libFuzzer runtime of libclang-rt-14-dev is not installed)"
    exit 0
fi
bash "$root/scripts/fuzz.sh" 30
