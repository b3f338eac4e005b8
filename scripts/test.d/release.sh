#!/usr/bin/env bash
# The build a packager runs: Release, as scripts/package.sh makes it (here with warnings as errors
# and with the tests, which run at -O3 too), its install laid out in a scratch folder and checked
# (desktop entry, AppStream metadata, man pages, the installed programs), and the Debian package
# made from it.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
dir="$root/build/release"
version="$(sed -n 's/^project(Zemrod VERSION \([0-9.]*\) .*/\1/p' "$root/CMakeLists.txt")"
[ -n "$version" ] || { echo "release: no version in CMakeLists.txt" >&2; exit 1; }

deb="$(ZEMROD_PACKAGE_BUILD="$dir" bash "$root/scripts/package.sh" -DZEMROD_WERROR=ON \
    -DZEMROD_TESTS=ON)"
if ! (cd "$dir" && ctest --output-on-failure -j "$(nproc)" >"$dir/ctest.log"); then
    tail -n 60 "$dir/ctest.log" >&2
    echo "release: the tests fail in the Release build ($dir/ctest.log)" >&2
    exit 1
fi

stage="$dir/stage"
rm -rf "$stage"
DESTDIR="$stage" cmake --install "$dir" --prefix /usr >/dev/null
usr="$stage/usr"
id=org.zemrod.Zemrod
expected=(
    bin/zemrod bin/zemrod-classdat
    share/applications/$id.desktop share/metainfo/$id.metainfo.xml
    share/icons/hicolor/scalable/apps/$id.svg
    share/man/man1/zemrod.1.gz share/man/man1/zemrod-classdat.1.gz
    share/doc/zemrod/README.md share/doc/zemrod/LICENSE
)
for icon in "$root"/packaging/icons/*/$id.*; do
    expected+=("share/icons/hicolor/$(basename "$(dirname "$icon")")/apps/$(basename "$icon")")
done
missing=0
for f in "${expected[@]}"; do
    [ -f "$usr/$f" ] || { echo "release: the install lacks /usr/$f" >&2; missing=1; }
done
[ "$missing" -eq 0 ]

desktop-file-validate "$usr/share/applications/$id.desktop"
appstreamcli validate --no-net "$usr/share/metainfo/$id.metainfo.xml" >/dev/null
for page in zemrod zemrod-classdat; do
    # groff names every fault of the page on standard error.
    warnings="$(zcat "$usr/share/man/man1/$page.1.gz" | groff -Tutf8 -man -ww -z 2>&1)"
    [ -z "$warnings" ] || { echo "release: man page $page.1: $warnings" >&2; exit 1; }
done

# The installed programs, without a display and with a home of their own.
scratch="$(mktemp -d "${TMPDIR:-/tmp}/zemrod-release.XXXXXX")"
trap 'rm -rf "$scratch"' EXIT
run() { env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM HOME="$scratch/home" XDG_CONFIG_HOME="$scratch/config" "$@"; }
[ "$(run "$usr/bin/zemrod" --version)" = "Zemrod $version" ]
[ "$(run "$usr/bin/zemrod-classdat" --version)" = "zemrod-classdat $version" ]
run "$usr/bin/zemrod-classdat" demo "$scratch/CLASS.DAT" >/dev/null
run "$usr/bin/zemrod-classdat" check "$scratch/CLASS.DAT" >/dev/null

# The package: its name, the fields a user sees, and dependencies found by dpkg-shlibdeps.
arch="$(dpkg --print-architecture)"
[ "$(basename "$deb")" = "zemrod_${version}_${arch}.deb" ] ||
    { echo "release: package named $(basename "$deb")" >&2; exit 1; }
for field in Maintainer Description Depends; do
    [ -n "$(dpkg-deb -f "$deb" "$field")" ] || { echo "release: the package has no $field" >&2; exit 1; }
done
grep -q 'libqt6widgets6' <<<"$(dpkg-deb -f "$deb" Depends)" ||
    { echo "release: the package does not depend on Qt's widgets library" >&2; exit 1; }
contents="$(dpkg-deb -c "$deb")"
grep -q "\./usr/bin/zemrod-classdat$" <<<"$contents" ||
    { echo "release: the package lacks /usr/bin/zemrod-classdat" >&2; exit 1; }
echo "release: $(basename "$deb") and the install checked"
