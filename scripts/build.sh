#!/usr/bin/env bash
# build.sh <build-dir> [cmake options...]: configures (once) and builds, with warnings as errors.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
dir="$1"; shift
cmake -S "$root" -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZEMROD_WERROR=ON "$@" >/dev/null
cmake --build "$dir" -j "$(nproc)"
