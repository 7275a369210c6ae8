#!/bin/bash
# The Debian package: cpack makes it from the build (under a umask that
# would leave folders group-writable); its file list holds the programs,
# the data, the desktop entry, the icon, the compressed manual pages, the
# changelog, the copyright file and the lintian overrides; it depends on
# SDL2 and libpng; lintian reports no error; both programs are stripped
# and hardened; the copyright file is machine-readable and names the source
# of every data file; the manual pages name the package's data folder.
set -u
BUILD="$(cd "$1" && pwd)"
for tool in cpack dpkg-deb lintian readelf python3; do
  command -v $tool >/dev/null || { echo "skipped: $tool missing"; exit 77; }
done
T="$(mktemp -d)"
# The settings the program writes go to this run's own folders, not the
# user's: a run never sees what an earlier one saved. lintian reads its
# configuration from the same places.
export XDG_CONFIG_HOME="$T/config" XDG_DATA_HOME="$T/share"
trap 'rm -rf "$T"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

(umask 002; cd "$T" && cpack -G DEB --config "$BUILD/CPackConfig.cmake" -B "$T/out" >"$T/cpack.log" 2>&1) || { tail -20 "$T/cpack.log"; fail "cpack"; }
DEB=$(ls "$T"/out/vespera_*.deb 2>/dev/null | head -1)
[ -n "$DEB" ] || fail "no package made"
dpkg-deb -c "$DEB" > "$T/contents"
awk '{print $NF}' "$T/contents" | sed 's|^\./|/|' > "$T/list"
for f in /usr/bin/vespera /usr/bin/vespera-render /usr/bin/vespera-showers /usr/bin/vespera-watch \
         /usr/share/vespera/data/ic.dat /usr/share/vespera/data/kat1.dat /usr/share/vespera/data/showers.tab \
         /usr/share/vespera/data/udaje.dat /usr/share/vespera/data/horizon.bmp \
         /usr/share/applications/vespera.desktop /usr/share/icons/hicolor/256x256/apps/vespera.png \
         /usr/share/man/man1/vespera.1.gz /usr/share/man/man1/vespera-render.1.gz /usr/share/man/man1/vespera-showers.1.gz \
         /usr/share/man/man1/vespera-watch.1.gz /usr/share/doc/vespera/examples/perseids-2026.watch \
         /usr/share/doc/vespera/copyright /usr/share/doc/vespera/changelog.gz \
         /usr/share/doc/vespera/README.data.md /usr/share/lintian/overrides/vespera; do
  grep -qx "$f" "$T/list" || fail "not in the package: $f"
done
# Every data file of data/ is shipped; its README goes with the documentation.
for f in "$(pwd)"/data/*; do
  name=$(basename "$f")
  [ "$name" = README.md ] && continue
  grep -qx "/usr/share/vespera/data/$name" "$T/list" || fail "data file not packaged: $name"
done
grep -q '^/usr/share/vespera/data/README.md$' "$T/list" && fail "data/README.md shipped as data"
# Folders 0755, programs 0755, everything else 0644, all owned by root.
awk '$2 != "root/root" ||
     (substr($1, 1, 1) == "d" && $1 != "drwxr-xr-x") ||
     (substr($1, 1, 1) == "-" && $NF ~ /^\.\/usr\/bin\// && $1 != "-rwxr-xr-x") ||
     (substr($1, 1, 1) == "-" && $NF !~ /^\.\/usr\/bin\// && $1 != "-rw-r--r--")' "$T/contents" > "$T/badperm"
[ -s "$T/badperm" ] && fail "wrong ownership or permissions: $(cat "$T/badperm")"

deps=$(dpkg-deb -f "$DEB" Depends)
echo "$deps" | grep -q 'libsdl2-2\.0-0' || fail "no SDL2 dependency: $deps"
echo "$deps" | grep -q 'libpng16-16' || fail "no libpng dependency: $deps"

# lintian: any error fails; the whole report is shown either way.
lintian --no-cfg --color never --display-info --pedantic "$DEB" > "$T/lintian.log" 2>&1
echo "lintian:"; cat "$T/lintian.log"
grep -q '^E: ' "$T/lintian.log" && fail "lintian reports errors"

dpkg-deb -x "$DEB" "$T/x"
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$T/x/usr/share/applications/vespera.desktop" || fail "desktop entry rejected"
else
  echo "note: desktop-file-validate missing, entry not validated"
fi

# The programs: stripped, position-independent, with a read-only GOT bound
# at start-up, stack canaries and the checked (_FORTIFY_SOURCE) calls.
for p in vespera vespera-render vespera-showers vespera-watch; do
  b="$T/x/usr/bin/$p"
  readelf -SW "$b" | grep -qE ' \.(symtab|debug_[a-z]+) ' && fail "$p: not stripped"
  readelf -hW "$b" | grep -qE '^ *Type: +DYN' || fail "$p: not position-independent ($(readelf -hW "$b" | grep Type:))"
  readelf -dW "$b" | grep -qE '\(FLAGS\) +BIND_NOW|\(FLAGS_1\) +Flags:.* NOW' || fail "$p: not bound at start-up (-z now)"
  readelf -lW "$b" | grep -q 'GNU_RELRO' || fail "$p: no GNU_RELRO segment"
  readelf --dyn-syms -W "$b" | awk '$7 == "UND" {sub(/@.*/, "", $8); print $8}' > "$T/$p.imports"
  grep -qx '__stack_chk_fail' "$T/$p.imports" || fail "$p: no stack protector"
  grep -E '^__[a-z0-9_]+_chk$' "$T/$p.imports" | grep -qvx '__stack_chk_fail' || fail "$p: no fortified call"
