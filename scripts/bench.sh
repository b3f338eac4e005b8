#!/usr/bin/env bash
# bench.sh [benchmark options...]: builds build/normal and runs zemrod-bench; options go to it
# (for example --benchmark_filter=parse or --benchmark_repetitions=3).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
bash scripts/setup.sh scripts/packages-test.txt
bash scripts/build.sh build/normal
exec build/normal/bench/zemrod-bench "$@"
