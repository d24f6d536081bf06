#!/usr/bin/env bash
# A fresh install guided through its three tutorial steps across launches on one data directory: the
# first level to its win, the monster menu's consumables at the next launch, the home land at level
# 5, then a launch that shows no tutorial.
# Usage: tutorial_test.sh SPIRITPOD SCRIPTS_DIR OUTPUT_DIR
set -u
bin=$1
scripts=$2
out=$3
run=$(dirname "$0")/../driver_test.sh
failed=0
bash "$run" "$bin" "$scripts/first_level.txt" "$out" 0 || failed=1
for script in monster_menu home_land restart; do
    [ "$failed" -eq 0 ] || break
    KEEP_DATA=1 bash "$run" "$bin" "$scripts/$script.txt" "$out" 0 || failed=1
done
exit "$failed"
