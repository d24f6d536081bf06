#!/usr/bin/env bash
# The bot from a fresh install, headless under the sanitizers of the build: three levels, each
# ending with a result (no soft-lock), one line a level and the summary; a second run with the same
# seed plays the same levels to the same results in the same frames. Bad arguments of --bot exit 2
# with the usage. Then its errands between levels (errands.txt next to this file, its dump checked
# by errands.jq): the safari it plays is a level line of its own.
# Usage: bot_test.sh SPIRITPOD OUTPUT_DIR
set -u
bin=$1
out=$2
here=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$out"
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$out}"
failed=0
fail() { echo "FAILED: $*" >&2; failed=1; }
game() { (cd "$out" && env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$bin" --headless --mute "$@"); }

for run in first second; do
  rm -rf "$out/data-$run"
  game --data-dir "$out/data-$run" --seed 7 --bot 3 >"$out/$run.txt" 2>"$out/$run.err"
  status=$?
  [ "$status" -eq 0 ] || fail "the $run run exited $status"
done
levels=$(grep -c '^level' "$out/first.txt")
[ "$levels" -eq 3 ] || fail "3 level lines expected, $levels seen"
grep -Eq '^level +[0-9]+  .+  (won|lost)  +[0-9]+\.[0-9] s +[0-9]+ frames$' "$out/first.txt" ||
  fail "a level line without its level, map, result, seconds and frames"
[ "$(grep -Ec '^level +1  .*  won ' "$out/first.txt")" -ge 1 ] || fail "the first level was never won"
grep -Eq '^bot: 3 levels, [0-3] won, [0-3] lost, .* seed 7$' "$out/first.txt" || fail "no summary of 3 levels"
cmp -s "$out/first.txt" "$out/second.txt" || fail "two runs with seed 7 differ: $(diff "$out/first.txt" "$out/second.txt" | head -n 4)"

# Bad arguments: the usage and exit 2, before anything starts.
for args in "--bot 0" "--bot x" "--bot" "--bot 3 --script $out/none.txt"; do
  # shellcheck disable=SC2086
  game --data-dir "$out/data-bad" $args >"$out/bad.txt" 2>&1
  status=$?
  [ "$status" -eq 2 ] || fail "'$args' exited $status, not 2"
  grep -q -- '--bot' "$out/bad.txt" || fail "'$args' did not print the usage"
done

rm -rf "$out/data-errands" "$out/errands.json"
game --data-dir "$out/data-errands" --script "$here/errands.txt" >"$out/errands.txt" 2>"$out/errands.err"
status=$?
[ "$status" -eq 0 ] || fail "the errands run exited $status"
jq -e -f "$here/errands.jq" "$out/errands.json" >/dev/null ||
  fail "the errands' dump does not satisfy errands.jq: $(jq -c '{captures: [.captures[] | {Id, WorkingType}], prefs: (.prefs | with_entries(select(.key | test("Achiv|Gashapon"))))}' "$out/errands.json")"
grep -Eq '^level +6  Safari.*  (won|over) ' "$out/errands.txt" || fail "no safari played: $(grep '^level' "$out/errands.txt")"
grep -Eq '^bot: errands: 1 gashapon draws, 1 home-land walks \(1 workers hired, 0 collections\), 1 safaris, 1 achievement claims$' \
  "$out/errands.txt" || fail "errands counted otherwise: $(grep '^bot: errands' "$out/errands.txt")"

if [ "$failed" -ne 0 ]; then
  echo "--- the errands run ---" >&2
  cat "$out/errands.txt" >&2
  echo "--- the first run ---" >&2
  cat "$out/first.txt" >&2
  grep -v '\[info\]' "$out/first.err" | tail -n 20 >&2
fi
exit "$failed"
