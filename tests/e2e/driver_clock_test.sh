#!/usr/bin/env bash
# Two launches with one data directory: the first plays flow.txt (its set-up reaches the channel
# SDK; its dump shows the saved state), the second only advances the clock, which the data directory
# keeps for the launch after.
# Usage: driver_clock_test.sh SPIRITPOD SCRIPTS_DIR OUTPUT_DIR
set -u
bin=$1
scripts=$2
out=$3
here=$(dirname "$0")
failed=0
check() {  # check NAME CONDITION...
    local name=$1
    shift
    if ! "$@"; then
        failed=1
        echo "FAILED: $name" >&2
    fi
}

rm -f "$out/flow-dump.json"
bash "$here/driver_test.sh" "$bin" "$scripts/flow.txt" "$out" 0 'channel: now "huawei"' || failed=1
check "the dump names the state" grep -qF '"state": "Home"' "$out/flow-dump.json"
check "... the saved level" grep -qF '"level": 1' "$out/flow-dump.json"
check "... the new player's capture slot" grep -qF '"Id": 1' "$out/flow-dump.json"
check "... and the prefs with their types" grep -qF '"Setting_Vibration": 0' "$out/flow-dump.json"
check "the clock set by the script is kept" grep -qF '2026/12/24 09:00:00' "$out/data/driver-clock.txt"

KEEP_DATA=1 bash "$here/driver_test.sh" "$bin" "$scripts/clock_advance.txt" "$out" 0 || failed=1
check "a day later" grep -qF '2026/12/25 09:00:00' "$out/data/driver-clock.txt"
exit "$failed"
