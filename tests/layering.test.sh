#!/bin/bash
# The layering is enforced by the build: in a copy of the sources (without
# data/), a file of a lower folder that includes a higher folder's header
# does not compile, and an include that climbs out of its folder ("../")
# stops the configuration. The unchanged copy compiles the same file.
set -u
BUILD="$(cd "$1" && pwd)"
command -v cmake >/dev/null || { echo "skipped: cmake missing"; exit 77; }
T="$(mktemp -d)"
trap 'rm -rf "$T"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

SRC="$T/src"
mkdir -p "$SRC"
cp -r CMakeLists.txt LICENSE display datafiles astro skymap showers settings app tools packaging "$SRC/"
mkdir -p "$SRC/data"  # the install rules name it
configure() { cmake -S "$SRC" -B "$T/b" -DVESPERA_TESTS=OFF -DVESPERA_BENCH=OFF >"$T/configure.log" 2>&1; }
# One object of the astro library, by the rule CMake writes for it.
compile_probe() { make -C "$T/b" -f CMakeFiles/vespera_astro.dir/build.make \
                    "CMakeFiles/vespera_astro.dir/astro/$1.cpp.o" >"$T/make.log" 2>&1; }

printf '#include "astro/notation.h"\nint layer_probe() { return 1; }\n' > "$SRC/astro/probe_level.cpp"
configure || { cat "$T/configure.log"; fail "the clean copy does not configure"; }
compile_probe probe_level || { tail -20 "$T/make.log"; fail "a same-level include does not compile"; }

# astro/ sits below app/: AppState is out of its sight.
rm "$SRC/astro/probe_level.cpp"
printf '#include "app/app_state.h"\nint layer_probe() { return 1; }\n' > "$SRC/astro/probe_upward.cpp"
configure || { cat "$T/configure.log"; fail "configure with an upward include"; }
compile_probe probe_upward && fail "astro/ compiled an include of app/"
grep -q 'app/app_state.h' "$T/make.log" || { tail -20 "$T/make.log"; fail "the upward include failed for another reason"; }

# A climbing include is refused before anything is compiled.
printf '#include "../app/app_state.h"\nint layer_probe() { return 1; }\n' > "$SRC/astro/probe_upward.cpp"
rm -rf "$T/b"
configure && fail "a climbing include passed the configuration"
# CMake wraps its messages: the words are looked for across the lines.
tr -s ' \n' '  ' <"$T/configure.log" | grep -q "an include climbs out of its folder" || { tail -5 "$T/configure.log"; fail "no message for the climbing include"; }
echo ok
