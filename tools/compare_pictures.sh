#!/bin/sh
# Usage: tools/compare_pictures.sh BUILD_BEFORE BUILD_AFTER
#
# Pixel identity of two builds: renders the gallery (vespera-gallery: PNG
# and state JSON per scene) and the redraw benchmark's scenes
# (vespera-bench-scenes: PPM per scene) with each build and compares every
# file byte for byte; then the scenes' sweep (vespera-bench-scenes --sweep:
# every scene at 12 other times, places and directions, a digest of the
# pixels per picture) line by line. Either build may lack the benchmark scene writer
# (a build without -DVESPERA_BENCH=ON); that half is then skipped and said
# so. PNG files that differ in their bytes are compared by their pixels
# (ImageMagick's compare), since the compression level changes the bytes.
# Every picture that differs is reported with the number of pixels that
# differ and the largest distance a drawn point moved
# (vespera-picture-difference of BUILD_AFTER; PNG files are read through
# ImageMagick's convert); for the sweep, whose pictures are kept as digests
# only, both builds write the differing ones again to measure them.
# Exit 0 when everything that could be compared is identical.
# The builds must already hold the programs (cmake --build B --target
# vespera-gallery vespera-bench-scenes vespera-picture-difference).
set -u
A=$1
B=$2
OUT=$(mktemp -d)
trap 'rm -rf "$OUT"' EXIT
fail=0

DIFF_TOOL="$B/bench/vespera-picture-difference"
# how_far A B: "N pixels differ, largest move D px" for two pictures.
how_far() {
  [ -x "$DIFF_TOOL" ] || { echo "(vespera-picture-difference missing)"; return; }
  case "$1" in
    *.png)
      if command -v convert >/dev/null; then
        convert "$1" "$OUT/how_far_a.ppm" && convert "$2" "$OUT/how_far_b.ppm" &&
          "$DIFF_TOOL" "$OUT/how_far_a.ppm" "$OUT/how_far_b.ppm"
      else echo "(convert missing)"; fi ;;
    *.ppm) "$DIFF_TOOL" "$1" "$2" ;;
    *) echo "(not a picture)" ;;
  esac
}

compare_dirs() {  # what dirA dirB
  n=0
  for f in "$2"/*; do
    name=$(basename "$f")
    n=$((n + 1))
    if [ ! -f "$3/$name" ]; then echo "MISSING in $B: $1 $name"; fail=1
    elif ! cmp -s "$f" "$3/$name"; then
      # PNG files written at another compression level differ in their
      # bytes only: compare their pixels (ImageMagick) before calling them
      # different.
      case "$name" in
        *.png)
          if command -v compare >/dev/null &&
             [ "$(compare -metric AE "$f" "$3/$name" null: 2>&1)" = "0" ]; then :
          else echo "DIFFERS: $1 $name: $(how_far "$f" "$3/$name")"; fail=1; fi ;;
        *) echo "DIFFERS: $1 $name: $(how_far "$f" "$3/$name")"; fail=1 ;;
      esac
    fi
  done
  for f in "$3"/*; do
    [ -f "$2/$(basename "$f")" ] || { echo "MISSING in $A: $1 $(basename "$f")"; fail=1; }
  done
  echo "$1: $n files compared"
}

for side in a b; do
  if [ $side = a ]; then dir=$A; else dir=$B; fi
  mkdir -p "$OUT/gallery_$side" "$OUT/scenes_$side"
  "$dir/tools/gallery/vespera-gallery" "$OUT/gallery_$side" >/dev/null || { echo "gallery failed in $dir"; fail=1; }
  if [ -x "$dir/bench/vespera-bench-scenes" ]; then
    "$dir/bench/vespera-bench-scenes" "$OUT/scenes_$side" || { echo "scene writer failed in $dir"; fail=1; }
    "$dir/bench/vespera-bench-scenes" --sweep "$OUT/sweep_$side.txt" || { echo "scene sweep failed in $dir"; fail=1; }
  fi
done
compare_dirs gallery "$OUT/gallery_a" "$OUT/gallery_b"
if [ -n "$(ls "$OUT/scenes_a")" ] && [ -n "$(ls "$OUT/scenes_b")" ]; then
  compare_dirs "benchmark scenes" "$OUT/scenes_a" "$OUT/scenes_b"
else
  echo "benchmark scenes: SKIPPED (vespera-bench-scenes missing in a build)"
fi
if [ -s "$OUT/sweep_a.txt" ] && [ -s "$OUT/sweep_b.txt" ]; then
  if cmp -s "$OUT/sweep_a.txt" "$OUT/sweep_b.txt"; then
    echo "scene sweep: $(wc -l < "$OUT/sweep_a.txt") pictures compared"
  else
    echo "scene sweep: DIFFERS in"
    differing=$(diff "$OUT/sweep_a.txt" "$OUT/sweep_b.txt" | sed -n 's/^> \([^ ]*\).*/\1/p')
    # The sweep's pictures again, from both builds, to measure the ones
    # that differ (the rest are removed at once: they fill gigabytes).
    mkdir -p "$OUT/sweep_pictures_a" "$OUT/sweep_pictures_b"
    "$A/bench/vespera-bench-scenes" --sweep "$OUT/sweep_again_a.txt" "$OUT/sweep_pictures_a" >/dev/null 2>&1
    "$B/bench/vespera-bench-scenes" --sweep "$OUT/sweep_again_b.txt" "$OUT/sweep_pictures_b" >/dev/null 2>&1
    for name in $differing; do
      echo "  $name: $(how_far "$OUT/sweep_pictures_a/$name.ppm" "$OUT/sweep_pictures_b/$name.ppm")"
    done
    rm -rf "$OUT/sweep_pictures_a" "$OUT/sweep_pictures_b"
    fail=1
  fi
else
  echo "scene sweep: SKIPPED (vespera-bench-scenes missing in a build)"
fi
[ $fail = 0 ] && echo "identical"
exit $fail
