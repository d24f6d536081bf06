#!/usr/bin/env bash
# Plays one driver script headless with a fresh data directory and checks how the run ended.
# Usage: driver_test.sh SPIRITPOD SCRIPT OUTPUT_DIR STATUS [TEXT...]
#   STATUS  the exit status the run must end with
#   TEXT    lines that must appear in what the run printed (fixed strings)
# The run's working directory is OUTPUT_DIR (files a script writes land there); the data directory
# is OUTPUT_DIR/data, emptied first unless KEEP_DATA=1. WINDOWED=1 runs in a window on SDL's
# offscreen EGL driver instead of headless; EXPECT_FILE=NAME must exist in OUTPUT_DIR afterwards.
set -u
bin=$1
script=$2
out=$3
want=$4
shift 4
mkdir -p "$out"
[ "${KEEP_DATA:-0}" = 1 ] || rm -rf "$out/data"
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$out}"
name=$(basename "$script" .txt)

[ -z "${EXPECT_FILE:-}" ] || rm -f "$out/$EXPECT_FILE"
if [ "${WINDOWED:-0}" = 1 ]; then
    # Mesa unloads its driver with allocations still live (see cli_test.sh): no leak check here.
    mode=(env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=offscreen
          ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" "$bin")
else
    mode=(env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$bin" --headless)
fi
(cd "$out" && "${mode[@]}" --mute --data-dir "$out/data" --script "$script") >"$out/$name.out" 2>&1
status=$?
failed=0
if [ -n "${EXPECT_FILE:-}" ] && [ ! -s "$out/$EXPECT_FILE" ]; then
    echo "FAILED: $name did not write $EXPECT_FILE" >&2
    failed=1
fi
if [ "$status" -ne "$want" ]; then
    echo "FAILED: $name exited $status, expected $want" >&2
    failed=1
fi
for text in "$@"; do
    if ! grep -qF -- "$text" "$out/$name.out"; then
        echo "FAILED: $name did not print: $text" >&2
        failed=1
    fi
done
if [ "$failed" -ne 0 ]; then
    echo "--- output of $name ---" >&2
    cat "$out/$name.out" >&2
fi
exit "$failed"
