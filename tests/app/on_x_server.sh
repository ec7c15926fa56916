#!/usr/bin/env bash
# Runs a command on a private X server (Xvfb) with Qt's xcb platform, so that
# the ThreadSanitizer runs see the X event thread as on a desktop. Exit 77
# (skipped) when Xvfb is not installed.
set -uo pipefail
command -v Xvfb > /dev/null || { echo "Xvfb is not installed: skipped"; exit 77; }
number_file=$(mktemp)
Xvfb -displayfd 4 -screen 0 1024x768x24 -nolisten tcp 4> "$number_file" 2> /dev/null &
server=$!
trap 'kill "$server" 2> /dev/null; wait "$server" 2> /dev/null; rm -f "$number_file"' EXIT
for _ in $(seq 100); do
    [ -s "$number_file" ] && break
    sleep 0.1
done
[ -s "$number_file" ] || { echo "Xvfb did not start"; exit 1; }
DISPLAY=":$(head -n 1 "$number_file")" QT_QPA_PLATFORM=xcb "$@"
