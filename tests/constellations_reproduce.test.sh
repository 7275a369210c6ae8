#!/bin/bash
# suhv.dat, hranice.dat, const.txt and mw.dat are rebuilt byte for byte by
# their tools. Skipped when the sources are not installed: Debian's
# stellarium-data and the npm package d3-celestial 0.7.35 (cd /tmp && npm
# install d3-celestial@0.7.35; another copy may be named by
# D3_CELESTIAL_DATA). A part that cannot run makes the test end with 77
# (skipped) once the other part has passed.
set -euo pipefail
skipped=0
spans=/usr/share/stellarium/data/constellations_spans.dat
celestial=${D3_CELESTIAL_DATA:-/tmp/node_modules/d3-celestial/data}
if [ ! -f "$celestial/mw.json" ] && [ -f node_modules/d3-celestial/data/mw.json ]; then
  celestial=node_modules/d3-celestial/data
fi
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
if [ -f "$celestial/constellations.lines.json" ] && [ -f "$spans" ]; then
  /usr/bin/python3 tools/constellations/build_constellations.py --celestial "$celestial" --out "$tmp" >/dev/null
  for f in suhv.dat hranice.dat const.txt; do
    cmp "$tmp/$f" "data/$f"
    echo "$f reproduced"
  done
else
  echo "skipped suhv.dat, hranice.dat, const.txt: $spans or $celestial missing"
  skipped=1
fi
if [ -f "$celestial/mw.json" ]; then
  /usr/bin/python3 tools/milkyway/build_milky_way.py --celestial "$celestial" --out "$tmp" >/dev/null
  cmp "$tmp/mw.dat" data/mw.dat
  echo "mw.dat reproduced"
else
  echo "skipped mw.dat: $celestial/mw.json missing"
  skipped=1
fi
[ "$skipped" = 0 ] || exit 77
