#!/bin/bash
# vespera-watch end to end, with this run's own XDG folders: the example
# Perseid night reduced as a table and as CSV; exported as the three IMO
# VMDB files, whose headers are the importer's and whose rows keep its
# rules (and, where imo-vmdb is installed, which it imports); a bare file name found in the watches folder; a damaged file, a
# missing one, a foreign one and a bad command line refused with one line
# and status 2; an export into a missing folder refused.
set -u
BUILD="$(cd "$1" && pwd)"
W="$BUILD/vespera-watch"
[ -x "$W" ] || { echo "skipped: $W not built"; exit 77; }
command -v python3 >/dev/null || { echo "skipped: python3 missing"; exit 77; }
SRC="$(pwd)"
EXAMPLE="$SRC/examples/perseids-2026.watch"
T="$(mktemp -d)"
trap 'rm -rf "$T"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
export XDG_CONFIG_HOME="$T/config" XDG_DATA_HOME="$T/share"
unset VESPERA_DATA

# 1. The table: every period and code, the averages, and a warning for
#    each period with a radiant below 20 degrees (the Southern delta
#    Aquariids and the antihelion source low in the evening).
"$W" --data "$SRC" "$EXAMPLE" >"$T/table" 2>"$T/err" || fail "reduce: status $?: $(cat "$T/err")"
[ -s "$T/err" ] && fail "reduce complained: $(cat "$T/err")"
grep -qxF 'Watch of Jana Nováková, Ondřejov Observatory, Czech Republic' "$T/table" || fail "title: $(head -2 "$T/table")"
grep -qF '2026-08-12 20:40-21:40  1.00  6.10    0  PER    18   30 ' "$T/table" || fail "first period: $(cat "$T/table")"
grep -qF 'SPO     7    -        -      -  7.0 per hour' "$T/table" || fail "sporadic rate: $(cat "$T/table")"
grep -qE '^PER +187 +5 +[0-9]+\.[0-9] +[0-9]+\.[0-9] +[0-9]\.[0-9]{2} +[0-9]\.[0-9]{2} +[0-9]\.[0-9]{2}$' "$T/table" \
  || fail "Perseid average: $(grep '^PER' "$T/table")"
[ "$(grep -c '^warning: ' "$T/table")" = 3 ] || fail "warnings: $(grep '^warning' "$T/table")"
grep -qxF 'warning: 2026-08-12 20:40 SDA: radiant at 10.2 degrees, below 20' "$T/table" || fail "SDA warning: $(grep '^warning' "$T/table")"

# 2. CSV: the header, 5 periods x 6 codes and 6 averages; the Perseid
#    average within what such a night gives.
"$W" --data "$SRC" --csv "$EXAMPLE" >"$T/csv" 2>"$T/err" || fail "csv: status $?: $(cat "$T/err")"
python3 - "$T/csv" <<'PY' || fail "csv contents"
import csv, sys
rows = list(csv.reader(open(sys.argv[1], encoding="utf-8"), delimiter=";"))
assert ";".join(rows[0]) == "kind;code;start_ut;end_ut;teff_h;lm;clouds_percent;n;radiant_alt_deg;zhr;zhr_error;r;r_error;mean_mag;note", rows[0]
assert all(len(r) == 15 for r in rows), [len(r) for r in rows]
periods = [r for r in rows[1:] if r[0] == "period"]
averages = {r[1]: r for r in rows[1:] if r[0] == "average"}
assert len(periods) == 30 and len(averages) == 6, (len(periods), len(averages))
per = averages["PER"]
assert per[7] == "187" and 60 < float(per[9]) < 140, per
assert 1.5 < float(per[11]) < 3.0 and per[13] != "", per
assert averages["SPO"][9] == "" and [r[14] for r in periods if r[1] == "SPO"] == ["sporadic"] * 5
assert [r[14] for r in periods if r[1] == "CAP" and r[7] == "0"][0] == "no_meteors"
assert periods[4][2:5] == ["2026-08-12 20:40", "2026-08-12 21:40", "1.0000"], periods[4]
PY

