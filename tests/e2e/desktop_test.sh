#!/usr/bin/env bash
# The desktop habits of the real game binary: the window's place kept in the prefs across runs
# (on SDL's offscreen driver, as the player's game runs: no size, no script), a place that does
# not fit the screen replaced by the default, --version, and a crash (SIGSEGV sent to a running game) that
# leaves its report next to the log, which the next start names once.
# Usage: desktop_test.sh SPIRITPOD SCRIPTS_DIR OUTPUT_DIR
set -u
bin=$1
scripts=$2
out=$3
rm -rf "$out"
mkdir -p "$out"
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$out}"
source "$(dirname "${BASH_SOURCE[0]}")/checks.sh"

window=(env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=offscreen
        ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0")
data=(--data-dir "$out/data" --mute)
expect() {  # expect NAME SCRIPT: the prefs as a headless script reads them
    "$bin" --headless "${data[@]}" --script "$scripts/$2" >"$out/$2.out" 2>&1
    check "$1" test $? -eq 0 || cat "$out/$2.out" >&2
}
# Writes the window's place into the prefs between runs, the way a run on another screen left it.
place() {  # place X Y W H
    printf 'pref set Window_X int %s\npref set Window_Y int %s\npref set Window_Width int %s\npref set Window_Height int %s\n' \
        "$@" >"$out/place.txt"
    "$bin" --headless "${data[@]}" --script "$out/place.txt" >/dev/null 2>&1
}

"${window[@]}" "$bin" "${data[@]}" --frames 20 >"$out/first.out" 2>&1
check "a windowed run exits 0" test $? -eq 0
expect "its place is saved, the default fitted to the screen" window_remembered.txt

place 100 20 400 700
"${window[@]}" "$bin" "${data[@]}" --frames 20 >"$out/second.out" 2>&1
check "a second windowed run exits 0" test $? -eq 0
expect "it opened where the prefs said" window_moved.txt

place 0 0 5000 9000
"${window[@]}" "$bin" "${data[@]}" --frames 20 >/dev/null 2>&1
expect "a place larger than the screen gives the default on screen" window_reset.txt

# --version: the project's version, and the commit the binary was built from.
version=$("$bin" --version)
check "--version prints the version" grep -Eq '^spiritpod [0-9]+\.[0-9]+\.[0-9]+' <<<"$version"
source_root="$scripts/../../.."
if commit=$(git -C "$source_root" rev-parse --short=12 HEAD 2>/dev/null); then
    check "... and the commit of the checkout" test "$version" = "${version% commit *} commit $commit"
fi

# A crash: the game is killed by SIGSEGV in the middle of a headless run.
crash=(--data-dir "$out/crash" --mute)
"$bin" --headless "${crash[@]}" >"$out/crash.out" 2>&1 &
pid=$!
for _ in $(seq 100); do
    grep -q "resources: Maps" "$out/crash/spiritpod.log" 2>/dev/null && break
    sleep 0.1
done
kill -SEGV "$pid"
wait "$pid"
check "the crashed run does not exit 0" test $? -ne 0
report="$out/crash/spiritpod-crash.txt"
check "a crash report lies next to the log" test -f "$report"
check "... naming the signal" grep -q "crashed: SIGSEGV" "$report"
check "... with a backtrace" grep -q "spiritpod" <(sed -n '/^Backtrace:/,/^Last lines/p' "$report")
check "... and the log's last lines" grep -q "resources: Maps" "$report"

"$bin" --headless "${crash[@]}" --frames 5 >/dev/null 2>&1
check "the next start says where the report is" \
    grep -q "the last run crashed: its report is $out/crash/spiritpod-crash.previous.txt" "$out/crash/spiritpod.log"
"$bin" --headless "${crash[@]}" --frames 5 >/dev/null 2>&1
check "the start after that says nothing of it" test "$(grep -c "last run crashed" "$out/crash/spiritpod.log")" -eq 0

checks_done "desktop test"
