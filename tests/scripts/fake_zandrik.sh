#!/usr/bin/env bash
# Stands in for the game in batch mode, to test strength_table.sh without
# playing: writes -rep= result lines to zdklog.txt in the current directory.
# Game i (from 0) of level a against level b lasts 7 + a + b + i moves and
# ends 1, 2, 3, 1, 2, 3, ... Refuses to run without the offscreen platform or
# in a directory that already holds a log. FAKE_FAIL=a-b makes that pairing
# log half its games and exit 3.
set -euo pipefail

[ "${QT_QPA_PLATFORM:-}" = offscreen ] || {
    echo "fake_zandrik: QT_QPA_PLATFORM is not offscreen" >&2
    exit 4
}
[ ! -e zdklog.txt ] || {
    echo "fake_zandrik: zdklog.txt exists already in $PWD" >&2
    exit 4
}

batch=0 first='' second='' games=''
for argument; do
    case $argument in
        -a) batch=1 ;;
        -1=*) first=${argument#-1=} ;;
        -2=*) second=${argument#-2=} ;;
        -rep=*) games=${argument#-rep=} ;;
        *) echo "fake_zandrik: unexpected argument $argument" >&2; exit 4 ;;
    esac
done
if [ "$batch" != 1 ] || [ -z "$first" ] || [ -z "$second" ] || [ -z "$games" ]; then
    echo "fake_zandrik: wants -a -1= -2= -rep=" >&2
    exit 4
fi

failing=0
[ "${FAKE_FAIL:-}" != "$first-$second" ] || { failing=1; games=$((games / 2)); }
for ((i = 0; i < games; i++)); do
    printf '%d\t%d\t%d\t%d\r\n' "$first" "$second" $((7 + first + second + i)) $((i % 3 + 1)) >>zdklog.txt
done
[ "$failing" = 0 ] || {
    echo "fake_zandrik: cannot write zdklog.txt" >&2
    exit 3
}
