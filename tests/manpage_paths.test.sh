#!/bin/bash
# The manual pages name the data folder of the prefix the install is made
# for, not the prefix the build was configured with: installed into a
# temporary root with --prefix PREFIX, vespera(1) names
# PREFIX/share/vespera/data (a hyphen of the path written \- so the path
# copies as typed), no page names /usr/local, both are compressed without a
# stored name or time, and man reads them without a warning. The lintian
# overrides belong to the Debian package only.
set -u
BUILD="$(cd "$1" && pwd)"
for tool in cmake man gzip; do
  command -v $tool >/dev/null || { echo "skipped: $tool missing"; exit 77; }
done
T="$(mktemp -d)"
export XDG_CONFIG_HOME="$T/config" XDG_DATA_HOME="$T/share"
trap 'rm -rf "$T"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

n=0
# prefix|how vespera.1 writes the prefix in its source
while IFS='|' read -r prefix written; do
  n=$((n + 1))
  root="$T/root$n"
  DESTDIR="$root" cmake --install "$BUILD" --prefix "$prefix" >"$T/install$n.log" 2>&1 \
    || { cat "$T/install$n.log"; fail "install to $prefix"; }
  man1="$root$prefix/share/man/man1"
  for page in vespera vespera-render vespera-showers vespera-watch; do
    gz="$man1/$page.1.gz"
    [ -s "$gz" ] || fail "$prefix: $page.1.gz not installed"
    [ -e "$man1/$page.1" ] && fail "$prefix: uncompressed $page.1 installed too"
    gzip -t "$gz" || fail "$prefix: $page.1.gz is not gzip"
    # The gzip header's flag byte (bit 3: a stored name) and its time.
    header=$(od -An -tx1 -j3 -N5 "$gz" | tr -d ' \n')
    [ "$header" = 0000000000 ] || fail "$prefix: $page.1.gz stores a name or a time (flags and time: $header)"
    gzip -dc "$gz" | grep -q '/usr/local' && fail "$prefix: $page.1 names /usr/local"
    LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$gz" >/dev/null 2>"$T/warn"
    [ -s "$T/warn" ] && fail "$prefix: man warns about $page.1: $(cat "$T/warn")"
  done
  gzip -dc "$man1/vespera.1.gz" | grep -qxF ".I \"$written/share/vespera/data\"" \
    || fail "$prefix: vespera.1 source does not name $written/share/vespera/data: $(gzip -dc "$man1/vespera.1.gz" | grep -A1 '^\.SH FILES')"
  LC_ALL=C MANWIDTH=200 man -l "$man1/vespera.1.gz" 2>/dev/null | grep -qF "$prefix/share/vespera/data" \
    || fail "$prefix: the shown vespera(1) does not name $prefix/share/vespera/data"
  [ -e "$root$prefix/share/lintian" ] && fail "$prefix: lintian overrides installed outside the package"
  rm -rf "$root"
done <<'EOF'
/opt/vtest|/opt/vtest
/opt/v-test dir|/opt/v\-test dir
EOF
[ "$n" = 2 ] || fail "ran $n of 2 cases"
echo ok
