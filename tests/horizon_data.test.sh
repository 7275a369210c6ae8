#!/bin/bash
# The glyph strip and the horizon panorama are rebuilt byte for byte by
# their tools. Skipped when the Debian packages holding the sources
# (console-setup-linux, stellarium-data) are not installed: the test then
# ends with 77 once the part that could run has passed.
set -euo pipefail
skipped=0
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
font=/usr/share/consolefonts/Greek-Terminus14.psf.gz
landscape=/usr/share/stellarium/landscapes/grossmugl
if [ -f "$font" ]; then
  /usr/bin/python3 tools/glyphs/make_glyph_strip.py "$font" "$tmp/grabc.bmp"
  cmp "$tmp/grabc.bmp" data/grabc.bmp
  echo "grabc.bmp reproduced"
else
  echo "skipped grabc.bmp: $font missing"
  skipped=1
fi
if [ -d "$landscape" ]; then
  /usr/bin/python3 tools/horizon/make_horizon_panorama.py "$landscape" "$tmp/horizon.bmp"
  cmp "$tmp/horizon.bmp" data/horizon.bmp
  echo "horizon.bmp reproduced"
else
  echo "skipped horizon.bmp: $landscape missing"
  skipped=1
fi
[ "$skipped" = 0 ] || exit 77
