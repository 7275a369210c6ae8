#!/bin/bash
# vespera-render end to end: a script that presses Escape ends with status
# 0 and writes a PNG and valid JSON; events that never happen (the Sun in
# polar night) are null in the state.
set -u
BUILD="$(cd "$1" && pwd)"
R="$BUILD/vespera-render"
T="$(mktemp -d)"
# The settings the program writes go to this run's own folder, not the
# user's: a run never sees what an earlier one saved.
export XDG_CONFIG_HOME="$T/config"
trap 'rm -rf "$T"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

printf '# quit at once\nkey Escape\nkey +\n' > "$T/esc.txt"
"$R" --today 2026-12-12 --size 1024x768 --script "$T/esc.txt" --out "$T/a.png" --state "$T/a.json" || fail "exit status $?"
[ -s "$T/a.png" ] || fail "no PNG"
python3 - "$T/a.json" <<'PY' || fail "state JSON"
import json, sys
d = json.load(open(sys.argv[1]))
assert d["work_time"] == [12, 12, 2026, 20, 0, 0], d["work_time"]
assert d["zoom_level"] == 0, "the key after Escape must not be taken"
assert d["screen_w"] == 1024 and d["menu_col"] == 45
assert len(d["body_ra"]) == 8 and len(d["sun_event_times"]) == 8
PY

# The PNG level changes the file, never the pixels: levels 0 and 9 decode
# to the picture of the default level, level 9 is the smaller file.
for level in default 0 9; do
  opt=(); [ "$level" = default ] || opt=(--png-level "$level")
  "$R" --today 2026-12-12 --size 480x320 --script "$T/esc.txt" "${opt[@]}" --out "$T/l$level.png" ||
    fail "level $level: exit status $?"
