#!/bin/bash
# Scripted input through vespera-render: open the list of showers from the
# Misc menu, click the Perseids' row, close the list, open the shower
# information from the Misc menu. The state holds the panel, the selected
# shower, the four radiant times and the dates of the night.
set -u
BUILD="$(cd "$1" && pwd)"
R="$BUILD/vespera-render"
T="$(mktemp -d)"
trap 'rm -rf "$T"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
[ -f data/showers.tab ] || { echo "no data/showers.tab"; exit 77; }

# 1920 x 1080: the menu starts at column 71, Misc at column 116, its items
# at column 112 from row 4; the list of showers takes clicks in columns 43
# to 124 and shows the Perseids on row 22 of the shipped table.
cat > "$T/keys.txt" <<'KEYS'
clickcell 2 116
clickcell 4 113
clickcell 22 50
clickcell 6 123
clickcell 2 116
clickcell 5 113
KEYS
"$R" --data . --size 1920x1080 --today 2026-08-12 --at 2026-08-12T23:30:00 --script "$T/keys.txt" \
    --out "$T/a.png" --state "$T/a.json" || fail "exit status $?"
python3 - "$T/a.json" <<'PY' || fail "state JSON"
import json, sys
d = json.load(open(sys.argv[1]))
assert d["panel_info"] == 1, d["panel_info"]
assert d["panel_showers"] == -1, "the list was closed"
assert d["selected_shower"] > 0
# Selecting the Perseids moves the working date to their maximum, 13 August.
assert d["work_time"][:3] == [13, 8, 2026], d["work_time"]
assert d["night_dates"] == [13, 8, 14, 8], d["night_dates"]
times = [d[k] for k in ("rise_time", "above30_time", "below30_time", "set_time")]
assert all(t is None or 0 <= t < 24 for t in times), times
# The shipped locality: the Perseid radiant climbs above 30 degrees in the
# night and sinks below it in the morning.
assert d["above30_time"] is not None and d["below30_time"] is not None, times
assert d["above30_time"] > 18 and d["below30_time"] < 12, times
assert d["maximum_time"][:3] == [13, 8, 2026], d["maximum_time"]
assert d["trial_passes"] > 145, d["trial_passes"]
PY
echo "ok"
