#!/usr/bin/env bash
# A dump of a save holding what the game never writes: a text that is not UTF-8 and a capture list
# nested 100,000 deep. The script is written here (its lines hold those bytes), played headless; the
# run must end with status 0 and a dump that is JSON, shows U+FFFD for the bad bytes and the deep
# list as its text.
# Usage: dump_test.sh SPIRITPOD OUTPUT_DIR
set -u
bin=$1
out=$2
here=$(dirname "$0")
mkdir -p "$out"
script="$out/odd_save.txt"
depth=100000
{
    printf '# Saved texts the game did not write.\n'
    printf 'pref set Name string \xff\xfe\xe5\x90 ok\n'
    printf 'pref set CAPTURES1 string '
    printf '%*s' "$depth" '' | tr ' ' '['
    printf '%*s' "$depth" '' | tr ' ' ']'
    printf '\nframes 2\ndump odd_save.json\n'
} >"$script"
rm -f "$out/odd_save.json"
bash "$here/driver_test.sh" "$bin" "$script" "$out" 0 || exit 1
if ! jq -e --argjson n $((2 * depth)) \
    '(.prefs.Name == "\ufffd\ufffd\ufffd ok") and ([.. | strings | select(length == $n)] | length >= 1)' \
    "$out/odd_save.json" >/dev/null; then
    echo "FAILED: odd_save.json does not show the bad bytes as U+FFFD and the deep list as its text" >&2
    exit 1
fi
