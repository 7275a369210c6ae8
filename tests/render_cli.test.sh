#!/bin/bash
# vespera-render end to end: a script that presses Escape ends with status
# 0 and writes a PNG and valid JSON; events that never happen (the Sun in
# polar night) are null in the state.
set -u
BUILD="$(cd "$1" && pwd)"
R="$BUILD/vespera-render"
T="$(mktemp -d)"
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

# Bad arguments are refused with status 2.
"$R" --size 10x10 >/dev/null 2>&1; [ $? = 2 ] || fail "bad --size accepted"
"$R" --script "$T/missing.txt" >/dev/null 2>&1; [ $? = 2 ] || fail "missing script accepted"
echo ok
