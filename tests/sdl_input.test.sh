#!/bin/bash
# The real program under Xvfb, driven with xdotool from the repository root
# (so data/ is found): the H key, wheel turns, menu clicks, a map click and
# Escape. After each step the screen is compared with the picture before it
# and with vespera-render given the same input as a script: both builds run
# the same loop, so once a step has redrawn, the two pictures must agree.
set -u
BUILD="$(cd "$1" && pwd)"
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
EXE="$BUILD/vespera"
RENDER="$BUILD/vespera-render"
for tool in Xvfb xdotool import compare; do
  if ! command -v "$tool" >/dev/null; then echo "skipped: $tool missing"; exit 77; fi
done
if [ ! -x "$RENDER" ]; then echo "skipped: $RENDER not built"; exit 77; fi

W=1280 H=800
WORK="$(mktemp -d)"
cleanup() {
  [ -n "${PID:-}" ] && kill "$PID" 2>/dev/null
  [ -n "${XPID:-}" ] && kill "$XPID" 2>/dev/null
  rm -rf "$WORK"
}
trap cleanup EXIT
. "$(dirname "$0")/xvfb_start.sh"
# Settings the program writes stay in the test's own folder.
export XDG_CONFIG_HOME="$WORK/config"
start_xvfb "$WORK" "${W}x${H}"

rc=0
fail() { echo "FAIL $*"; rc=1; }
ok() { echo "ok $*"; }

# Differing pixels between two pictures.
pixels_differ() { compare -metric AE "$1" "$2" null: 2>&1 | cut -d' ' -f1; }

# Pixels of one exact colour in a box of a picture.
count_colour() {  # file, geometry WxH+X+Y, colour
  convert "$1" -crop "$2" +repage -fill black +opaque "$3" -fill white -opaque "$3" \
    -format '%[fx:round(mean*w*h)]' info:
}

SCRIPT="$WORK/script.txt"
: >"$SCRIPT"
STEP=0
# step NAME SCRIPT_LINES: after the xdotool action, wait for the redraw,
# take the screen and the headless picture of the script so far.
step() {
  local name="$1"
  printf '%s\n' "$2" >>"$SCRIPT"
  sleep 1.2
  STEP=$((STEP + 1))
  SHOT="$WORK/$STEP-$name.png"
  import -window root "$SHOT" 2>/dev/null
  (cd "$ROOT" && "$RENDER" --size "${W}x${H}" --script "$SCRIPT" --out "$WORK/$STEP-$name.render.png") ||
    fail "$name: vespera-render failed"
}
same_as_render() {
  local n
  n=$(pixels_differ "$SHOT" "${SHOT%.png}.render.png")
  if [ "$n" = 0 ]; then ok "$1: screen as vespera-render draws it"; else fail "$1: $n pixels differ from vespera-render"; fi
}

(cd "$ROOT" && exec "$EXE") &
PID=$!
WIN=""
# Up to 30 s on a loaded machine; the visible window is the one that takes input.
for _ in $(seq 300); do
  WIN=$(xdotool search --onlyvisible --pid "$PID" 2>/dev/null | head -1)
  [ -n "$WIN" ] && break
  kill -0 "$PID" 2>/dev/null || { echo "FAIL the program ended before showing a window"; exit 1; }
  sleep 0.1
done
[ -z "$WIN" ] && { echo "FAIL no window"; exit 1; }
xdotool windowfocus "$WIN" 2>/dev/null || true
sleep 1

# The pointer rests on the all-sky disc (centre at pixel 800, 436).
xdotool mousemove 800 500
step start "move 800 500
idle 1"
START="$SHOT"

# H: the help screen, then back.
xdotool key h
step help_on "key h
idle 1"
n=$(pixels_differ "$START" "$SHOT")
if [ "$n" -gt 20000 ]; then ok "H shows the help ($n pixels changed)"; else fail "H changed only $n pixels"; fi
same_as_render "help on"
xdotool key h
step help_off "key h
idle 1"
same_as_render "help off"
BEFORE_WHEEL="$SHOT"

# A wheel turn in the all-sky view changes nothing (the turn is kept).
xdotool click 4
step wheel_allsky "wheel 1
idle 1"
n=$(pixels_differ "$BEFORE_WHEEL" "$SHOT")
if [ "$n" = 0 ]; then ok "wheel does nothing in the all-sky view"; else fail "wheel in the all-sky view changed $n pixels"; fi

# Menu: "Display" (row 2, column 82) opens its submenu; "Grid" (row 8)
# turns the grid on and closes it.
GRID_BOX="88x14+632+98"
grey_before=$(count_colour "$SHOT" "$GRID_BOX" "rgb(150,150,150)")
xdotool mousemove 652 21
sleep 0.3
xdotool click 1
step menu_display "move 652 21
click 652 21
idle 1"
grey_after=$(count_colour "$SHOT" "$GRID_BOX" "rgb(150,150,150)")
if [ "$grey_before" -lt 5 ] && [ "$grey_after" -gt 20 ]; then
  ok "Display opens its submenu (Grid item drawn)"
else
  fail "Display submenu: grey pixels at Grid $grey_before -> $grey_after"
fi
same_as_render "Display submenu"
MENU_OPEN="$SHOT"
xdotool mousemove 660 105
sleep 0.3
xdotool click 1
step menu_grid "move 660 105
idle 1
click 660 105
idle 1"
n=$(pixels_differ "$MENU_OPEN" "$SHOT")
if [ "$n" -gt 1000 ]; then ok "Grid item redraws ($n pixels changed)"; else fail "Grid item changed only $n pixels"; fi
same_as_render "grid on"

# A map click leaves the all-sky view; the wheel turn kept from before is
# taken on the next pass (zoom 1), and a turn down comes back to zoom 0.
xdotool mousemove 1000 600
sleep 0.3
xdotool click 1
step map_click "move 1000 600
idle 1
click 1000 600
idle 1"
same_as_render "map click and pending wheel turn"
ZOOMED="$SHOT"
xdotool click 5
step wheel_down "wheel -1
idle 1"
n=$(pixels_differ "$ZOOMED" "$SHOT")
if [ "$n" -gt 1000 ]; then ok "wheel down zooms out ($n pixels changed)"; else fail "wheel down changed only $n pixels"; fi
same_as_render "wheel down"

# Escape ends the program with status 0.
xdotool key Escape
status=""
for _ in $(seq 50); do
  if ! kill -0 "$PID" 2>/dev/null; then wait "$PID"; status=$?; break; fi
  sleep 0.1
done
if [ -z "$status" ]; then fail "Escape: still running"; elif [ "$status" != 0 ]; then fail "Escape: exit status $status"; else ok "Escape ends with status 0"; fi
PID=""
# KEEP_SHOTS=DIR keeps the pictures for a look.
if [ -n "${KEEP_SHOTS:-}" ]; then cp -r "$WORK" "$KEEP_SHOTS"; fi
exit $rc
