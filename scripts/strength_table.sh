#!/usr/bin/env bash
# Measures the strength of the levels with the game's own batch self-play:
# for each pairing (level a first, level b second; by default the nine of
# levels 1 to 3) it runs `zandrik -a -1=a -2=b -rep=N` in a fresh directory,
# then summarises the batch logs as a Markdown table with zdklog_summary.sh.
#
# Usage: strength_table.sh [-n GAMES] [-j JOBS] [-b BINARY] [-k DIR] [-p PAIRS]
#   -n GAMES   games per pairing (default 30)
#   -j JOBS    pairings run at the same time (default 1)
#   -b BINARY  the game (default build/zandrik of this checkout)
#   -k DIR     keep each pairing's log as DIR/zdklog-a-b.txt
#   -p PAIRS   the pairings to play, as a-b separated by blanks: "4-1 1-4"
#
# The table goes to standard output, preceded by a line naming the date, the
# machine and the time taken. Each game ends with the batch's one-second
# pause, so a pairing takes at least GAMES seconds.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
games=30
jobs=1
binary=$here/../build/zandrik
keep=
pairs=

usage() {
    sed -n '7,13s/^# \{0,1\}//p' "$0" >&2
    exit 2
}

while getopts n:j:b:k:p:h option; do
    case $option in
        n) games=$OPTARG ;;
        j) jobs=$OPTARG ;;
        b) binary=$OPTARG ;;
        k) keep=$OPTARG ;;
        p) pairs=$OPTARG ;;
        *) usage ;;
    esac
done
[ $OPTIND -gt $# ] || usage

positive() { [[ $1 =~ ^[1-9][0-9]*$ ]]; }
positive "$games" || {
    echo "strength_table: -n wants a number of games of 1 or more, not '$games'" >&2
    exit 2
}
positive "$jobs" || {
    echo "strength_table: -j wants a number of jobs of 1 or more, not '$jobs'" >&2
    exit 2
}
if [ -z "$pairs" ]; then
    for first in 1 2 3; do
        for second in 1 2 3; do pairs+=" $first-$second"; done
    done
fi
for pair in $pairs; do
    [[ $pair =~ ^[1-4]-[1-4]$ ]] || {
        echo "strength_table: -p wants pairings of levels 1 to 4 such as 4-1, not '$pair'" >&2
        exit 2
    }
done
[ -x "$binary" ] || {
    echo "strength_table: the game '$binary' is not there or not executable; build it first (make build)" >&2
    exit 2
}
binary=$(cd "$(dirname "$binary")" && pwd)/$(basename "$binary")
if [ -n "$keep" ]; then
    mkdir -p "$keep" || {
        echo "strength_table: cannot create the directory '$keep' for the logs" >&2
        exit 2
    }
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/zandrik-strength.XXXXXX")
trap 'rm -rf "$work"' EXIT

# One pairing in its own directory, so that the batch log holds its games only.
play_pairing() {
    local first=$1 second=$2
    local dir=$work/$first-$second
    mkdir "$dir"
    local status=0
    (cd "$dir" && QT_QPA_PLATFORM=offscreen "$binary" -a -1="$first" -2="$second" -rep="$games") \
        >"$dir/output.txt" 2>&1 || status=$?
    echo "$status" >"$dir/status"
}

started=$(date +%s)
for pair in $pairs; do
    while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do
        wait -n || true
    done
    play_pairing "${pair%-*}" "${pair#*-}" &
done
wait
elapsed=$(($(date +%s) - started))

failed=0
logs=()
for pair in $pairs; do
    first=${pair%-*} second=${pair#*-}
    dir=$work/$first-$second
    log=$dir/zdklog.txt
    status=$(cat "$dir/status" 2>/dev/null || echo unknown)
    lines=0
    [ -f "$log" ] && lines=$(grep -c . "$log" || true)
    if [ "$status" != 0 ] || [ "$lines" -ne "$games" ]; then
        echo "strength_table: level $first against level $second ended with status $status" \
            "and logged $lines of $games games; its last output:" >&2
        tail -n 5 "$dir/output.txt" >&2
        failed=1
    fi
    [ -f "$log" ] || continue
    logs+=("$log")
    [ -z "$keep" ] || cp "$log" "$keep/zdklog-$first-$second.txt"
done

if [ ${#logs[@]} -eq 0 ]; then
    echo "strength_table: no pairing wrote a log; there is no table" >&2
    exit 1
fi

cpu=$(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo 2>/dev/null | head -n 1)
echo "Batch self-play, $games games per pairing, $(date +%F) on ${cpu:-an unknown CPU}" \
    "($(nproc) cores), $elapsed s with -j $jobs."
echo
"$here/zdklog_summary.sh" "${logs[@]}" || failed=1
exit "$failed"
