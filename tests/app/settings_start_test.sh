#!/usr/bin/env bash
# The real game started on a settings file it must refuse: whatever the name
# holds, the game starts at once, says why on standard error, and has not
# grown with the file. Prints, per case, the seconds until it said so (wall
# and processor time) and the peak memory by then. `--hold S` keeps each game running S seconds before
# measuring (the window shown and painted); ctest does not wait.
set -uo pipefail

game=$1
hold=0
[ "${2:-}" = --hold ] && hold=$3
work=$(mktemp -d)
pids=()
trap 'for p in "${pids[@]}"; do kill -9 "$p" 2>/dev/null; done; rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen
failed=0

fail() { echo "FAIL: $*" >&2; failed=1; }

# make_<case> CONF: puts the case's thing at CONF.
make_named_pipe() { mkfifo "$1"; }
make_sparse_1gib() { truncate -s 1G "$1"; }
make_directory() { mkdir "$1"; }
make_symlink_to_device() {
    # The same device as /dev/null, made in the case's own folder.
    mknod "$(dirname "$1")/null" c 1 3 2>/dev/null || return 1
    ln -s "$(dirname "$1")/null" "$1"
}

# run CASE EXPECTED_TEXT PEAK_LIMIT_KIB
run() {
    local name=$1 expected=$2 limit=$3
    local home="$work/$name" conf="$work/$name/zandrik/zandrik.conf"
    mkdir -p "$home/zandrik"
    if ! "make_$name" "$conf"; then
        echo "$name: skipped (needs root)"
        return
    fi
    local before
    before=$(stat -c '%F %i %t:%T %s' "$conf")
    local start=$EPOCHREALTIME
    XDG_CONFIG_HOME="$home" "$game" 2>"$home/err" &
    local pid=$!
    pids+=("$pid")
    local waited=0
    # A hang is what is tested: ten seconds are plenty for a start.
    while ! grep -q "$expected" "$home/err" && kill -0 "$pid" 2>/dev/null && [ $waited -lt 100 ]; do
        sleep 0.1
        waited=$((waited + 1))
    done
    local said=$EPOCHREALTIME
    sleep "$hold"
    local peak cpu
    peak=$(awk '/VmHWM/ { print $2 }' "/proc/$pid/status" 2>/dev/null)
    # user + system time, in clock ticks (fields 14 and 15 after the name)
    cpu=$(sed 's/.*) //' "/proc/$pid/stat" 2>/dev/null | awk '{ print $12 + $13 }')
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    awk -v name="$name" -v wall="$(awk -v a="$start" -v b="$said" 'BEGIN { print b - a }')" \
        -v cpu="${cpu:-0}" -v tick="$(getconf CLK_TCK)" -v peak="${peak:-?}" \
        'BEGIN { printf "%s: said why after %.2f s (%.2f s of processor time), peak %s KiB\n", name, wall, cpu / tick, peak }'
    grep -q "$expected" "$home/err" || fail "$name: nothing said on standard error: $(cat "$home/err")"
    grep -q '既定の設定で始め' "$home/err" || fail "$name: does not say it starts with the defaults"
    [ -n "$peak" ] && [ "$peak" -lt "$limit" ] || fail "$name: peak ${peak:-?} KiB"
    [ "$(stat -c '%F %i %t:%T %s' "$conf")" = "$before" ] || fail "$name: the thing was changed"
}

run named_pipe 名前付きパイプ $((200 * 1024))
run sparse_1gib 大きすぎます $((200 * 1024))
run directory フォルダー $((200 * 1024))
run symlink_to_device デバイス $((200 * 1024))
exit $failed
