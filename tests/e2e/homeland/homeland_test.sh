#!/usr/bin/env bash
# The home land across launches on one data directory: a worker hired, the game closed for an hour
# (the clock moved between the launches), the production of that hour credited at the next start
# and collected; once more, and collected doubled after a video.
# Usage: homeland_test.sh SPIRITPOD SCRIPTS_DIR OUTPUT_DIR
set -u
bin=$1
scripts=$2
out=$3
run=$(dirname "$0")/../driver_test.sh
failed=0
bash "$run" "$bin" "$scripts/hire.txt" "$out" 0 || failed=1
for script in advance_hour collect advance_hour collect_double; do
    [ "$failed" -eq 0 ] || break
    KEEP_DATA=1 bash "$run" "$bin" "$scripts/$script.txt" "$out" 0 || failed=1
done
exit "$failed"
