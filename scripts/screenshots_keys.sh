#!/usr/bin/env bash
# Screenshots of the real game under a virtual X server, played with real key
# events: a game by keyboard with the cursor on the board, a won game with its
# result box beside the window, and a win given away told in the status line
# while the message window is closed. Usage:
#   scripts/screenshots_keys.sh [build/zandrik] [display number]
# Needs Xvfb, ImageMagick (import, convert) and xdotool.
set -euo pipefail

default_display=13
source "$(dirname "$0")/xvfb_game.sh"

# The game started for keys: the cursor starts on (1,1,0), hidden; the first
# arrow shows it.
start_keyed() {
  start "$@"
  cx=1 cy=1 cz=0
  xdotool key Right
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
start_keyed -2=1
for cell in 21 42 22; do play "$cell"; sleep 0.5; done
cursor_to 1 2 2
shot ui_keyboard_game.png
stop

# A won game: the result box opens beside the window, the winning line whole.
start_keyed
for cell in 0 16 1 17 2 18 3; do play "$cell"; done
shot ui_result_box.png 1000x680+60+60
stop

# A win given away: the first player plays (2,2,0) where (3,0,0) wins; the
# status line says so with the message window closed.
start_keyed
for cell in 0 16 1 17 2 18 10; do play "$cell"; done
sleep 1.5
shot ui_missed_win_notice.png
stop
