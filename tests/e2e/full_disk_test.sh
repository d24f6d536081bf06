#!/usr/bin/env bash
# A full disk, three launches with one data directory. The first saves a value. The second caps the
# preferences file where it stands (SQLite's own page limit) and writes more than fits: the player
# is told once with a toast, the game plays on, and the run exits 1 because its writes are lost. The
# third finds the first launch's value intact and saves again. The second script is written here:
# its bulky line is 3,000 characters.
# Usage: full_disk_test.sh SPIRITPOD OUTPUT_DIR
set -u
bin=$1
out=$2
here=$(dirname "$0")
mkdir -p "$out"
toast='存储空间不足，进度无法保存'
bulky=$(head -c 3000 /dev/zero | tr '\0' x)

cat >"$out/saves.txt" <<SCRIPT
pref set Kept int 7
frames 2
expect pref Kept 7
SCRIPT
cat >"$out/full_disk.txt" <<SCRIPT
# No room to grow: the next commits fail.
pref limit 0
pref set Kept int 8
pref set Bulky string $bulky
frames 2
expect toast $toast
expect state Home
# The toast shows once, not at every retry; the game reads what it wrote.
wait 3
expect hidden objTips
expect pref Kept 8
quit
SCRIPT
cat >"$out/after.txt" <<SCRIPT
frames 2
expect pref Kept 7
expect pref Bulky none
pref set Kept int 9
SCRIPT

failed=0
bash "$here/driver_test.sh" "$bin" "$out/saves.txt" "$out" 0 || failed=1
KEEP_DATA=1 bash "$here/driver_test.sh" "$bin" "$out/full_disk.txt" "$out" 1 \
    "preferences: cannot commit" "the progress since the last save is lost" || failed=1
if [ "$(grep -c 'cannot commit' "$out/full_disk.out")" -ne 1 ]; then
    echo "FAILED: the failing commit is not logged exactly once" >&2
    failed=1
fi
KEEP_DATA=1 bash "$here/driver_test.sh" "$bin" "$out/after.txt" "$out" 0 || failed=1
exit "$failed"
