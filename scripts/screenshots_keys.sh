#!/usr/bin/env bash
# Screenshots of the real game under a virtual X server, played with real key
# events: a game by keyboard with the cursor on the board, a won game with its
# result box beside the window, and a win given away told in the status line
# while the message window is closed. Usage:
#   scripts/screenshots_keys.sh [build/zandrik] [display number]
# Needs Xvfb, ImageMagick (import, convert) and xdotool.
set -euo pipefail

game=$(realpath "${1:-build/zandrik}")
display=":${2:-13}"
docs=$(realpath "$(dirname "$0")/../docs")
work=$(mktemp -d)
xvfb=""
app=""
cleanup() {
  [ -n "$app" ] && kill "$app" 2>/dev/null || true
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

export DISPLAY=$display
export XDG_CONFIG_HOME="$work/config"

start() {
  Xvfb "$display" -screen 0 1280x1024x24 >/dev/null 2>&1 &
  xvfb=$!
  sleep 1
  (cd "$work" && "$game" "$@" >/dev/null 2>&1) &
  app=$!
  window=""
  for _ in $(seq 50); do
    window=$(xdotool search --onlyvisible --name '^Zandrik$' 2>/dev/null | head -1) && [ -n "$window" ] && break
    sleep 0.1
  done
  [ -n "$window" ] || { echo "the game's window did not appear" >&2; exit 1; }
  sleep 0.5
  xdotool windowfocus --sync "$window"
  # The cursor starts on (1,1,0), hidden; the first arrow shows it.
  cx=1 cy=1 cz=0
  xdotool key Right
}

stop() {
  kill "$app" 2>/dev/null || true
  wait "$app" 2>/dev/null || true
  app=""
  kill "$xvfb" 2>/dev/null || true
  wait "$xvfb" 2>/dev/null || true
  xvfb=""
}

shot() {  # shot NAME [GEOMETRY]
  sleep 0.7
  import -window root "$work/root.png"
  convert "$work/root.png" -crop "${2:-760x680+300+60}" +repage "$docs/$1"
  echo "wrote docs/$1"
}

# cursor_to X Y Z: the arrows and PageUp/PageDown in the first view (→ is +x,
# ↑ is +y, PageDown the layer below).
cursor_to() {
  while [ "$cx" -lt "$1" ]; do xdotool key Right; cx=$((cx + 1)); done
  while [ "$cx" -gt "$1" ]; do xdotool key Left; cx=$((cx - 1)); done
  while [ "$cy" -lt "$2" ]; do xdotool key Up; cy=$((cy + 1)); done
  while [ "$cy" -gt "$2" ]; do xdotool key Down; cy=$((cy - 1)); done
  while [ "$cz" -lt "$3" ]; do xdotool key Next; cz=$((cz + 1)); done
  while [ "$cz" -gt "$3" ]; do xdotool key Prior; cz=$((cz - 1)); done
}
play() {  # play CELL: moves the cursor there and presses Enter
  cursor_to $(($1 % 4)) $(($1 / 4 % 4)) $(($1 / 16))
  xdotool key Return
  sleep 0.3
}

# A game by keyboard against レベル１: three moves played with the arrows and
# Enter, the cursor left on the next cell.
start -2=1
for cell in 21 42 22; do play "$cell"; sleep 0.5; done
cursor_to 1 2 2
shot ui_keyboard_game.png
stop

# A won game: the result box opens beside the window, the winning line whole.
start
for cell in 0 16 1 17 2 18 3; do play "$cell"; done
shot ui_result_box.png 1000x680+60+60
stop

# A win given away: the first player plays (2,2,0) where (3,0,0) wins; the
# status line says so with the message window closed.
start
for cell in 0 16 1 17 2 18 10; do play "$cell"; done
sleep 1.5
shot ui_missed_win_notice.png
stop