# 3. The export: three files named from the date and the site, the
#    importer's headers, and rows that keep its rules.
mkdir "$T/vmdb"
"$W" --data "$SRC" export "$EXAMPLE" "$T/vmdb" >"$T/out" 2>"$T/err" || fail "export: status $?: $(cat "$T/err")"
for kind in sessions rates magnitudes; do
  f="$T/vmdb/2026-08-12_ond-ejov-observatory-$kind.csv"
  [ -s "$f" ] || fail "not written: $f ($(ls "$T/vmdb"))"
  grep -qxF "vespera-watch: wrote $f" "$T/out" || fail "not told: $f"
done
python3 - "$T/vmdb/2026-08-12_ond-ejov-observatory" <<'PY' || fail "VMDB files"
import csv, math, re, sys
def read(kind):
    with open(sys.argv[1] + "-" + kind + ".csv", encoding="utf-8-sig") as f:
        rows = list(csv.reader(f, delimiter=";"))
    return [c.lower() for c in rows[0]], [dict(zip([c.lower() for c in rows[0]], r)) for r in rows[1:]]
# The columns imo-vmdb's readers require (imo_vmdb/csv_import/*.py).
need = {
    "sessions": {"session id", "observer id", "actual observer name", "latitude", "longitude", "elevation", "city", "country"},
    "rates": {"rate id", "user id", "obs session id", "start date", "end date", "ra", "decl", "teff", "f", "lm",
              "shower", "method", "number"},
    "magnitudes": {"magnitude id", "user id", "obs session id", "shower", "start date", "end date"}
                  | {"mag n%d" % i for i in range(1, 7)} | {"mag %d" % i for i in range(0, 8)},
}
date = re.compile(r"^\d{4}-\d\d-\d\d \d\d:\d\d:\d\d$")
head, sessions = read("sessions")
assert set(head) == need["sessions"], head
assert len(sessions) == 1
s = sessions[0]
assert int(s["session id"]) >= 1 and s["observer id"] == ""
assert s["actual observer name"] == "Jana Nováková" and s["city"] == "Ondřejov Observatory"
assert s["latitude"] == "49.9101" and s["longitude"] == "14.7803" and s["elevation"] == "0.528", s
head, rates = read("rates")
assert set(head) == need["rates"], head
assert len(rates) == 30
ids = set()
for r in rates:
    assert r["obs session id"] == s["session id"] and 1 <= int(r["rate id"]) < 2**31
    ids.add(r["rate id"])
    assert date.match(r["start date"]) and date.match(r["end date"]), r
    assert 0 < float(r["teff"]) <= 7 and float(r["f"]) >= 1 and 0 <= float(r["lm"]) <= 8, r
    assert 0 <= float(r["ra"]) <= 360 and -90 <= float(r["decl"]) <= 90
    assert re.match(r"^[A-Z]{3}$", r["shower"]) and int(r["number"]) >= 0
assert len(ids) == 30
first = [r for r in rates if r["start date"] == "2026-08-12 22:40:00" and r["shower"] == "PER"][0]
assert first["teff"] == "1.0000" and first["f"] == "1.1111" and first["lm"] == "6.40" and first["number"] == "41", first
assert sum(int(r["number"]) for r in rates if r["shower"] == "SPO") == 49
head, mags = read("magnitudes")
assert set(head) == need["magnitudes"], head
assert len(mags) == 10 and {m["shower"] for m in mags} == {"PER", "SPO"}
for m in mags:
    total = 0.0
    for k in [-6, -5, -4, -3, -2, -1, 0, 1, 2, 3, 4, 5, 6, 7]:
        n = float(m["mag n%d" % -k] if k < 0 else m["mag %d" % k])
        assert n >= 0 and n * 2 == math.floor(n * 2)
        total += n
        assert n != 0 or total == math.floor(total), m  # the importer's rule on halves
    assert total == math.floor(total) and total > 0
    rate = [r for r in rates if r["start date"] == m["start date"] and r["shower"] == m["shower"]][0]
    assert total == int(rate["number"]), (m, rate)
