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
cp -r CMakeLists.txt LICENSE support display datafiles astro skymap showers settings watch state panels app tools packaging "$SRC/"
mkdir -p "$SRC/data"  # the install rules name it
configure() { cmake -S "$SRC" -B "$T/b" -DVESPERA_TESTS=OFF -DVESPERA_BENCH=OFF >"$T/configure.log" 2>&1; }
# One object of a library, by the rule CMake writes for it.
compile_probe() { make -C "$T/b" -f "CMakeFiles/vespera_$1.dir/build.make" \
                    "CMakeFiles/vespera_$1.dir/$1/$2.cpp.o" >"$T/make.log" 2>&1; }

# Same-level and downward includes compile: each folder sees itself and
# what lies below it.
while read -r folder header; do
  printf '#include "%s"\nint layer_probe() { return 1; }\n' "$header" > "$SRC/$folder/probe_level.cpp"
done <<'EOF2'
astro astro/notation.h
watch showers/zhr_calculator.h
state skymap/sky_view.h
panels state/app_state.h
app panels/time_panel.h
EOF2
configure || { cat "$T/configure.log"; fail "the clean copy does not configure"; }
for folder in astro watch state panels app; do
  compile_probe "$folder" probe_level || { tail -20 "$T/make.log"; fail "$folder/: an include it may make does not compile"; }
  rm "$SRC/$folder/probe_level.cpp"
done

# Upward includes do not: the state (AppState) is out of astronomy's sight
# and the watch's, the watch out of the showers' sight, the panels out of
# the state's, the loop and dispatch out of the panels'.
while read -r folder header; do
  printf '#include "%s"\nint layer_probe() { return 1; }\n' "$header" > "$SRC/$folder/probe_upward.cpp"
done <<'EOF2'
astro state/app_state.h
showers watch/watch.h
watch state/app_state.h
state panels/time_panel.h
panels app/main_loop.h
EOF2
configure || { cat "$T/configure.log"; fail "configure with upward includes"; }
for pair in astro:state/app_state.h showers:watch/watch.h watch:state/app_state.h state:panels/time_panel.h panels:app/main_loop.h; do
  folder=${pair%%:*} header=${pair#*:}
  compile_probe "$folder" probe_upward && fail "$folder/ compiled an include of $header"
  grep -q "$header" "$T/make.log" || { tail -20 "$T/make.log"; fail "$folder/: the upward include failed for another reason"; }
  rm "$SRC/$folder/probe_upward.cpp"
done

# A climbing include is refused before anything is compiled.
printf '#include "../state/app_state.h"\nint layer_probe() { return 1; }\n' > "$SRC/astro/probe_upward.cpp"
rm -rf "$T/b"
configure && fail "a climbing include passed the configuration"
# CMake wraps its messages: the words are looked for across the lines.
tr -s ' \n' '  ' <"$T/configure.log" | grep -q "an include climbs out of its folder" || { tail -5 "$T/configure.log"; fail "no message for the climbing include"; }
echo ok
