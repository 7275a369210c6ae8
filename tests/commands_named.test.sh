#!/bin/bash
# Every outside command that a test, a tool script, CI or CMake calls is
# installed by .ci/install-deps: named in its command table, or part of
# every Debian system (an Essential or required package, which a bare
# debootstrap root already has). A machine that happens to have a tool
# stays green while a fresh one fails; this test fails on both.
# The table itself is checked too: each command it names is installed
# here (install-deps has run) and comes with the package it names.
set -u
cd "$(dirname "$0")/.."
fail=0
command -v dpkg-query >/dev/null || { echo "skipped: not a Debian system (no dpkg-query)"; exit 77; }
command -v python3 >/dev/null || { echo "FAIL: python3 is called by the tests and is not installed"; exit 1; }

declare -A table
while read -r cmd pkg; do table[$cmd]=$pkg; done < <(sh .ci/install-deps --list-commands)
[ "${#table[@]}" -gt 0 ] || { echo "FAIL: install-deps --list-commands printed no table"; exit 1; }

# The package that owns a system command (Debian 12 keeps some in /bin,
# reached through the /usr merge), or nothing.
owner() {
  local d found path
  for d in /usr/bin /bin /usr/sbin /sbin; do
    [ -e "$d/$1" ] || continue
    # An alternative (awk) is owned under the name it finally leads to.
    for path in "$d/$1" "$(readlink -f "$d/$1")"; do
      found=$(dpkg -S "$path" 2>/dev/null | head -1 | cut -d: -f1)
      [ -n "$found" ] && { echo "$found"; return; }
    done
  done
}
in_base() {  # Essential or Priority required: on every Debian system
  local p
  p=$(dpkg-query -W -f='${Essential} ${Priority}' "$1" 2>/dev/null) || return 1
  [[ $p == yes* || $p == *required ]]
}

while IFS=$'\t' read -r cmd files; do
  [ -n "${table[$cmd]:-}" ] && continue
  pkg=$(owner "$cmd")
  if [ -z "$pkg" ]; then
    echo "FAIL: $cmd (called by $files) is not named in .ci/install-deps and no Debian package here provides it"
    fail=1
  elif ! in_base "$pkg"; then
    echo "FAIL: $cmd (called by $files) comes from $pkg, which .ci/install-deps does not name and a bare Debian lacks"
    fail=1
  fi
done < <(python3 tests/called_commands.py .)

for cmd in "${!table[@]}"; do
  pkg=${table[$cmd]}
  if ! apt-cache show --no-all-versions "$pkg" >/dev/null 2>&1; then
    echo "FAIL: install-deps names $pkg for $cmd, and Debian has no such package"
    fail=1
  elif ! command -v "$cmd" >/dev/null; then
    echo "FAIL: install-deps names $pkg for $cmd, but no $cmd is installed (did install-deps --with-sources run?)"
    fail=1
  fi
done
[ $fail = 0 ] && echo ok
exit $fail
