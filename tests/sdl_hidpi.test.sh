#!/bin/bash
# The real program on a 3840 x 2160 desktop under Xvfb at its default
# scale (2): it lays out for 1920 x 1080 and shows each pixel 2 x 2, so
# the menu bar text has 16 x 28 pixels per cell, and a click on the Help
# item of the menu bar (pointer mapped back by the scale) opens the help
# screen. The reference is vespera-render at 1920 x 1080 with the same
# input, enlarged: the menu bar row must match it pixel for pixel, and the
# pixels the help screen changes must show in the window.
set -u
BUILD="$(cd "$1" && pwd)"
EXE="$BUILD/vespera"
R="$BUILD/vespera-render"
for tool in Xvfb xdotool import convert python3; do
  command -v $tool >/dev/null || { echo "skipped: $tool missing"; exit 77; }
done
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"; [ -n "${PID:-}" ] && kill "$PID" 2>/dev/null; [ -n "${XPID:-}" ] && kill "$XPID" 2>/dev/null' EXIT
fail() { echo "FAIL: $*"; exit 1; }
. "$(dirname "$0")/xvfb_start.sh"
start_xvfb "$WORK" 3840x2160
export XDG_CONFIG_HOME="$WORK/config"
unset VESPERA_SCALE VESPERA_DATA
mkdir -p "$WORK/run"

# Text cell (row, column) 1-based -> the middle pixel of the 2x window.
HELP_ROW=2 HELP_COL=149
hx=$(( ((HELP_COL - 1) * 8 + 4) * 2 )); hy=$(( ((HELP_ROW - 1) * 14 + 7) * 2 ))
xdotool mousemove 1920 1080

# References: the pointer where Xvfb put it, then the click on Help.
printf 'move 960 540\n' > "$WORK/idle.txt"
printf 'move 960 540\nclickcell %d %d\n' $HELP_ROW $HELP_COL > "$WORK/help.txt"
(cd "$WORK/run" && "$R" --size 1920x1080 --script "$WORK/idle.txt" --out "$WORK/ref0.png" --state "$WORK/ref0.json" 2>/dev/null) || fail "reference render"
(cd "$WORK/run" && "$R" --size 1920x1080 --script "$WORK/help.txt" --out "$WORK/ref1.png" --state "$WORK/ref1.json" 2>/dev/null) || fail "reference render"
python3 -c "import json,sys; d=json.load(open('$WORK/ref1.json')); sys.exit(0 if d['help_on']==1 and d['menu_col']==71 else 1)" \
  || fail "the reference click at cell ($HELP_ROW, $HELP_COL) is not the Help item"

(cd "$WORK/run" && exec "$EXE" 2>"$WORK/err") &
PID=$!
win=""
for _ in $(seq 300); do
  win=$(xdotool search --onlyvisible --pid "$PID" 2>/dev/null | head -1)
  [ -n "$win" ] && break
  kill -0 "$PID" 2>/dev/null || fail "ended before showing a window: $(cat "$WORK/err")"
  sleep 0.1
done
[ -n "$win" ] || fail "no window"
geom=$(xdotool getwindowgeometry "$win" | awk '/Geometry/ {print $2}')
[ "$geom" = 3840x2160 ] || fail "window is $geom, not 3840x2160"
sleep 1
import -display "$DISP" -window root "$WORK/shot0.png" 2>/dev/null || fail "screenshot"
xdotool mousemove $hx $hy
sleep 0.3
xdotool click 1
sleep 1
import -display "$DISP" -window root "$WORK/shot1.png" 2>/dev/null || fail "screenshot"
xdotool key --window "$win" Escape
for _ in $(seq 50); do kill -0 "$PID" 2>/dev/null || break; sleep 0.1; done

for f in shot0 shot1 ref0 ref1; do convert "$WORK/$f.png" -depth 8 "rgb:$WORK/$f.raw" || fail "convert $f"; done
python3 - "$WORK" <<'PY' || fail "pictures"
import sys
w = sys.argv[1]
def load(name, width):
    b = open(f"{w}/{name}.raw", "rb").read()
    return b, width
s0, S = load("shot0", 3840)
s1, _ = load("shot1", 3840)
r0, L = load("ref0", 1920)
r1, _ = load("ref1", 1920)
assert len(s0) == 3840 * 2160 * 3 and len(r0) == 1920 * 1080 * 3, (len(s0), len(r0))
def spx(b, x, y): i = (y * 3840 + x) * 3; return b[i:i + 3]
def rpx(b, x, y): i = (y * 1920 + x) * 3; return b[i:i + 3]
# The menu bar row (text row 2: window rows 28..55) from the first menu
# column to the right edge: every window pixel is its page pixel, 2 x 2.
menu_col = 71
bad = 0
ink = 0
for y in range(28, 56):
    for x in range((menu_col - 1) * 16, 3840):
        p = spx(s0, x, y)
        if p != rpx(r0, x // 2, y // 2): bad += 1
        if p != b"\0\0\0": ink += 1
assert ink > 1000, f"no menu text in the window ({ink} lit pixels)"
assert bad == 0, f"{bad} pixels of the menu bar differ from the 2x page"
# One glyph cell of "Help": 16 x 28 window pixels, its ink in 2 x 2 blocks.
x0, y0 = (149 - 1) * 16, 28
lit = [(x, y) for y in range(y0, y0 + 28) for x in range(x0, x0 + 16) if spx(s0, x, y) != b"\0\0\0"]
assert lit, "empty Help cell"
for x, y in lit:
    assert spx(s0, x ^ 1, y) == spx(s0, x, y) and spx(s0, x, y ^ 1) == spx(s0, x, y), "smoothed or unscaled text"
# The click: the pixels the help screen changes in the reference show in
# the window after the click, and did not before.
changed = [(x, y) for y in range(1080) for x in range(1920) if rpx(r0, x, y) != rpx(r1, x, y)]
assert len(changed) > 20000, len(changed)
hit = sum(1 for x, y in changed if spx(s1, 2 * x, 2 * y) == rpx(r1, x, y))
before = sum(1 for x, y in changed if spx(s0, 2 * x, 2 * y) == rpx(r1, x, y))
assert hit >= 0.99 * len(changed), f"help screen: {hit} of {len(changed)} pixels"
assert before < 0.5 * len(changed), "help already showing before the click"
print(f"menu bar identical, help screen {hit}/{len(changed)} pixels")
PY
echo ok
