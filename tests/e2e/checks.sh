# Sourced by the whole-program shell tests: `check NAME CONDITION...` counts a passed or failed
# condition (a failure is named on stderr); `checks_done LABEL` prints the counts and is the
# script's status.
passed=0
failed=0

check() {
    local name=$1
    shift
    if "$@"; then
        passed=$((passed + 1))
    else
        failed=$((failed + 1))
        echo "FAILED: $name" >&2
    fi
}

checks_done() {
    echo "${1:+$1: }$passed passed, $failed failed"
    test "$failed" -eq 0
}
