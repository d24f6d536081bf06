#!/usr/bin/env bash
# Plays one of the menus' driver scripts with a fresh data directory; the run must end with status 0.
# Usage: menus_test.sh SPIRITPOD SCRIPT OUTPUT_DIR [ARG...]
#   ARG  further arguments of the game (a channel configuration, for the cheat package's debug row)
# The run's working directory is OUTPUT_DIR (screenshots land there). WINDOWED=1 runs in a window on
# SDL's offscreen EGL driver instead of headless; SHOTS="a.png b.png" must then exist afterwards.
set -u
bin=$1
script=$2
out=$3
shift 3
mkdir -p "$out"
rm -rf "$out/data"
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$out}"
name=$(basename "$script" .txt)

if [ "${WINDOWED:-0}" = 1 ]; then
    # Mesa unloads its driver with allocations still live: no leak check in a window.
    mode=(env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=offscreen
          ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" "$bin")
else
    mode=(env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$bin" --headless)
fi
for shot in ${SHOTS:-}; do rm -f "$out/$shot"; done
(cd "$out" && "${mode[@]}" --mute --data-dir "$out/data" --script "$script" "$@") >"$out/$name.out" 2>&1
status=$?
failed=0
if [ "$status" -ne 0 ]; then
    echo "FAILED: $name exited $status" >&2
    failed=1
fi
for shot in ${SHOTS:-}; do
    if [ ! -s "$out/$shot" ]; then
        echo "FAILED: $name did not write $shot" >&2
        failed=1
    fi
done
if [ "$failed" -ne 0 ]; then
    echo "--- output of $name ---" >&2
    grep -v '\[info\]' "$out/$name.out" >&2
fi
exit "$failed"
