#!/usr/bin/env bash
# Sets everything up and runs the program's main job on the built-in demo data.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
bash scripts/setup.sh
bash scripts/build.sh build/normal
tool=build/normal/tools/zemrod-classdat
demo="$root/build/demo"
mkdir -p "$demo"
"$tool" demo "$demo/CLASS.DAT"
"$tool" check "$demo/CLASS.DAT"
"$tool" dump "$demo/CLASS.DAT"
