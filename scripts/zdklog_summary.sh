#!/usr/bin/env bash
# Summarises batch logs (zdklog.txt) as a Markdown table: for each pairing of
# levels, the games, the first player's wins, the second player's wins, the
# draws and the average game length in moves.
#
# Usage: zdklog_summary.sh [LOG...]     (standard input when no LOG is given)
#
# A log line is: level1 TAB level2 TAB moves TAB result CR LF, the result being
# 1 (first player won), 2 (second player won) or 3 (draw). A line that is not
# of that form is named on standard error and left out of the table, and the
# exit status is then 1, so a table with missing games never passes silently.
set -euo pipefail

if [ "${1:-}" = -h ] || [ "${1:-}" = --help ]; then
    sed -n '2,11s/^# \{0,1\}//p' "$0"
    exit 0
fi

exec awk -F '\t' '
function skip(why) {
    printf "zdklog_summary: %s:%d: %s; line left out: %s\n", FILENAME == "" ? "-" : FILENAME, FNR, why, $0 > "/dev/stderr"
    skipped++
}
{ sub(/\r$/, "") }
/^[ \t]*$/ { next }
NF != 4 { skip("not four tab-separated fields"); next }
$1 !~ /^[0-9]+$/ || $2 !~ /^[0-9]+$/ { skip("a level is not a number"); next }
$3 !~ /^[0-9]+$/ || $3 + 0 > 64 { skip("the move count is not a number from 0 to 64"); next }
$4 !~ /^[123]$/ { skip("the result is not 1, 2 or 3"); next }
{
    pair = ($1 + 0) SUBSEP ($2 + 0)
    if (!(pair in games)) order[++pairs] = pair
    games[pair]++
    wins[pair, $4 + 0]++
    moves[pair] += $3
}
END {
    if (pairs == 0) {
        print "zdklog_summary: no result lines to summarise" > "/dev/stderr"
        exit 1
    }
    # Pairings in level order, whatever order the logs came in.
    for (i = 2; i <= pairs; i++) {
        p = order[i]
        for (j = i - 1; j >= 1 && later(order[j], p); j--) order[j + 1] = order[j]
        order[j + 1] = p
    }
    print "| First (先手) | Second (後手) | Games | First wins | Second wins | Draws | Average length |"
    print "|---|---|---:|---:|---:|---:|---:|"
    for (i = 1; i <= pairs; i++) {
        p = order[i]
        split(p, level, SUBSEP)
        printf "| level %d | level %d | %d | %d | %d | %d | %.1f |\n", level[1], level[2], games[p], \
            wins[p, 1], wins[p, 2], wins[p, 3], moves[p] / games[p]
    }
    if (skipped > 0) {
        printf "zdklog_summary: %d line(s) left out of the table\n", skipped > "/dev/stderr"
        exit 1
    }
}
function later(a, b,    x, y) {
    split(a, x, SUBSEP)
    split(b, y, SUBSEP)
    return x[1] + 0 > y[1] + 0 || (x[1] + 0 == y[1] + 0 && x[2] + 0 > y[2] + 0)
}
' "$@"
