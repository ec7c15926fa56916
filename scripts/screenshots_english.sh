#!/usr/bin/env bash
# Screenshots of the game in English (LANG=en_US.UTF-8) under a virtual X
# server: a game against level 4 with the computer's commentary, the state
# window and a hint; and the How to Play window.
# Usage: scripts/screenshots_english.sh [build/zandrik] [display number]
# Needs Xvfb, ImageMagick (import, convert) and xdotool.
set -euo pipefail

default_display=14
source "$(dirname "$0")/xvfb_game.sh"
export LANG=en_US.UTF-8
unset LC_ALL LC_MESSAGES LANGUAGE

# Three moves by keyboard against level 4, its commentary in the message
# window, the verdict in the state window, then a hint (Ctrl+H).
start -1=0 -2=4 -msg -stat
for keys in "Return" "Right Right Down Return" "Page_Down Right Return"; do
  for key in $keys; do
    xdotool key "$key"
    sleep 0.2
  done
  sleep 1.5
done
xdotool key ctrl+h
sleep 2
shot english_game.png 760x600+0+60
stop

# Help → How to Play (F1).
start
xdotool key F1
sleep 1
shot english_how_to_play.png 500x580+305+0
stop
