#!/usr/bin/env bash
# package.sh [cmake options...]: builds the programs as a packager would (Release) in
# build/package (another folder with ZEMROD_PACKAGE_BUILD=...) and makes the Debian package
# zemrod_<version>_<arch>.deb there with CPack, its dependencies found by dpkg-shlibdeps.
# Prints the package's path on standard output; everything else goes to standard error.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
bash scripts/setup.sh scripts/packages-package.txt >&2
dir="${ZEMROD_PACKAGE_BUILD:-$root/build/package}"

cmake -S "$root" -B "$dir" -DCMAKE_BUILD_TYPE=Release -DZEMROD_TESTS=OFF -DZEMROD_BENCH=OFF \
    "$@" >/dev/null
cmake --build "$dir" -j "$(nproc)" >&2
rm -f "$dir"/zemrod_*.deb
(cd "$dir" && cpack -G DEB >&2)
shopt -s nullglob
debs=("$dir"/zemrod_*.deb)
if [ ${#debs[@]} -ne 1 ]; then
    echo "package: cpack made no zemrod_*.deb in $dir" >&2
    exit 1
fi
echo "${debs[0]}"
