# Shared by the screenshot scripts: the game on a fresh virtual X server of
# its own for each shot, and the shot cut out of the screen. Sourced after the
# script has set `default_display`; takes the script's arguments
# [build/zandrik] [display number].
game=$(realpath "${1:-build/zandrik}")
display=":${2:-$default_display}"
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
# A settings folder of our own: the shots show the program as it starts.
export XDG_CONFIG_HOME="$work/config"

# Each shot gets a fresh server: with no window manager, nothing repaints
# the root window where an earlier shot's windows were.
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
  # Keys sent to a window directly are marked as synthetic and Qt drops
  # them; the window gets the focus and the keys go the ordinary way.
  xdotool windowfocus --sync "$window"
}

stop() {
  kill "$app" 2>/dev/null || true
  wait "$app" 2>/dev/null || true
  app=""
  kill "$xvfb" 2>/dev/null || true
  wait "$xvfb" 2>/dev/null || true
  xvfb=""
}

shot() {  # shot NAME [GEOMETRY]: the screen around the main window
  sleep 0.7
  import -window root "$work/root.png"
  convert "$work/root.png" -crop "${2:-760x680+300+60}" +repage "$docs/$1"
  echo "wrote docs/$1"
}
