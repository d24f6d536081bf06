#!/usr/bin/env bash
# Plays one level script headless with a fresh data directory. The run must end with status 0, and
# the last `dump` the script writes (SCRIPT with .json, in OUTPUT_DIR) must satisfy the jq program
# next to the script (SCRIPT with .jq).
# Usage: level_test.sh SPIRITPOD SCRIPT OUTPUT_DIR
set -u
bin=$1
script=$2
out=$3
name=$(basename "$script" .txt)
check="${script%.txt}.jq"
mkdir -p "$out"
rm -rf "$out/data" "$out"/*.json
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$out}"

(cd "$out" && env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$bin" --headless --mute --data-dir "$out/data" \
    --script "$script") >"$out/$name.out" 2>&1
status=$?
failed=0
dump=$(ls -t "$out"/*.json 2>/dev/null | head -n 1)
if [ "$status" -ne 0 ]; then
    echo "FAILED: $name exited $status" >&2
    failed=1
elif [ -z "$dump" ]; then
    echo "FAILED: $name wrote no dump" >&2
    failed=1
elif ! jq -e -f "$check" "$dump" >/dev/null; then
    echo "FAILED: $(basename "$dump") does not satisfy $(basename "$check"):" >&2
    jq -c '{state, level, captures}' "$dump" >&2
    failed=1
fi
if [ "$failed" -ne 0 ]; then
    echo "--- output of $name ---" >&2
    grep -v '\[info\]' "$out/$name.out" >&2
fi
exit "$failed"
