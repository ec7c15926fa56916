#!/usr/bin/env bash
# The board as a screen reader finds it: the game on an X server with its
# accessibility bridge on, an accessibility bus of its own, and a client
# (tests/app/atspi_check.py, through the AT-SPI Python bindings) that finds
# the 64 cells, plays a game by keyboard and reads the result. Run it under
# on_x_server.sh. Exit 77 (skipped) when the AT-SPI pieces are missing.
set -uo pipefail
game=$1
here=$(dirname "$0")
launcher=/usr/libexec/at-spi-bus-launcher
command -v dbus-run-session > /dev/null || { echo "dbus-run-session missing: skipped"; exit 77; }
[ -x "$launcher" ] || { echo "at-spi2-core missing: skipped"; exit 77; }
/usr/bin/python3 -c "import pyatspi" 2> /dev/null || { echo "python3-pyatspi missing: skipped"; exit 77; }

home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
export HOME=$home XDG_CONFIG_HOME=$home/.config XDG_RUNTIME_DIR=$home LANG=C.UTF-8

exec dbus-run-session -- bash -c '
    "$1" --launch-immediately > /dev/null 2>&1 &
    launcher=$!
    /usr/libexec/at-spi2-registryd > /dev/null 2>&1 &
    registry=$!
    sleep 1
    QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$2" -1=0 -2=0 > "$HOME/game.log" 2>&1 &
    game=$!
    /usr/bin/python3 "$3" "$game"
    status=$?
    kill "$game" "$registry" "$launcher" 2> /dev/null
    wait "$game" 2> /dev/null
    [ $status -eq 0 ] || cat "$HOME/game.log"
    exit $status
' bash "$launcher" "$game" "$here/atspi_check.py"
