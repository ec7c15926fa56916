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

# The forward button's middle, in the client area's own pixels at the first
# size (400 × 400): the panel's last control.
next_x=356
next_y=13

# shot NAME RECORD STEPS KEYS SCALE [WIDTH HEIGHT] [OPTIONS...]
#   RECORD  the record file's text; STEPS  clicks on the forward button;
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
  # The client area is the bottom 400 × 400 (times the scale) of the window,
  # below the menu bar.
  local window_height client_top
  window_height=$(xwininfo -id "$id" | awk '/Height:/ {print $2}')
  client_top=$((window_height - 400 * scale))
  for _ in $(seq "$steps"); do
    xdotool mousemove --window "$id" $((next_x * scale)) $((client_top + next_y * scale)) click 1
    sleep 0.2
  done
  [ -n "$keys" ] && xdotool windowfocus --sync "$id"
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
  import -window "$id" "$out/$name.png"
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

shot screenshot "$in_progress" 6 "" 1 "" "" -w3
shot won_in_a_layer "$column_win" 7 "" 1 "" ""
shot won_row "$row_win" 7 "" 1 "" ""
shot won_diagonal "$diagonal_win" 7 "" 1 "" ""
shot coordinates_turned "$in_progress" 6 "6 6 6 2 2" 1 "" ""
shot wide_window "$column_win" 7 "" 1 760 460
# Asked for 200 × 218: the window stops at its minimum.
shot smallest "$in_progress" 6 "" 1 200 218
shot scale_2 "$column_win" 7 "" 2 "" ""