PY
# The imo-vmdb importer itself (`pip install imo-vmdb`), when this machine
# has it: every record into a fresh SQLite database of this run, none
# refused. Neither Debian nor the machines' registries carry it, so its
# absence is a note, not a skip (CI fails on a skipped test).
if python3 -c 'import imo_vmdb' 2>/dev/null; then
  export IMO_VMDB_DATABASE_DATABASE="$T/vmdb.db"
  python3 -m imo_vmdb initdb >"$T/init.log" 2>&1 || fail "imo-vmdb initdb: $(tail -5 "$T/init.log")"
  python3 -m imo_vmdb import_csv "$T"/vmdb/*-sessions.csv "$T"/vmdb/*-rates.csv "$T"/vmdb/*-magnitudes.csv \
    >"$T/import.log" 2>&1 || fail "imo-vmdb import_csv refused: $(cat "$T/import.log")"
  grep -qiE 'error|critical' "$T/import.log" && fail "the importer complained: $(cat "$T/import.log")"
  python3 - "$T/vmdb.db" <<'PY' || fail "imo-vmdb: records missing"
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
counts = {t: db.execute("SELECT COUNT(*) FROM %s" % t).fetchone()[0]
          for t in ("imported_session", "imported_rate", "imported_magnitude")}
assert counts == {"imported_session": 1, "imported_rate": 30, "imported_magnitude": 10}, counts
PY
else
  echo "note: the imo-vmdb importer (python3 module imo_vmdb) is not installed; its own import not run"
fi

# 4. A bare name is found in the watches folder; the working folder is
#    left alone.
mkdir -p "$T/share/vespera/watches" "$T/elsewhere"
cp "$EXAMPLE" "$T/share/vespera/watches/night.watch"
(cd "$T/elsewhere" && "$W" --data "$SRC" night.watch >"$T/table2" 2>"$T/err") || fail "bare name: status $?: $(cat "$T/err")"
cmp -s "$T/table" "$T/table2" || fail "the watches folder's copy reads otherwise"
[ -z "$(ls -A "$T/elsewhere")" ] || fail "files written into the working folder"

# 5. Refusals: one line on stderr, status 2, nothing on stdout.
sed 's/^lm 6.40$/lm 9.40/' "$EXAMPLE" >"$T/damaged.watch"
printf 'not a watch\n' >"$T/foreign.watch"
printf 'vespera-watch 1\nobserver X\n' >"$T/empty.watch"
refused() {  # refused EXPECTED-LINE ARGS...: status 2, that one line, no output
  local expected="$1"; shift
  "$W" --data "$SRC" "$@" >"$T/out" 2>"$T/err"
  local status=$?
  [ $status = 2 ] || fail "$*: status $status, expected 2"
  [ "$(wc -l <"$T/err")" = 1 ] || fail "$*: not one line: $(cat "$T/err")"
  grep -qxF "$expected" "$T/err" || fail "$*: $(cat "$T/err") (expected: $expected)"
  [ -s "$T/out" ] && fail "$*: wrote to stdout: $(cat "$T/out")"
  return 0
}
refused "vespera-watch: $T/damaged.watch line 46: lm: LM must be above 0, at most 8 (the period of line 43 is left out)" "$T/damaged.watch"
refused "vespera-watch: $T/damaged.watch line 46: lm: LM must be above 0, at most 8 (the period of line 43 is left out)" export "$T/damaged.watch" "$T/vmdb"
refused "vespera-watch: $T/missing.watch: cannot be read" "$T/missing.watch"
refused "vespera-watch: $T/foreign.watch line 1: not a watch file (the first line must be \"vespera-watch 1\")" "$T/foreign.watch"
refused "vespera-watch: no folder $T/nowhere" export "$EXAMPLE" "$T/nowhere"
refused "vespera-watch: $T/empty.watch: not exported: the watch has no period" export "$T/empty.watch" "$T/vmdb"
refused "vespera-watch: expected one watch file, got 2 (try --help)" "$EXAMPLE" "$EXAMPLE"
refused "vespera-watch: unknown option --cvs (try --help)" --cvs "$EXAMPLE"
[ -e "$T/nowhere" ] && fail "the missing folder was made"
"$W" --help | grep -q '^Usage: vespera-watch' || fail "--help"
echo ok
