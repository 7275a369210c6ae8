#!/bin/bash
# vespera-render end to end with the watch log: a script opens the panel
# (key L), types the observer, counts meteors with the digit keys, saves
# and exports; the watch file lands in $XDG_DATA_HOME/vespera/watches, the
# VMDB files in its vmdb folder, and vespera-watch reads the file back.
# A second run over the same folders opens that watch again. The state
# JSON carries the watch, its reduction, the file and the message.
set -u
BUILD="$(cd "$1" && pwd)"
R="$BUILD/vespera-render"
W="$BUILD/vespera-watch"
SRC="$(pwd)"
command -v python3 >/dev/null || { echo "skipped: python3 missing"; exit 77; }
T="$(mktemp -d)"
trap 'rm -rf "$T"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
export XDG_CONFIG_HOME="$T/config" XDG_DATA_HOME="$T/share"
WATCHES="$T/share/vespera/watches"

# 1920 wide: the panel's title on row 6 from column 44; the observer's
# value at column 53 of row 7, Save at 106, VMDB at 117 of row 6.
cat > "$T/log.txt" <<'S'
key L
clickcell 7 53
type Jana Novakova
key 1
key 1
key 0
clickcell 6 106
clickcell 6 117
S
"$R" --data "$SRC" --at 2026-08-12T23:30:00 --size 1920x1080 --script "$T/log.txt" --state "$T/a.json" --out "$T/a.png" || fail "exit status $?"
python3 - "$T/a.json" "$WATCHES" <<'PY' || fail "state after the watch"
import json, sys
d = json.load(open(sys.argv[1]))
assert d["panel_watch"] == 1, d["panel_watch"]
w = d["watch"]
assert w["observer"] == "Jana Novakova", w
p = w["periods"]
assert len(p) == 1 and p[0]["start"] == "2026-08-12T22:30:00Z" and p[0]["end"] == "2026-08-12T23:30:00Z", p
counts = {c["code"]: c["count"] for c in p[0]["counts"]}
assert counts["SPO"] == 1 and sum(counts.values()) == 3, counts
assert d["watch_path"].startswith(sys.argv[2] + "/2026-08-12_"), d["watch_path"]
assert d["watch_message"] == "VMDB files written to " + sys.argv[2] + "/vmdb", d["watch_message"]
red = d["watch_reduction"]
assert len(red["periods"]) == 1 and [s["code"] for s in red["showers"]][-1] == "SPO", red
PY
FILE=$(ls "$WATCHES"/*.watch) || fail "no watch file in $WATCHES"
[ "$(ls "$WATCHES"/vmdb/*.csv | wc -l)" = 3 ] || fail "not three VMDB files: $(ls "$WATCHES"/vmdb)"
head -1 "$WATCHES"/vmdb/*-rates.csv | grep -q '^rate id;user id;obs session id;' || fail "rates header"
"$W" --data "$SRC" "$FILE" > "$T/report.txt" || fail "vespera-watch refused $FILE"

# The next run opens the newest watch of the folder.
printf 'key L\n' > "$T/again.txt"
"$R" --data "$SRC" --at 2026-08-14T23:30:00 --size 1920x1080 --script "$T/again.txt" --state "$T/b.json" --out "$T/b.png" || fail "exit status $?"
python3 - "$T/b.json" "$FILE" <<'PY' || fail "state of the second run"
import json, sys
d = json.load(open(sys.argv[1]))
assert d["watch_path"] == sys.argv[2], d["watch_path"]
assert d["watch"]["observer"] == "Jana Novakova"
assert d["watch_message"].startswith("opened "), d["watch_message"]
PY
echo ok
