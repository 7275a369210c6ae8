#!/bin/bash
# The Debian package: cpack makes it from the build, its file list holds
# the programs, the data, the desktop entry, the icon and the manual pages,
# it depends on SDL2 and libpng, and desktop-file-validate accepts the
# entry it ships.
set -u
BUILD="$(cd "$1" && pwd)"
for tool in cpack dpkg-deb; do
  command -v $tool >/dev/null || { echo "skipped: $tool missing"; exit 77; }
done
T="$(mktemp -d)"
# The settings the program writes go to this run's own folder, not the
# user's: a run never sees what an earlier one saved.
export XDG_CONFIG_HOME="$T/config"
trap 'rm -rf "$T"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

(cd "$T" && cpack -G DEB --config "$BUILD/CPackConfig.cmake" -B "$T/out" >"$T/cpack.log" 2>&1) || { tail -20 "$T/cpack.log"; fail "cpack"; }
DEB=$(ls "$T"/out/vespera_*.deb 2>/dev/null | head -1)
[ -n "$DEB" ] || fail "no package made"
dpkg-deb -c "$DEB" | awk '{print $NF}' | sed 's|^\./|/|' > "$T/list"
for f in /usr/bin/vespera /usr/bin/vespera-render \
         /usr/share/vespera/data/ic.dat /usr/share/vespera/data/kat1.dat /usr/share/vespera/data/showers.tab \
         /usr/share/vespera/data/udaje.dat /usr/share/vespera/data/horizon.bmp \
         /usr/share/applications/vespera.desktop /usr/share/icons/hicolor/256x256/apps/vespera.png \
         /usr/share/man/man1/vespera.1 /usr/share/man/man1/vespera-render.1; do
  grep -qx "$f" "$T/list" || fail "not in the package: $f"
done
# Every file of data/ is shipped.
for f in "$(pwd)"/data/*; do
  grep -qx "/usr/share/vespera/data/$(basename "$f")" "$T/list" || fail "data file not packaged: $(basename "$f")"
done
deps=$(dpkg-deb -f "$DEB" Depends)
echo "$deps" | grep -q 'libsdl2-2\.0-0' || fail "no SDL2 dependency: $deps"
echo "$deps" | grep -q 'libpng16-16' || fail "no libpng dependency: $deps"
if command -v desktop-file-validate >/dev/null; then
  dpkg-deb -x "$DEB" "$T/x"
  desktop-file-validate "$T/x/usr/share/applications/vespera.desktop" || fail "desktop entry rejected"
else
  echo "note: desktop-file-validate missing, entry not validated"
fi
echo ok
