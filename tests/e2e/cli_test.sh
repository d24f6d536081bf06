#!/usr/bin/env bash
# The game binary's command line as a player or a script meets it: a headless run with no display
# at all, a window with no display, bad flags, help, and a windowed screenshot.
# Usage: cli_test.sh SPIRITPOD OUTPUT_DIR
set -u
bin=$1
out=$2
mkdir -p "$out"
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$out}"
source "$(dirname "${BASH_SOURCE[0]}")/checks.sh"

no_display=(env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER)
data=(--data-dir "$out/data" --mute)  # never the user's own data directory

"${no_display[@]}" "$bin" --headless --frames 30 "${data[@]}" >"$out/headless.out" 2>"$out/headless.err"
check "headless run with no display exits 0" test $? -eq 0

"${no_display[@]}" "$bin" --frames 1 "${data[@]}" >"$out/window.out" 2>"$out/window.err"
check "a window with no display exits 1" test $? -eq 1
check "... in one line" test "$(wc -l <"$out/window.err")" -eq 1
check "... that suggests --headless" grep -q -- "--headless" "$out/window.err"

"${no_display[@]}" "$bin" --headless --bogus >"$out/bogus.out" 2>"$out/bogus.err"
check "an unknown flag exits 2" test $? -eq 2
check "... naming it" grep -q -- "unknown option '--bogus'" "$out/bogus.err"
check "... with the usage" grep -q -- "--screenshot FILE" "$out/bogus.err"

"${no_display[@]}" "$bin" --frames many >/dev/null 2>"$out/frames.err"
check "a bad number exits 2" test $? -eq 2

"${no_display[@]}" "$bin" --headless --screenshot "$out/none.png" >/dev/null 2>"$out/headless-shot.err"
check "a screenshot headless exits 2" test $? -eq 2
check "... and writes nothing" test ! -e "$out/none.png"

touch "$out/not-a-directory"
"${no_display[@]}" "$bin" --headless --frames 1 --mute --data-dir "$out/not-a-directory/data" >/dev/null 2>"$out/datadir.err"
check "a data directory that cannot be created exits 1" test $? -eq 1
check "... with one line naming it" grep -q "not-a-directory" "$out/datadir.err"

# Each launch keeps the previous launch's log beside its own.
logs="$out/logs"
rm -rf "$logs"
for run in 1 2 3; do
    "${no_display[@]}" "$bin" --headless --frames 2 --mute --data-dir "$logs" >/dev/null 2>&1
    cp "$logs/spiritpod.log" "$out/log-$run"
done
check "the log of the launch before is kept as spiritpod.log.1" cmp -s "$logs/spiritpod.log.1" "$out/log-2"
check "... and the launch's own log is written" test -s "$logs/spiritpod.log"
check "... with no older copies" test ! -e "$logs/spiritpod.log.2"

mkdir -p "$out/scripts.d"
"${no_display[@]}" "$bin" --headless "${data[@]}" --script "$out/scripts.d" >/dev/null 2>"$out/script-dir.err"
check "a directory given as the script exits 2" test $? -eq 2
check "... saying it cannot read the script" grep -q -- "scripts.d: cannot read the script" "$out/script-dir.err"

"${no_display[@]}" "$bin" "${data[@]}" --record "$out/not-a-directory/play.txt" >/dev/null 2>"$out/record.err"
check "a record that cannot be written exits 1" test $? -eq 1
check "... in one line naming it" sh -c "test \$(wc -l <'$out/record.err') -eq 1 && grep -q 'not-a-directory/play.txt' '$out/record.err'"

"${no_display[@]}" "$bin" --headless "${data[@]}" --record "$out/play.txt" >/dev/null 2>"$out/record-headless.err"
check "a record of a headless run exits 2" test $? -eq 2

"$bin" --help >"$out/help.out" 2>&1
check "--help exits 0" test $? -eq 0
check "... listing the options" grep -q -- "--data-dir DIR" "$out/help.out"

# Content the game cannot start on: no folder, a folder without maps, maps that all fail to load.
"${no_display[@]}" "$bin" --headless --frames 1 "${data[@]}" --assets "$out/no-assets" >/dev/null 2>"$out/assets-missing.err"
check "a missing assets folder exits 1" test $? -eq 1
check "... in one line naming it" test "$(wc -l <"$out/assets-missing.err")" -eq 1 -a -n "$(grep no-assets "$out/assets-missing.err")"
rm -rf "$out/empty-assets" && mkdir -p "$out/empty-assets/resources/Monsters"
"${no_display[@]}" "$bin" --headless --frames 1 "${data[@]}" --assets "$out/empty-assets" >/dev/null 2>"$out/assets-empty.err"
check "an assets folder without maps exits 1" test $? -eq 1
check "... in one line saying so" test "$(wc -l <"$out/assets-empty.err")" -eq 1 -a -n "$(grep -F "Maps/Map0.json" "$out/assets-empty.err")"
assets_src="$(dirname "$0")/../../assets"
rm -rf "$out/broken-assets" && cp -r "$assets_src" "$out/broken-assets"
for map in "$out"/broken-assets/resources/Maps/Map[0-9]*.json; do echo '{ "steps": [' >"$map"; done
"${no_display[@]}" "$bin" --headless --frames 1 "${data[@]}" --assets "$out/broken-assets" >/dev/null 2>"$out/assets-broken.err"
check "assets whose maps all fail to load exit 1" test $? -eq 1
check "... naming a broken file" grep -q "Maps/Map3.json" "$out/assets-broken.err"
check "... and ending on why it does not start" sh -c "tail -n 1 '$out/assets-broken.err' | grep -q 'cannot start: no level map'"
rm -rf "$out/broken-assets"

rm -f "$out/empty.png"
# Mesa unloads its driver with allocations still live, so LeakSanitizer cannot tell them from ours by
# name here; the GL screenshot test (GlDriverPin.cpp) keeps leak checking for the renderer's code.
env -u DISPLAY SDL_VIDEODRIVER=offscreen ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" "$bin" "${data[@]}" --frames 2 --width 200 --height 300 --screenshot "$out/empty.png" \
    >"$out/shot.out" 2>"$out/shot.err"
check "a windowed screenshot run exits 0" test $? -eq 0
# The PNG header holds the size as two big-endian 32-bit numbers after the signature and "IHDR".
size=$(od -An -tu1 -j16 -N8 "$out/empty.png" 2>/dev/null | tr -s ' ' | sed 's/^ //')
check "... and writes a 200 x 300 PNG" test "$size" = "0 0 0 200 0 0 1 44"

# A window played for a second with nobody at it: the record holds the start and the second waited,
# and replays headless.
rm -f "$out/idle.txt"
env -u DISPLAY SDL_VIDEODRIVER=offscreen ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" "$bin" --mute \
    --data-dir "$out/record-data" --seed 5 --frames 30 --record "$out/idle.txt" >/dev/null 2>"$out/idle.err"
check "a recorded window run exits 0" test $? -eq 0
check "... with the seed and the clock at the head" sh -c "sed -n 2p '$out/idle.txt' | grep -qx 'seed 5' && sed -n 3p '$out/idle.txt' | grep -q '^clock set '"
check "... and a wait at the end" sh -c "tail -n 1 '$out/idle.txt' | grep -q '^wait '"
"${no_display[@]}" "$bin" --headless --mute --data-dir "$out/replay-data" --script "$out/idle.txt" >/dev/null 2>"$out/idle-replay.err"
check "... which replays headless" test $? -eq 0

checks_done
