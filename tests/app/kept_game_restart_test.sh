#!/usr/bin/env bash
# The real game on an X server, closed by Ctrl+Q at move 17 of 19 and
# started again: the game comes back at move 17 (closed again untouched, it
# is kept exactly as before; a new game would have left nothing to keep).
# Run through on_x_server.sh; exit 77 (skipped) without xdotool.
set -uo pipefail

game=$1
command -v xdotool > /dev/null || { echo "xdotool is not installed: skipped"; exit 77; }
work=$(mktemp -d)
app=""
trap '[ -n "$app" ] && kill -9 "$app" 2>/dev/null; rm -rf "$work"' EXIT
export XDG_CONFIG_HOME="$work/config"
kept="$XDG_CONFIG_HOME/zandrik/live_game.txt"
fail() { echo "FAIL: $*" >&2; exit 1; }

# run ARGS... -- KEYS...: starts the game, sends the keys, then Ctrl+Q, and
# waits for it to end.
run() {
    local args=()
    while [ "$1" != -- ]; do args+=("$1"); shift; done
    shift
    (cd "$work" && exec "$game" "${args[@]}" 2>> "$work/err") &
    app=$!
    local window=""
    for _ in $(seq 300); do
        window=$(xdotool search --onlyvisible --name '^Zandrik$' 2>/dev/null | head -1) && [ -n "$window" ] && break
        sleep 0.1
    done
    [ -n "$window" ] || fail "the window did not appear: $(cat "$work/err")"
    sleep 0.5
    xdotool windowfocus --sync "$window"
    for key in "$@"; do xdotool key "$key"; done
    sleep 1
    xdotool key ctrl+q
    # A loaded machine (the tests run two at a time) may take a while.
    for _ in $(seq 300); do kill -0 "$app" 2>/dev/null || break; sleep 0.1; done
    kill -0 "$app" 2>/dev/null && fail "Ctrl+Q did not end the game"
    wait "$app"
    app=""
}

# A game of 19 moves, none deciding it, against level 3 as second player.
printf '19 0 48 5 53 10 58 1 49 2 50 4 52 8 56 6 54 9 57 32' > "$work/g.zdk"
steps=()
for _ in $(seq 17); do steps+=(alt+Right); done
run -2=3 "$work/g.zdk" -- "${steps[@]}"
[ -f "$kept" ] || fail "no game kept at the close"
expected=$(printf 'Zandrik live game 1\nlevels 0 3\nshown 17\n19 0 48 5 53 10 58 1 49 2 50 4 52 8 56 6 54 9 57 32')
[ "$(cat "$kept")" = "$expected" ] || fail "kept: $(cat "$kept")"

# The next start takes it up; closed at once, it is kept as it was.
run --
[ "$(cat "$kept")" = "$expected" ] || fail "after the restart: $(cat "$kept")"

# Ctrl+N and a close: nothing to keep, the file goes.
run -- ctrl+n
[ -e "$kept" ] && fail "a cleared game was kept: $(cat "$kept")"
echo "kept game across a restart: ok"
