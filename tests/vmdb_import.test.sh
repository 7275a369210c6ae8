#!/bin/bash
# The exported VMDB files through the imo-vmdb importer itself
# (https://github.com/jankorichter/imo-vmdb, `pip install imo-vmdb`), into a
# fresh SQLite database of this run: every record of the example Perseid
# night is taken, none refused. Skipped where imo-vmdb is not installed.
set -u
BUILD="$(cd "$1" && pwd)"
W="$BUILD/vespera-watch"
[ -x "$W" ] || { echo "skipped: $W not built"; exit 77; }
command -v python3 >/dev/null || { echo "skipped: python3 missing"; exit 77; }
python3 -c 'import imo_vmdb' 2>/dev/null || { echo "skipped: the imo-vmdb importer (python3 module imo_vmdb) is not installed"; exit 77; }
SRC="$(pwd)"
T="$(mktemp -d)"
trap 'rm -rf "$T"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
export XDG_CONFIG_HOME="$T/config" XDG_DATA_HOME="$T/share" IMO_VMDB_DATABASE_DATABASE="$T/vmdb.db"
unset VESPERA_DATA

mkdir "$T/vmdb"
"$W" --data "$SRC" export "$SRC/examples/perseids-2026.watch" "$T/vmdb" >"$T/out" 2>"$T/err" || fail "export: $(cat "$T/err")"
python3 -m imo_vmdb initdb >"$T/init.log" 2>&1 || fail "initdb: $(tail -5 "$T/init.log")"
python3 -m imo_vmdb import_csv "$T"/vmdb/*-sessions.csv "$T"/vmdb/*-rates.csv "$T"/vmdb/*-magnitudes.csv \
  >"$T/import.log" 2>&1 || fail "import_csv refused: $(cat "$T/import.log")"
grep -qiE 'error|critical' "$T/import.log" && fail "the importer complained: $(cat "$T/import.log")"
python3 - "$T/vmdb.db" <<'PY' || fail "records missing"
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
counts = {t: db.execute("SELECT COUNT(*) FROM %s" % t).fetchone()[0]
          for t in ("imported_session", "imported_rate", "imported_magnitude")}
assert counts == {"imported_session": 1, "imported_rate": 30, "imported_magnitude": 10}, counts
PY
echo ok
