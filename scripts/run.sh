#!/usr/bin/env bash
# Sets everything up, builds, and starts the editor. With nothing configured yet it first writes
# the demo catalogue into a folder of its own and a Zemrod.INI that points there; an existing
# configuration is never touched.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
bash scripts/setup.sh
# The program and its tool only: no tests or benchmarks, so nothing beyond packages.txt.
bash scripts/build.sh build/app -DZEMROD_TESTS=OFF -DZEMROD_BENCH=OFF

app="$root/build/app/app/zemrod"
ini="$(dirname "$app")/Zemrod.INI" # the program keeps its settings beside itself when it can
demo="$root/build/demo"
if [ ! -e "$ini" ]; then
    mkdir -p "$demo"
    build/app/tools/zemrod-classdat demo "$demo/CLASS.DAT"
    printf '[Setup]\r\nUseRegister=0\r\nClassFile=%s/\r\n' "$demo" >"$ini"
    echo "Configured the demo catalogue: $ini -> $demo/"
fi

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "Zemrod is a desktop program and needs a graphical session (no DISPLAY or" >&2
    echo "WAYLAND_DISPLAY is set). Run this command again from a desktop terminal." >&2
    exit 1
fi
exec "$app"
