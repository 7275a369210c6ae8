#!/bin/bash
# Usage: tools/measure_frame_rate.sh BUILD [WIDTHxHEIGHT] [SECONDS] [SCALE]
#
# The window program's own frame statistics (VESPERA_FRAME_STATS=1) while
# its animation (key M) runs for SECONDS (default 10) on an Xvfb screen of
# WIDTHxHEIGHT (default 3840x2160) at --scale SCALE (default 1). Prints the
# program's line: frames, seconds, frames per second and the time the
# backend took to show one frame. Needs Xvfb and xdotool.
set -u
BUILD="$(cd "$1" && pwd)"
SIZE="${2:-3840x2160}"
SECONDS_RUN="${3:-10}"
SCALE="${4:-1}"
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"; [ -n "${XPID:-}" ] && kill "$XPID" 2>/dev/null' EXIT
. "$ROOT/tests/xvfb_start.sh"
export XDG_CONFIG_HOME="$WORK/config" XDG_DATA_HOME="$WORK/data"
start_xvfb "$WORK" "$SIZE"
(cd "$WORK" && VESPERA_FRAME_STATS=1 exec "$BUILD/vespera" --data "$ROOT" --scale "$SCALE") 2>"$WORK/stats" &
pid=$!
win=""
for _ in $(seq 300); do
  win=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | head -1)
  [ -n "$win" ] && break
  sleep 0.1
done
[ -n "$win" ] || { echo "no window"; kill "$pid"; exit 1; }
sleep 1
xdotool windowfocus "$win" 2>/dev/null || true
xdotool key --window "$win" m
sleep "$SECONDS_RUN"
xdotool key --window "$win" m
sleep 0.5
xdotool key --window "$win" Escape
wait "$pid"
grep "animation" "$WORK/stats" || cat "$WORK/stats"
