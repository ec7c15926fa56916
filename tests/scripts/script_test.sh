#!/usr/bin/env bash
# Runs one case of the strength-table scripts' tests: script_test.sh CASE.
# Each case runs a script on fixtures and checks its exit status, its
# standard output against an expected file, and what it says on standard
# error.
set -uo pipefail

here=$(cd "$(dirname "$0")" && pwd)
scripts=$here/../../scripts
out=$(mktemp)
err=$(mktemp)
trap 'rm -f "$out" "$err"' EXIT
failures=0

fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# run STATUS COMMAND...: runs the command and checks its exit status.
run() {
    local want=$1
    shift
    "$@" >"$out" 2>"$err"
    local status=$?
    [ "$status" -eq "$want" ] || fail "$(basename "$1") exited with $status, not $want"
}

same_output() {
    diff -u "$1" "$out" >&2 || fail "standard output differs from $(basename "$1")"
}

# The strength table starts with a line naming the run, then a blank line.
same_table() {
    sed -n '1p' "$out" | grep -Eq "^Batch self-play, $2 games per pairing, [0-9]{4}-[0-9]{2}-[0-9]{2} on .*, [0-9]+ s with -j [0-9]+\.$" ||
        fail "the first line does not name the run: $(sed -n 1p "$out")"
    tail -n +3 "$out" | diff -u "$1" - >&2 || fail "the table differs from $(basename "$1")"
}

says() {
    grep -qF -- "$1" "$err" || fail "standard error does not say '$1'; it says: $(cat "$err")"
}

silent() {
    [ ! -s "$err" ] || fail "unexpected standard error: $(cat "$err")"
}

case ${1:-} in
    summary_files)
        run 0 "$scripts/zdklog_summary.sh" "$here/zdklog_a.txt" "$here/zdklog_b.txt"
        same_output "$here/zdklog_ab.md"
        silent
        ;;
    summary_stdin)
        # shellcheck disable=SC2016 # the inner shell expands them
        run 0 bash -c 'cat "$1" "$2" | "$0"' "$scripts/zdklog_summary.sh" "$here/zdklog_b.txt" "$here/zdklog_a.txt"
        same_output "$here/zdklog_ab.md"
        silent
        ;;
    summary_malformed)
        run 1 "$scripts/zdklog_summary.sh" "$here/zdklog_malformed.txt"
        same_output "$here/zdklog_malformed.md"
        says "zdklog_malformed.txt:2: not four tab-separated fields"
        says "zdklog_malformed.txt:3: the result is not 1, 2 or 3"
        says "zdklog_malformed.txt:4: a level is not a number"
        says "3 line(s) left out of the table"
        ;;
    summary_empty)
        run 1 "$scripts/zdklog_summary.sh" /dev/null
        [ ! -s "$out" ] || fail "a table was printed for an empty log"
        says "no result lines to summarise"
        ;;
    strength_table)
        run 0 "$scripts/strength_table.sh" -n 4 -j 2 -b "$here/fake_zandrik.sh"
        same_table "$here/strength_fake.md" 4
        silent
        ;;
    strength_pairs)
        run 0 "$scripts/strength_table.sh" -n 3 -p "4-1 1-4" -b "$here/fake_zandrik.sh"
        tail -n +3 "$out" | diff -u - <(printf '%s\n' \
            "| First (先手) | Second (後手) | Games | First wins | Second wins | Draws | Average length |" \
            "|---|---|---:|---:|---:|---:|---:|" \
            "| level 1 | level 4 | 3 | 1 | 1 | 1 | 13.0 |" \
            "| level 4 | level 1 | 3 | 1 | 1 | 1 | 13.0 |") >&2 ||
            fail "the table of the chosen pairings differs"
        silent
        ;;
    strength_failure)
        run 1 env FAKE_FAIL=2-3 "$scripts/strength_table.sh" -n 4 -j 3 -b "$here/fake_zandrik.sh"
        says "level 2 against level 3 ended with status 3 and logged 2 of 4 games"
        says "fake_zandrik: cannot write zdklog.txt"
        ;;
    strength_bad_options)
        run 2 "$scripts/strength_table.sh" -n 0 -b "$here/fake_zandrik.sh"
        says "-n wants a number of games of 1 or more, not '0'"
        run 2 "$scripts/strength_table.sh" -j x -b "$here/fake_zandrik.sh"
        says "-j wants a number of jobs of 1 or more, not 'x'"
        run 2 "$scripts/strength_table.sh" -p "4-1 5-1" -b "$here/fake_zandrik.sh"
        says "-p wants pairings of levels 1 to 4 such as 4-1, not '5-1'"
        run 2 "$scripts/strength_table.sh" -b "$here/no-such-game"
        says "is not there or not executable"
        ;;
    *)
        echo "script_test.sh: no case '${1:-}'" >&2
        exit 2
        ;;
esac

[ "$failures" -eq 0 ] || exit 1
