#!/usr/bin/env bash
# The window starts without Qt SVG: its art is baked when it is built
# (ui/art/bake_art.cpp). Fails when the program needs the library after all.
# Usage: check_no_qt_svg.sh <program>
set -euo pipefail
program=${1:?usage: check_no_qt_svg.sh <program>}
if readelf -d "$program" | grep -q 'NEEDED.*libQt6Svg'; then
  echo "$program needs Qt SVG at start-up"
  exit 1
fi
echo "$program needs no Qt SVG"
