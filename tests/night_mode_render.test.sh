#!/bin/bash
# Night mode end to end in vespera-render: the D key turns it on, the
# whole picture (map, panels, menus, readouts) is dim red only, and a Save
# in the Locality panel keeps it as line 7 of udaje.dat; the next start
# comes up in night mode, and the Display menu's Night row turns it off
# again, which the next Save keeps too.
set -u
BUILD="$(cd "$1" && pwd)"
R="$BUILD/vespera-render"
SRC="$(pwd)"
[ -x "$R" ] || { echo "no vespera-render"; exit 77; }
command -v python3 >/dev/null || { echo "no python3"; exit 77; }
T="$(mktemp -d)"
trap 'rm -rf "$T"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
export XDG_CONFIG_HOME="$T/config" XDG_DATA_HOME="$T/share"
SAVED="$T/config/vespera/udaje.dat"

# Colours of a PNG: "red" when every pixel is a pure red no brighter than
# the ceiling (and some are not black), "colour" when some pixel has green
# or blue.
colours() {
  python3 - "$1" <<'PY'
import struct, sys, zlib
data = open(sys.argv[1], 'rb').read()
assert data[:8] == b'\x89PNG\r\n\x1a\n'
pos, idat, w, h = 8, b'', 0, 0
while pos < len(data):
    n, kind = struct.unpack('>I4s', data[pos:pos + 8])
    body = data[pos + 8:pos + 8 + n]
    if kind == b'IHDR':
        w, h, depth, colour, _, _, interlace = struct.unpack('>IIBBBBB', body)
        assert (depth, colour, interlace) == (8, 2, 0)
    elif kind == b'IDAT':
        idat += body
    pos += 12 + n
raw, stride = zlib.decompress(idat), 3 * w
# Level 0 leaves every row unfiltered (filter byte 0).
assert all(raw[y * (stride + 1)] == 0 for y in range(h)), "filtered rows"
px = b''.join(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)] for y in range(h))
reds, greens, blues = px[0::3], px[1::3], px[2::3]
if any(greens) or any(blues):
    print("colour")
else:
    assert max(reds) <= 170, max(reds)
    assert len(set(reds)) > 8, "a blank picture proves nothing"
    print("red")
PY
}

state_is() {
  python3 - "$1" "$2" <<'PY'
import json, sys
d = json.load(open(sys.argv[1]))
assert d["night_mode"] is (sys.argv[2] == "true"), d["night_mode"]
PY
}

# 1280 x 800: the bar's Locality at column 127, the panel's Save at row 38,
# column 76; the Display menu from column 82, its Night row 12. The last
# pointer moves draw the readouts after the redraw.
cat > "$T/on.txt" <<'S'
key d
clickcell 2 127
clickcell 38 76
cell 30 100
cell 31 110
S
"$R" --data "$SRC" --today 2026-08-12 --at 2026-08-12T23:00:00 --size 1280x800 --png-level 0 \
  --script "$T/on.txt" --state "$T/on.json" --out "$T/on.png" || fail "exit status $?"
state_is "$T/on.json" true || fail "night mode not on"
[ "$(colours "$T/on.png")" = red ] || fail "the night picture has other colours than dim red"
[ "$(sed -n 7p "$SAVED")" = $'1\r' ] || fail "night mode not saved: $(cat -A "$SAVED")"
[ "$(wc -l < "$SAVED")" = 7 ] || fail "not seven lines: $(cat -A "$SAVED")"

cat > "$T/off.txt" <<'S'
idle 1
cell 2 82
clickcell 12 85
clickcell 2 127
clickcell 38 76
cell 30 100
S
printf 'idle 1\n' > "$T/idle.txt"
"$R" --data "$SRC" --today 2026-08-12 --at 2026-08-12T23:00:00 --size 1280x800 --png-level 0 \
  --script "$T/idle.txt" --state "$T/start.json" --out "$T/start.png" || fail "exit status $?"
state_is "$T/start.json" true || fail "the next start is not in night mode"
[ "$(colours "$T/start.png")" = red ] || fail "the next start is not dim red"
"$R" --data "$SRC" --today 2026-08-12 --at 2026-08-12T23:00:00 --size 1280x800 --png-level 0 \
  --script "$T/off.txt" --state "$T/off.json" --out "$T/off.png" || fail "exit status $?"
state_is "$T/off.json" false || fail "the Night row did not turn night mode off"
[ "$(colours "$T/off.png")" = colour ] || fail "still dim red"
[ "$(wc -l < "$SAVED")" = 6 ] || fail "line 7 left after night mode was saved off: $(cat -A "$SAVED")"
echo ok