done
python3 - "$T/ldefault.png" "$T/l0.png" "$T/l9.png" <<'PY' || fail "PNG levels"
import os, struct, sys, zlib
def pixels(path):
    # Decodes an 8-bit RGB, non-interlaced PNG (what the renderer writes).
    data = open(path, 'rb').read()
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
    raw, stride, rows, prev = zlib.decompress(idat), 3 * w, [], bytearray(3 * w)
    for y in range(h):
        f, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride if f else 0):
            a = line[i - 3] if i >= 3 else 0
            b, c = prev[i], (prev[i - 3] if i >= 3 else 0)
            if f == 1: line[i] = (line[i] + a) & 255
            elif f == 2: line[i] = (line[i] + b) & 255
            elif f == 3: line[i] = (line[i] + (a + b) // 2) & 255
            elif f == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(bytes(line))
        prev = line
    return w, h, b''.join(rows)
ref = pixels(sys.argv[1])
assert ref[0] == 480 and ref[1] == 320
assert len(set(ref[2])) > 2, "a blank picture proves nothing"
for other in sys.argv[2:]:
    assert pixels(other) == ref, other
assert os.path.getsize(sys.argv[3]) < os.path.getsize(sys.argv[1]) < os.path.getsize(sys.argv[2])
PY

# Far north in December: no sunrise, no sunset.
{ for i in $(seq 45); do echo "key N"; done; } > "$T/north.txt"
"$R" --today 2026-12-12 --at 2026-12-21T12:00:00 --size 800x600 --script "$T/north.txt" --state "$T/n.json" || fail "exit status $?"
python3 - "$T/n.json" <<'PY' || fail "polar night state"
import json, sys
d = json.load(open(sys.argv[1]))
assert d["observer_latitude"] > 1.5, d["observer_latitude"]
assert d["sun_event_times"][3] is None and d["sun_event_times"][4] is None, d["sun_event_times"]
PY

# With animation on, Display > Grid still switches the grid on and keeps
# the all-sky view; a wheel turn over the bar is no zoom step later. The
# numbers of the state are the shortest exact texts (Python prints a double
# in the same shortest form).
printf 'key m\nclickcell 2 58\nwheel 2\nidle 3\ncell 8 58\nidle 2\nclickcell 8 58\n' > "$T/anim.txt"
"$R" --today 2026-12-12 --size 1024x768 --script "$T/anim.txt" --state "$T/anim.json" || fail "exit status $?"
python3 - "$T/anim.json" <<'PY' || fail "menu choice while animating"
import json, re, sys
text = open(sys.argv[1]).read()
d = json.loads(text)
assert d["animate"] == 1, d["animate"]
assert d["show_grid"] == 1, "Display > Grid did not act while animating"
assert d["projection"] == 5 and d["zoom_level"] == 0, (d["projection"], d["zoom_level"])
assert d["open_menu"] == 0, d["open_menu"]
jd = re.search(r'"julian_date": ([^,\n]+)', text).group(1)
assert repr(float(jd)) == jd and len(jd) > 12, jd
PY

# Outputs that cannot be written are told on stderr with status 1; a
# folder in the way is kept, and nothing is left beside it.
mkdir -p "$T/out/pic.png" "$T/out/st.json"
"$R" --today 2026-12-12 --size 480x320 --script "$T/esc.txt" --out "$T/out/pic.png" --state "$T/out/st.json" \
    2> "$T/err.txt"; rc=$?
[ $rc = 1 ] || fail "unwritable outputs: exit status $rc"
grep -q "cannot write $T/out/pic.png" "$T/err.txt" || fail "PNG failure not told: $(cat "$T/err.txt")"
grep -q "cannot write $T/out/st.json" "$T/err.txt" || fail "state failure not told: $(cat "$T/err.txt")"
[ -d "$T/out/pic.png" ] && [ -d "$T/out/st.json" ] || fail "a folder in the way was replaced"
[ "$(ls "$T/out" | wc -l)" = 2 ] || fail "temporary files left: $(ls "$T/out")"

# The year at a glance as CSV: one line per IMO shower of the table, the
# Perseids' maximum of 2027 on the night of 12/13 August; the state JSON
# holds the same rows, and an unwritable CSV is told with status 1.
printf 'idle 1\n' > "$T/idle.txt"
"$R" --today 2026-12-12 --at 2027-03-01T22:00:00 --size 480x320 --script "$T/idle.txt" \
    --year-csv "$T/year.csv" --state "$T/year.json" || fail "year CSV: exit status $?"
python3 - "$T/year.csv" "$T/year.json" <<'PY' || fail "year CSV"
import csv, json, sys
rows = list(csv.reader(open(sys.argv[1], encoding="utf-8"), delimiter=";"))
assert rows[0] == ["code", "name", "max_date", "max_time", "moon_fraction", "best_time", "best_rate"], rows[0]
by_code = {r[0]: r for r in rows[1:]}
assert len(rows) - 1 >= 30 and len(by_code) == len(rows) - 1, len(rows)
per = by_code["PER"]
assert per[1] == "Perseids" and per[2] == "2027-08-13", per
assert per[5].startswith("2027-08-1") and float(per[6]) > 10, per
assert by_code["GUM"][1] == "\u03b3-Ursae Minorids", by_code["GUM"]
d = json.load(open(sys.argv[2]))
assert d["year_overview_year"] == 2027
assert [r["code"] for r in d["year_overview"]] == [r[0] for r in rows[1:]]
assert d["year_overview"][[r[0] for r in rows[1:]].index("PER")]["max_date"] == "2027-08-13"
PY
mkdir -p "$T/out/year.csv"
"$R" --today 2026-12-12 --size 480x320 --script "$T/idle.txt" --year-csv "$T/out/year.csv" 2> "$T/err.txt"
[ $? = 1 ] || fail "unwritable year CSV: wrong status"
grep -q "cannot write $T/out/year.csv" "$T/err.txt" || fail "year CSV failure not told"
rmdir "$T/out/year.csv"

# Bad arguments are refused with status 2.
"$R" --size 10x10 >/dev/null 2>&1; [ $? = 2 ] || fail "bad --size accepted"
"$R" --script "$T/missing.txt" >/dev/null 2>&1; [ $? = 2 ] || fail "missing script accepted"
echo ok
