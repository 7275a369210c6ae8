#!/bin/bash
# The real program under Xvfb, started in a folder without data/: it must
# open its window, draw, and end with status 0 on Escape and on a click in
# the close box (top-right corner).
set -u
BUILD="$(cd "$1" && pwd)"
EXE="$BUILD/vespera"
if ! command -v Xvfb >/dev/null || ! command -v xdotool >/dev/null; then
  echo "skipped: Xvfb or xdotool missing"; exit 77
fi
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"; [ -n "${XPID:-}" ] && kill "$XPID" 2>/dev/null' EXIT
. "$(dirname "$0")/xvfb_start.sh"
# Settings the program writes stay in the test's own folder.
export XDG_CONFIG_HOME="$WORK/config"
start_xvfb "$WORK" 1280x800

# run_case NAME ACTION: starts the program, waits for its window, does ACTION.
run_case() {
  local name="$1" action="$2"
  (cd "$WORK" && exec "$EXE") &
  local pid=$!
  local win=""
  # Up to 30 s: a loaded CI machine starts slowly. SDL also makes unmapped
  # helper windows; the visible one takes the input.
  for _ in $(seq 300); do
    win=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | head -1)
    [ -n "$win" ] && break
    if ! kill -0 "$pid" 2>/dev/null; then
      wait "$pid"
      echo "FAIL $name: ended with status $? before showing a window"
      return 1
    fi
    sleep 0.1
  done
  if [ -z "$win" ]; then echo "FAIL $name: no window"; kill "$pid"; return 1; fi
  sleep 0.5
  if command -v import >/dev/null; then
    import -display "$DISP" -window root "$WORK/$name.png" 2>/dev/null || true
  fi
  xdotool windowactivate --sync "$win" 2>/dev/null || xdotool windowfocus "$win" 2>/dev/null || true
  case "$action" in
    escape) xdotool key --window "$win" Escape ;;
    closebox) xdotool mousemove 1275 5 click 1 ;;
  esac
  local status=""
  for _ in $(seq 50); do
    if ! kill -0 "$pid" 2>/dev/null; then wait "$pid"; status=$?; break; fi
    sleep 0.1
  done
  if [ -z "$status" ]; then echo "FAIL $name: still running"; kill "$pid"; return 1; fi
  if [ "$status" != 0 ]; then echo "FAIL $name: exit status $status"; return 1; fi
  echo "ok $name"
}

rc=0
# With no display to reach the program says so and ends with status 1
# instead of running on in an invisible window.
(cd "$WORK" && DISPLAY=":4321" timeout 20 "$EXE" >/dev/null 2>&1)
st=$?
if [ "$st" = 1 ]; then echo "ok no display"; else echo "FAIL no display: status $st"; rc=1; fi
# With neither DISPLAY nor WAYLAND_DISPLAY set: one line that names both,
# and nothing from the video drivers.
(cd "$WORK" && env -u DISPLAY -u WAYLAND_DISPLAY timeout 20 "$EXE" >/dev/null 2>"$WORK/nodisplay.txt")
st=$?
if [ "$st" = 1 ] && grep -q 'cannot open a window: no display.*DISPLAY.*WAYLAND_DISPLAY' "$WORK/nodisplay.txt" &&
   ! grep -qv '^vespera: ' "$WORK/nodisplay.txt"; then
  echo "ok no display variable"
else
  echo "FAIL no display variable: status $st, stderr:"; cat "$WORK/nodisplay.txt"; rc=1
fi
run_case escape escape || rc=1
run_case closebox closebox || rc=1
exit $rc
