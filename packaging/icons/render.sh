#!/usr/bin/env bash
# render.sh: draws the PNG sizes of the icon again from scalable/org.zemrod.Zemrod.svg, after a
# change to the drawing. Not part of the build (the PNGs are kept in the repository); needs
# rsvg-convert (Debian package librsvg2-bin).
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"
for size in 16 22 24 32 48 64 128 256; do
    mkdir -p "${size}x${size}"
    rsvg-convert -w "$size" -h "$size" scalable/org.zemrod.Zemrod.svg \
        -o "${size}x${size}/org.zemrod.Zemrod.png"
done
