#!/usr/bin/env bash
# Sets everything up and runs every test CI runs: format check, normal build, sanitizer build.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
bash scripts/setup.sh scripts/packages-test.txt

echo "== format check"
# The repository's own sources; without git (an unpacked archive) every source outside build/.
if ! mapfile -t sources < <(git ls-files '*.cpp' '*.h' 2>/dev/null) || [ ${#sources[@]} -eq 0 ]; then
    mapfile -t sources < <(find . -path './build*' -prune -o \( -name '*.cpp' -o -name '*.h' \) -print)
fi
if [ ${#sources[@]} -eq 0 ]; then
    echo "format check: no sources found" >&2
    exit 1
fi
clang-format --dry-run --Werror "${sources[@]}"

export QT_QPA_PLATFORM=offscreen
# A fixed locale for every test program (the GUI suites pin an English number format as well).
export LC_ALL=C.UTF-8 LANG=C.UTF-8
export LSAN_OPTIONS="suppressions=$root/scripts/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

echo "== normal build"
bash scripts/build.sh build/normal
(cd build/normal && ctest --output-on-failure -j "$(nproc)")

echo "== AddressSanitizer + UndefinedBehaviorSanitizer build"
bash scripts/build.sh build/asan -DZEMROD_SANITIZE=ON -DZEMROD_BENCH=OFF
(cd build/asan && ctest --output-on-failure -j "$(nproc)")

for extra in scripts/test.d/*.sh; do
    [ -e "$extra" ] || continue
    echo "== $(basename "$extra" .sh)"
    bash "$extra"
done
echo "== all tests passed"
