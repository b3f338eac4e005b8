#!/usr/bin/env bash
# Cross-builds the core for Windows in build/win (mingw-w64) and runs every Windows test program
# under Wine, in a fresh Wine prefix of its own that is removed afterwards.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
bash scripts/setup.sh scripts/packages-test.txt

wine=""
for candidate in /usr/lib/wine/wine64 "$(command -v wine64 || true)"; do
    if [ -n "$candidate" ] && [ -x "$candidate" ]; then
        wine="$candidate"
        break
    fi
done
if [ -z "$wine" ]; then
    echo "windows-test: wine64 not found (Debian package wine64)" >&2
    exit 1
fi
wineserver="$(dirname "$wine")/wineserver"
[ -x "$wineserver" ] || wineserver="$(command -v wineserver || true)"
if [ -z "$wineserver" ] || [ ! -x "$wineserver" ]; then
    echo "windows-test: wineserver not found (Debian package wine64)" >&2
    exit 1
fi

echo "-- cross build (build/win)"
bash scripts/build.sh build/win -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
    -DZEMROD_GUI=OFF -DZEMROD_BENCH=OFF

# Everything Wine makes stays in this folder: the prefix, and a home of its own, so that the new
# prefix links none of the user's folders.
scratch="$(mktemp -d "${TMPDIR:-/tmp}/zemrod-wine.XXXXXX")"
export WINEPREFIX="$scratch/prefix"
export HOME="$scratch/home" XDG_CONFIG_HOME="$scratch/home/.config"
export WINEDEBUG=-all
# No Mono or Gecko install prompts, and no display.
export WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY WAYLAND_DISPLAY
mkdir -p "$HOME"
cleanup() {
    "$wineserver" -k >/dev/null 2>&1 || true
    rm -rf "$scratch"
}
trap cleanup EXIT

echo "-- Wine prefix in $WINEPREFIX"
"$wine" wineboot --init >"$scratch/wineboot.log" 2>&1 || {
    cat "$scratch/wineboot.log" >&2
    exit 1
}
"$wineserver" -w

echo "-- Windows tests under Wine"
(cd build/win && ctest --output-on-failure -j "$(nproc)")
