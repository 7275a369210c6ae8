#!/bin/bash
# The star catalogue (data/kat1.dat, kat2.dat, ic.dat) is rebuilt byte for
# byte by tools/stars. Skipped when the sources are not installed:
# stellarium-data (Debian) and d3-celestial (npm, looked for under
# ./node_modules, /tmp/node_modules or $D3_CELESTIAL_STARS).
set -euo pipefail
stellarium=/usr/share/stellarium/stars/default
d3="${D3_CELESTIAL_STARS:-}"
for base in "$PWD" /tmp; do
  [ -n "$d3" ] && break
  candidate="$base/node_modules/d3-celestial/data/stars.14.json"
  [ -f "$candidate" ] && d3="$candidate"
done
if [ ! -f "$stellarium/stars_3_1v0_4.cat" ] || [ -z "$d3" ] || [ ! -f "$d3" ]; then
  echo "skipped star catalogue: stellarium-data or d3-celestial's stars.14.json missing"
  exit 77
fi
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
/usr/bin/python3 tools/stars/build_star_catalogue.py --stellarium "$stellarium" \
  --hipparcos "$d3" --out "$tmp" > "$tmp/log.txt"
for f in kat1.dat kat2.dat ic.dat; do
  cmp "$tmp/$f" "data/$f"
done
echo "kat1.dat, kat2.dat, ic.dat reproduced"
