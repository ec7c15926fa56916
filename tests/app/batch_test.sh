#!/usr/bin/env bash
# Batch self-play end to end: the real game binary, no display at all, two
# games of level 1 against level 1 appended to an existing log; then the
# requests that must be refused before anything starts.
set -euo pipefail

game=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM

fail() { echo "FAIL: $*" >&2; exit 1; }

# The player's settings and the game kept from the last run live here;
# batch self-play must neither read nor write them. A settings file that is a
# named pipe would block whoever opens it, so a batch that read it would hang
# and be cut off; a kept game that is one is refused with a message, which a
# batch run must never write.
export HOME="$work/home" XDG_CONFIG_HOME="$work/config"
unset XDG_RUNTIME_DIR
mkdir -p "$HOME" "$XDG_CONFIG_HOME/zandrik"
mkfifo "$XDG_CONFIG_HOME/zandrik/zandrik.conf"
mkfifo "$XDG_CONFIG_HOME/zandrik/live_game.txt"

printf 'old line\r\n' > zdklog.txt
timeout 100 "$game" -a -1=1 -2=1 -rep=2 > out.txt 2> err.txt || fail "batch exited with $? ($(cat err.txt))"
# A successful batch run says nothing: no toolkit notes, no warnings.
[ -s err.txt ] && fail "a successful batch wrote to standard error: $(cat err.txt)"
[ -p "$XDG_CONFIG_HOME/zandrik/zandrik.conf" ] || fail "the batch replaced the settings file"
[ -p "$XDG_CONFIG_HOME/zandrik/live_game.txt" ] || fail "the batch replaced the kept game"
[ "$(find "$HOME" "$XDG_CONFIG_HOME" -type f | wc -l)" -eq 0 ] ||
    fail "the batch wrote settings: $(find "$HOME" "$XDG_CONFIG_HOME" -type f)"

head -c 10 zdklog.txt | cmp -s - <(printf 'old line\r\n') || fail "the existing line was not kept"
tail -c +11 zdklog.txt > new.txt
[ "$(grep -c $'\r$' new.txt)" -eq 2 ] || fail "expected two CR LF lines: $(od -c new.txt | head)"
# level, tab, level, tab, move count, tab, result digit, CR, LF
LC_ALL=C grep -vqP '^1\t1\t([7-9]|[1-5][0-9]|6[0-4])\t[123]\r$' new.txt && fail "malformed line: $(od -c new.txt)"
[ "$(wc -l < new.txt)" -eq 2 ] || fail "expected exactly two lines"
while IFS=$'\t' read -r l1 l2 moves result; do
    result=${result%$'\r'}
    if [ "$result" = 3 ]; then [ "$moves" -ge 38 ] || fail "a draw needs many moves: $moves"; fi
done < new.txt

# A batch with a human side or a level outside 0..4 is refused, the log untouched.
before=$(cksum < zdklog.txt)
for args in "-a" "-a -1=1" "-a -1=1 -2=5" "-a -1=-1 -2=2"; do
    if "$game" $args > out.txt 2> err.txt; then fail "'$args' was accepted"; fi
    [ -s err.txt ] || fail "'$args' was refused without a message"
done
[ "$(cksum < zdklog.txt)" = "$before" ] || fail "a refused batch wrote the log"

# A log that cannot be written ends the batch with a message and a non-zero exit.
rm zdklog.txt && mkdir zdklog.txt
if "$game" -a -1=1 -2=1 > out.txt 2> err.txt; then fail "an unwritable log was reported as success"; fi
grep -q zdklog.txt err.txt || fail "the message does not name the log: $(cat err.txt)"
# A named pipe for a log is refused at once, not waited on for a reader.
rm -rf zdklog.txt && mkfifo zdklog.txt
set +e
timeout 60 "$game" -a -1=1 -2=1 > out.txt 2> err.txt
status=$?
set -e
[ "$status" -ne 124 ] || fail "a named pipe for a log held the game"
[ "$status" -ne 0 ] || fail "a named pipe for a log was reported as success"
grep -q '名前付きパイプ' err.txt || fail "the message does not say what the log is: $(cat err.txt)"
[ -p zdklog.txt ] || fail "the named pipe was replaced"

# A full disk in the middle of a line (the file size limit cuts the write short
# as a full disk does): the log keeps whole lines only, and the message quotes
# the line that was lost.
rm -f zdklog.txt
for i in $(seq 102); do printf '1\t1\t30\t2\r\n'; done > zdklog.txt   # 1020 bytes
before=$(cksum < zdklog.txt)
set +e
( trap '' XFSZ; ulimit -f 1; exec "$game" -a -1=1 -2=1 ) > out.txt 2> err.txt
status=$?
set -e
[ "$status" -ne 0 ] || fail "a full log was reported as success"
[ "$(cksum < zdklog.txt)" = "$before" ] || fail "the log does not end in whole lines: $(tail -c 30 zdklog.txt | od -c)"
grep -q '記録されていません' err.txt || fail "the message does not say the result was lost: $(cat err.txt)"
grep -qP '「1\\t1\\t\d+\\t[123]」' err.txt || fail "the message does not quote the lost line: $(cat err.txt)"
[ "$(grep -c '^zandrik: ' err.txt)" -eq 1 ] || fail "expected one message line: $(cat err.txt)"

# Without -a the game needs a display: it says so instead of aborting.
set +e
"$game" -1=1 > out.txt 2> err.txt
status=$?
set -e
[ "$status" -eq 2 ] || fail "no display: exit status $status, expected 2"
grep -q DISPLAY err.txt || fail "no display: the message does not say why: $(cat err.txt)"
echo "batch end to end: ok"