done

# The manual pages name the data folder of the package's prefix.
zcat "$T/x/usr/share/man/man1/vespera.1.gz" | grep -q '^\.I "/usr/share/vespera/data"$' \
  || fail "vespera.1 does not name /usr/share/vespera/data: $(zcat "$T/x/usr/share/man/man1/vespera.1.gz" | grep -A1 '^\.SH FILES')"
for page in vespera vespera-render vespera-showers vespera-watch; do
  zcat "$T/x/usr/share/man/man1/$page.1.gz" | grep -q '/usr/local' && fail "$page.1 names /usr/local"
done
# The changelog's latest entry is the package's version.
version=$(dpkg-deb -f "$DEB" Version)
zcat "$T/x/usr/share/doc/vespera/changelog.gz" | head -1 | grep -q "^vespera ($version) " \
  || fail "changelog does not start at $version: $(zcat "$T/x/usr/share/doc/vespera/changelog.gz" | head -1)"

# The copyright file: machine-readable (DEP-5), every licence it names
# given, every data file and the compiled-in font matched by a stanza of
# its own rather than the catch-all.
python3 - "$T/x/usr/share/doc/vespera/copyright" data/* display/font_8x14.cpp <<'PY' || fail "copyright file"
import fnmatch, re, sys
text = open(sys.argv[1], encoding="utf-8").read()
paragraphs = [p for p in re.split(r"\n\s*\n", text.strip()) if p.strip()]
def fields(p):
    out, key = {}, None
    for line in p.split("\n"):
        if line[:1] in (" ", "\t") and key:
            out[key] += "\n" + line.strip()
        else:
            key, _, value = line.partition(":")
            out[key] = value.strip()
    return out
paras = [fields(p) for p in paragraphs]
fmt = "https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/"
assert paras[0].get("Format") == fmt, "no Format: line, got %r" % paras[0].get("Format")
stanzas = [p for p in paras[1:] if "Files" in p]
assert stanzas and stanzas[0]["Files"].split() == ["*"], "the first stanza is not Files: *"
standalone = {p["License"].split("\n")[0].strip() for p in paras[1:] if "Files" not in p and "License" in p}
bad = []
for s in stanzas:
    for key in ("Copyright", "License"):
        if not s.get(key, "").strip():
            bad.append("%s: no %s" % (s["Files"], key))
    first, _, body = s.get("License", "").partition("\n")
    for name in re.split(r"\s+(?:and|or)\s+", first.strip()):
        if name and not body.strip() and name not in standalone:
            bad.append("%s: licence %s has no text" % (s["Files"], name))
for path in sys.argv[2:]:
    if path == "data/README.md":
        continue  # the program's own text, under Files: *
    owners = [s["Files"] for s in stanzas
              if any(pat != "*" and fnmatch.fnmatchcase(path, pat) for pat in s["Files"].split())]
    if not owners:
        bad.append("%s: covered by no stanza of its own" % path)
for b in bad:
    print(b)
sys.exit(1 if bad else 0)
PY
echo ok
