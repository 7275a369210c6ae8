#!/bin/bash
# The installed programs as a new user meets them: installed into a
# temporary root (DESTDIR), started from a folder without data/, with the
# settings folder in a temporary XDG_CONFIG_HOME. The program finds its
# data beside its bin/, the first run seeds the settings folder, a scripted
# save (horizon adjustment, Enter) writes there, vespera-showers writes its
# table there and the next run reads it, and the installed data folder is
# byte for byte unchanged.
set -u
BUILD="$(cd "$1" && pwd)"
SRC="$(pwd)"
T="$(mktemp -d)"
trap 'rm -rf "$T"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

DESTDIR="$T/root" cmake --install "$BUILD" --prefix /usr >"$T/install.log" 2>&1 || { cat "$T/install.log"; fail "install"; }
BIN="$T/root/usr/bin"
SHARE="$T/root/usr/share"
for f in "$BIN/vespera" "$BIN/vespera-render" "$BIN/vespera-showers" "$BIN/vespera-watch" \
         "$SHARE/vespera/data/ic.dat" "$SHARE/vespera/data/udaje.dat" \
         "$SHARE/applications/vespera.desktop" "$SHARE/icons/hicolor/256x256/apps/vespera.png" \
         "$SHARE/man/man1/vespera.1.gz" "$SHARE/man/man1/vespera-render.1.gz" "$SHARE/man/man1/vespera-showers.1.gz" \
         "$SHARE/man/man1/vespera-watch.1.gz" "$SHARE/doc/vespera/examples/perseids-2026.watch"; do
  [ -s "$f" ] || fail "not installed: ${f#$T/root}"
done
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$SHARE/applications/vespera.desktop" || fail "desktop entry"
fi
sums() { (cd "$SHARE/vespera" && find . -type f | LC_ALL=C sort | xargs sha256sum); }
sums > "$T/before.sum"

mkdir -p "$T/elsewhere" "$T/home"
# Click low in the south of the all-sky disc (the horizon view), start the
# horizon adjustment, shift the panorama 2 right and 1 up, save with Enter.
printf 'click 400 560\nkey Ctrl+F1\nkey Right\nkey Right\nkey Up\nkey Enter\n' > "$T/save.txt"
run() {
  (cd "$T/elsewhere" && env -u VESPERA_DATA -u VESPERA_SCALE HOME="$T/home" XDG_CONFIG_HOME="$T/config" \
     "$BIN/vespera-render" --size 800x600 --at 2026-08-12T23:00:00 "$@")
}
run --state "$T/first.json" 2>"$T/err" || fail "first run: status $? $(cat "$T/err")"
[ -s "$T/err" ] && fail "first run complained: $(cat "$T/err")"
CFG="$T/config/vespera"
cmp -s "$CFG/udaje.dat" "$SHARE/vespera/data/udaje.dat" || fail "udaje.dat not seeded"
cmp -s "$CFG/horizonl.dat" "$SHARE/vespera/data/horizonl.dat" || fail "horizonl.dat not seeded"
python3 - "$T/first.json" <<'PY' || fail "first run: data not found"
import json, sys
d = json.load(open(sys.argv[1]))
assert d["shower_count"] > 0, "showers.tab not read"
assert d["body_r"][3] > 0, "planet.dat not read"
PY
run --script "$T/save.txt" --state "$T/saved.json" || fail "save run: status $?"
grep -q '^"horizon",1,2' "$CFG/udaje.dat" || fail "save did not write the settings folder: $(grep horizon "$CFG/udaje.dat")"
# The next run reads the saved file back from the settings folder.
run --state "$T/again.json" || fail "third run"
python3 - "$T/again.json" <<'PY' || fail "saved settings not read back"
import json, sys
d = json.load(open(sys.argv[1]))
assert d["horizon_dx"] == 2 and d["horizon_dy"] == 1, (d.get("horizon_dx"), d.get("horizon_dy"))
PY
# vespera-showers as installed: the installed table gives what the lists
# lack, the new pair goes into the settings folder, the next run reads it.
(cd "$T/elsewhere" && env -u VESPERA_DATA HOME="$T/home" XDG_CONFIG_HOME="$T/config" \
   "$BIN/vespera-showers" "$SRC/tests/data/imo_vmdb_showers.csv" "$SRC/tools/radiant_tracks/radiants.csv" \
   >"$T/showers.out" 2>"$T/showers.err") || fail "vespera-showers: status $?: $(cat "$T/showers.err")"
