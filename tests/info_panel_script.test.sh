#!/bin/bash
# Scripted input through vespera-render: open the list of showers from the
# Misc menu, click the Perseids' row, close the list, open the shower
# information from the Misc menu. The state holds the panel, the selected
# shower, the four radiant times and the dates of the night.
set -u
BUILD="$(cd "$1" && pwd)"
R="$BUILD/vespera-render"
T="$(mktemp -d)"
# The settings the program writes go to this run's own folder, not the
# user's: a run never sees what an earlier one saved.
export XDG_CONFIG_HOME="$T/config"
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
# The shipped locality (Ondrejov, 49.9 degrees north): the Perseid radiant
# never sets, and is below 30 degrees only around its lower culmination in
# the afternoon and evening. The crossings, worked out here from the
# radiant's hour angle at 30 degrees and the sidereal time the state gives,
# within the scan's minute step plus the radiant's drift over the night.
import math
assert d["rise_time"] is None and d["set_time"] is None, times
per = [r for r in d["active_radiants"] if r["code"] == "PER"][0]
phi, dec = d["observer_latitude"], math.radians(per["dec"])
cos_h = (math.sin(math.radians(30)) - math.sin(phi) * math.sin(dec)) / (math.cos(phi) * math.cos(dec))
h = math.degrees(math.acos(cos_h)) / 15
lst_now = d["local_sidereal_time"] * 12 / math.pi
now = d["work_time"][3] + d["work_time"][4] / 60
def local_hour(lst):
    t = now + ((lst - lst_now) % 24 - 24) / 1.00273791
    while t < 12: t += 24 / 1.00273791
    return t % 24
ra = per["ra"] / 15
for got, want in ((d["above30_time"], local_hour(ra - h)), (d["below30_time"], local_hour(ra + h))):
    assert abs(got - want) < 0.1, (times, want)
assert d["maximum_time"][:3] == [13, 8, 2026], d["maximum_time"]
assert d["trial_passes"] > 145, d["trial_passes"]
PY
echo "ok"
