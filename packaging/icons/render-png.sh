#!/usr/bin/env bash
# Renders the PNG sizes of the icon from its SVG. Run by hand after editing the SVG, then commit
# the PNGs: the build and the window use them as they are, so no SVG renderer is needed there.
# Needs rsvg-convert (Debian package librsvg2-bin).
set -euo pipefail
cd "$(dirname "$0")/hicolor"

id=org.varnock.Varnock
for size in 16 24 32 48 64 128 256; do
    mkdir -p "${size}x${size}/apps"
    rsvg-convert -w "$size" -h "$size" "scalable/apps/$id.svg" -o "${size}x${size}/apps/$id.png"
done