[ -s "$CFG/showers.tab" ] && [ -s "$CFG/tracks.tab" ] || fail "vespera-showers wrote nothing: $(cat "$T/showers.out")"
run --state "$T/refreshed.json" 2>"$T/err" || fail "run after vespera-showers: status $?"
[ -s "$T/err" ] && fail "run after vespera-showers complained: $(cat "$T/err")"
python3 - "$T/refreshed.json" "$CFG/showers.tab" <<'PY' || fail "the refreshed table is not read"
import json, sys
d = json.load(open(sys.argv[1]))
assert d["shower_tables"] == "user" and d["shower_table_file"] == sys.argv[2], (d["shower_tables"], d["shower_table_file"])
PY
# vespera-watch as installed reduces the installed example with the
# installed table.
(cd "$T/elsewhere" && env -u VESPERA_DATA HOME="$T/home" XDG_CONFIG_HOME="$T/config" XDG_DATA_HOME="$T/xdgdata" \
   "$BIN/vespera-watch" "$SHARE/doc/vespera/examples/perseids-2026.watch" >"$T/watch.out" 2>"$T/watch.err") \
   || fail "vespera-watch: status $?: $(cat "$T/watch.err")"
grep -q '^PER ' "$T/watch.out" || fail "vespera-watch gave no Perseid average: $(cat "$T/watch.out")"
[ -z "$(find "$T/elsewhere" -mindepth 1)" ] || fail "files written into the working folder"
sums > "$T/after.sum"
cmp -s "$T/before.sum" "$T/after.sum" || fail "the installed data folder changed: $(diff "$T/before.sum" "$T/after.sum")"

# Started in a folder that holds an unrelated data/ (the desktop entry
# starts the program in $HOME, where a ~/data may be anything): the
# installed data is used all the same, without a complaint.
mkdir -p "$T/stray/data"
echo "my own notes" > "$T/stray/data/notes.txt"
(cd "$T/stray" && env -u VESPERA_DATA HOME="$T/home" XDG_CONFIG_HOME="$T/config" \
   "$BIN/vespera-render" --size 640x480 --at 2026-08-12T23:00:00 --state "$T/stray.json" 2>"$T/stray.err") \
  || fail "run beside a stray data/: status $?"
[ -s "$T/stray.err" ] && fail "run beside a stray data/ complained: $(cat "$T/stray.err")"
python3 - "$T/stray.json" <<'PY' || fail "run beside a stray data/: installed data not used"
import json, sys
d = json.load(open(sys.argv[1]))
assert d["shower_count"] > 0 and d["body_r"][3] > 0
PY
[ "$(ls "$T/stray/data")" = notes.txt ] || fail "files written into the stray data/"

# A settings folder that cannot be used (a file stands in its place): one
# line names the folder and the reason, the localities still come from the
# installed data folder, and the run goes on.
echo "a file" > "$T/blocked"
(cd "$T/elsewhere" && env -u VESPERA_DATA HOME="$T/home" XDG_CONFIG_HOME="$T/blocked" \
   "$BIN/vespera-render" --size 640x480 --state "$T/blocked.json" 2>"$T/blocked.err") \
  || fail "run with an unusable settings folder: status $?"
grep -qx "vespera: settings folder $T/blocked/vespera cannot be made (Not a directory): the settings are read from the data folder and cannot be saved" "$T/blocked.err" \
  || fail "unusable settings folder not told: $(cat "$T/blocked.err")"
python3 - "$T/blocked.json" <<'PY' || fail "unusable settings folder: localities not read"
import json, sys
d = json.load(open(sys.argv[1]))
names = [l["name"] for l in d["localities"]]
assert names[0] == "Ondrejov Observatory", names
PY
[ "$(cat "$T/blocked")" = "a file" ] || fail "the file in the settings folder's place was changed"

# Without a settings folder named in the environment: ~/.config/vespera.
(cd "$T/elsewhere" && env -u VESPERA_DATA -u XDG_CONFIG_HOME HOME="$T/home" "$BIN/vespera-render" --size 640x480) || fail "default config run"
[ -s "$T/home/.config/vespera/udaje.dat" ] || fail "not seeded into ~/.config/vespera"
echo ok
