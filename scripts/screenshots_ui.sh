#!/usr/bin/env bash
# Screenshots of the real game under a virtual X server: the open level box,
# the Japanese open-file dialog, and a won game with its whole result in the
# panel. Usage: scripts/screenshots_ui.sh [build/zandrik] [display number]
# Needs Xvfb, ImageMagick (import, convert) and xdotool.
set -euo pipefail

default_display=12
source "$(dirname "$0")/xvfb_game.sh"

# The level box open, レベル３ chosen for the first player.
start -1=3 -2=2
xdotool mousemove --window "$window" 150 38 click 1
shot ui_level_box.png
stop

# The open-file dialog (Ctrl+O), Qt's own dialog in Japanese, kinds and
# dates of its file list included.
mkdir -p "$work/棋譜"
printf '3 21 42 0' > "$work/対局.zdk"
start
xdotool key ctrl+o
shot ui_file_dialog.png 1040x640+120+100
stop

# A won game: a loaded record stepped to its end (End), the panel showing
# the whole result.
printf '7 0 16 1 17 2 18 3' > "$work/won.zdk"
start "$work/won.zdk"
xdotool key End
shot ui_won_game.png
stop

# The review of a game in which the second player throws its win away at
# move 8 (棋譜 → 解析, Ctrl+R): the chart with the ringed mistake, and a click
# on the chart's point for move 8 taking the board there.
printf '11 1 48 2 51 4 60 8 63 0 3 12' > "$work/thrown.zdk"
start "$work/thrown.zdk"
xdotool key ctrl+r
sleep 3
review=$(xdotool search --onlyvisible --name '^解析$' | head -1)
xdotool windowmove "$review" 756 60
sleep 0.5
# The chart spans the review window's width less its margins: move 8 of 11.
xdotool mousemove --window "$review" $((21 + (520 - 42) * 8 / 11)) 100 click 1
shot ui_review.png 980x620+300+40
stop

# The day's puzzle (問題 → 今日の問題): its position on the board, the status
# line saying whose move it is and in how many moves to win.
start
xdotool key alt+q
sleep 0.3
xdotool key t
shot ui_puzzle.png
stop
