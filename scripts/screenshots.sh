#!/usr/bin/env bash
# Makes the README's screenshots from the real program on a virtual X server:
#   scripts/screenshots.sh [BUILD_DIR] [OUT_DIR]      (defaults: build, docs)
# DISPLAY_NUMBER picks the virtual display (default 99). Needs Xvfb (xvfb),
# xwininfo (x11-utils), xdotool and import (imagemagick).
#
# Each shot starts the game on a record file, steps through the record with
# the panel's forward button, and may turn the view with the keys before the
# window is taken. To add a shot, write its record and call `shot`.
set -euo pipefail

build=${1:-build}
out=${2:-docs}
display=":${DISPLAY_NUMBER:-99}"
game="$build/zandrik"

for tool in Xvfb xwininfo xdotool import; do
  command -v "$tool" >/dev/null || { echo "screenshots.sh: $tool is missing" >&2; exit 1; }
done
[ -x "$game" ] || { echo "screenshots.sh: no $game; build it first" >&2; exit 1; }
mkdir -p "$out"

work=$(mktemp -d)
xvfb_pid=""
game_pid=""
cleanup() {
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
export DISPLAY=$display
for _ in $(seq 50); do xwininfo -root >/dev/null 2>&1 && break; sleep 0.1; done

# The game's remembered settings stay out of the shots, and the shots out of
# the user's settings.
export XDG_CONFIG_HOME="$work/config"

# shot NAME RECORD STEPS KEYS SCALE [WIDTH HEIGHT] [OPTIONS...]
#   RECORD  the record file's text; STEPS  1 to step to the record's end
#           (the End key), 0 to stay at its start;
#   KEYS    keys typed afterwards (e.g. "6 6 2"), "" for none;
#   SCALE   QT_SCALE_FACTOR; WIDTH HEIGHT  a new window size, "" "" to keep it.
shot() {
  local name=$1 record=$2 steps=$3 keys=$4 scale=$5 width=$6 height=$7
  shift 7
  printf '%s' "$record" >"$work/$name.zdk"
  QT_SCALE_FACTOR=$scale "$game" "$@" "$work/$name.zdk" >/dev/null 2>&1 &
  game_pid=$!
  local id
  id=$(xdotool search --sync --onlyvisible --name '^Zandrik$' | head -1)
  # Into the corner: at twice the scale the window would reach past the screen.
  xdotool windowmove --sync "$id" 0 0
  sleep 1
  xdotool windowfocus --sync "$id"
  if [ "$steps" -gt 0 ]; then
    xdotool key End
    sleep 0.2
  fi
  for key in $keys; do
    xdotool key "$key"
    sleep 0.1
  done
  if [ -n "$width" ]; then
    xdotool windowsize "$id" "$width" "$height"
  fi
  # Away from the window, so that no tool tip shows.
  xdotool mousemove 0 0
  sleep 1.5
  # WHOLE_SCREEN=1 takes every window of the game (the message and state
  # windows too), cut to where they are.
  if [ "${WHOLE_SCREEN:-0}" = 1 ]; then
    # The state window and the message window side by side right of the board.
    local other
    other=$(xdotool search --onlyvisible --name '^状態の詳細$' | head -1)
    [ -n "$other" ] && xdotool windowmove --sync "$other" 410 0
    other=$(xdotool search --onlyvisible --name '^メッセージ$' | head -1)
    [ -n "$other" ] && xdotool windowmove --sync "$other" 410 200
    sleep 1
    import -window root -trim +repage "$out/$name.png"
  else
    import -window "$id" "$out/$name.png"
  fi
  kill "$game_pid"
  wait "$game_pid" 2>/dev/null || true
  game_pid=""
  echo "$out/$name.png"
}

# A game in progress: the first player's three along the long diagonal
# (0 empty), the second's along a row of layer 0 (4 empty), marked in green.
in_progress="6 21 5 42 6 63 7"
# The first player wins down the column x = 1 of layer 1, whose stones all
# but touch: the winning line must still show.
column_win="7 17 0 21 42 25 63 29"
# The same along a row of layer 1 and along a diagonal of layer 2.
row_win="7 20 0 21 42 22 63 23"
diagonal_win="7 32 0 37 21 42 63 47"

shot screenshot "$in_progress" 1 "" 1 "" "" -w3
shot won_in_a_layer "$column_win" 1 "" 1 "" ""
shot won_row "$row_win" 1 "" 1 "" ""
shot won_diagonal "$diagonal_win" 1 "" 1 "" ""
shot coordinates_turned "$in_progress" 1 "6 6 6 2 2" 1 "" ""
shot wide_window "$column_win" 1 "" 1 760 460
# Asked for 200 × 218: the window stops at its minimum.
shot smallest "$in_progress" 1 "" 1 200 218
shot scale_2 "$column_win" 1 "" 2 "" ""
# A won position with its verdict in the state window and the hint (Ctrl+H)
# marked on the board and explained in the message window.
WHOLE_SCREEN=1 shot hint_and_verdict "14 12 3 38 51 35 63 44 41 60 28 43 59 55 48" 1 "ctrl+h" 1 "" "" -msg -stat
