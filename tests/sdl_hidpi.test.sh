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
[ "$geom" = 3840x2160 ] || fail "window is $geom, not 3840x2160; the program said: $(grep -v missing "$WORK/err")"
# check.py STAGE: "menu" checks shot0, "help" checks shot1 (see below).
cat > "$WORK/check.py" <<'PY'
import sys
w, stage = sys.argv[1], sys.argv[2]
def load(name): return open(f"{w}/{name}.raw", "rb").read()
r0, r1 = load("ref0"), load("ref1")
shot = load("shot0" if stage == "menu" else "shot1")
assert len(shot) == 3840 * 2160 * 3 and len(r0) == 1920 * 1080 * 3, (len(shot), len(r0))
def spx(b, x, y): i = (y * 3840 + x) * 3; return b[i:i + 3]
def rpx(b, x, y): i = (y * 1920 + x) * 3; return b[i:i + 3]
if stage == "menu":
    # The menu bar row (text row 2: window rows 28..55) from the first menu
    # column to the right edge: every window pixel is its page pixel, 2 x 2.
    menu_col = 71
    bad = ink = 0
    for y in range(28, 56):
        for x in range((menu_col - 1) * 16, 3840):
            p = spx(shot, x, y)
            if p != rpx(r0, x // 2, y // 2): bad += 1
            if p != b"\0\0\0": ink += 1
    assert ink > 1000, f"no menu text in the window ({ink} lit pixels)"
    assert bad == 0, f"{bad} pixels of the menu bar differ from the 2x page"
    # One glyph cell of "Help": 16 x 28 window pixels, its ink in 2 x 2 blocks.
    x0, y0 = (149 - 1) * 16, 28
    lit = [(x, y) for y in range(y0, y0 + 28) for x in range(x0, x0 + 16) if spx(shot, x, y) != b"\0\0\0"]
    assert lit, "empty Help cell"
    for x, y in lit:
        assert spx(shot, x ^ 1, y) == spx(shot, x, y) and spx(shot, x, y ^ 1) == spx(shot, x, y), "smoothed or unscaled text"
    print("menu bar identical to the 2x page")
else:
    # The pixels the help screen changes in the reference show in the window.
    changed = [(x, y) for y in range(1080) for x in range(1920) if rpx(r0, x, y) != rpx(r1, x, y)]
    assert len(changed) > 20000, len(changed)
    hit = sum(1 for x, y in changed if spx(shot, 2 * x, 2 * y) == rpx(r1, x, y))
    assert hit >= 0.99 * len(changed), f"help screen: {hit} of {len(changed)} pixels"
    print(f"help screen {hit}/{len(changed)} pixels")
PY
for f in ref0 ref1; do convert "$WORK/$f.png" -depth 8 "rgb:$WORK/$f.raw" || fail "convert $f"; done
# shoot NAME STAGE: screenshots until the check passes, up to 30 tries (a
# loaded machine draws late); the last check's message is the failure.
shoot() {
  for _ in $(seq 30); do
    import -display "$DISP" -window root "$WORK/$1.png" 2>/dev/null &&
      convert "$WORK/$1.png" -depth 8 "rgb:$WORK/$1.raw" &&
      python3 "$WORK/check.py" "$WORK" "$2" >"$WORK/check.out" 2>&1 && { cat "$WORK/check.out"; return 0; }
    sleep 1
  done
  tail -1 "$WORK/check.out"
  return 1
}
shoot shot0 menu || fail "menu bar"
cp "$WORK/shot0.raw" "$WORK/shot1.raw"
python3 "$WORK/check.py" "$WORK" help >/dev/null 2>&1 && fail "help already showing before the click"
xdotool mousemove $hx $hy
sleep 0.3
xdotool click 1
shoot shot1 help || fail "the click on Help"
xdotool key --window "$win" Escape
for _ in $(seq 50); do kill -0 "$PID" 2>/dev/null || break; sleep 0.1; done
echo ok
