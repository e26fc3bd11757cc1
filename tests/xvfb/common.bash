# Shared by the scripts of this folder (sourced, not run: only *.sh files are tests), and by the
# benchmarks under a virtual X server, which pass the build directory when they source it.
# Each script gets the build directory as $1 and cleans up after itself whatever happens.

build=$(cd "$1" && pwd)
work=$(mktemp -d)
# The game remembers how its window was left in the player's settings folder: each script has a
# fresh one of its own, so no game of one test starts as another test left it.
export XDG_CONFIG_HOME="$work/config"
xvfb_pid=
game_pid=

cleanup() {
  if [ -n "$game_pid" ]; then kill -KILL "$game_pid" 2>/dev/null || true; fi
  stop_openbox
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; wait "$xvfb_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  if [ -s "$work/stderr" ]; then echo "--- the game's standard error:" >&2; cat "$work/stderr" >&2; fi
  exit 1
}

# A virtual X server of size $1 on a display it picks itself. It keeps running as it is when its
# last client leaves, unless other options are given in place of that (-noreset).
start_xvfb() {
  local options=("${@:2}")
  [ $# -gt 1 ] || options=(-noreset)
  : >"$work/display"
  Xvfb -displayfd 3 -screen 0 "$1" -nolisten tcp "${options[@]}" 3>"$work/display" 2>"$work/xvfb.log" &
  xvfb_pid=$!
  for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    sleep 0.1
  done
  [ -s "$work/display" ] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
  export DISPLAY=":$(head -n1 "$work/display")"
}

# openbox on the virtual X server, with the machine's default settings but never its user's,
# and a top margin of $1 pixels (0 when not given) that it keeps free of windows as it would a
# panel's: the desktop's usable area starts below it.
start_openbox() {
  mkdir -p "$work/home/.config/openbox"
  sed "s|<top>0</top>|<top>${1:-0}</top>|" /etc/xdg/openbox/rc.xml >"$work/home/.config/openbox/rc.xml"
  HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" openbox --sm-disable \
    >"$work/openbox.log" 2>&1 &
  wm_pid=$!
  wait_until 20 wm_running || fail "openbox did not start: $(cat "$work/openbox.log")"
}
wm_pid=
wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
stop_openbox() {
  if [ -n "$wm_pid" ]; then kill "$wm_pid" 2>/dev/null || true; wait "$wm_pid" 2>/dev/null || true; fi
  wm_pid=
}

# The default art in a new directory $1.
make_art() {
  mkdir -p "$1"
  "$build/gallery-art" "$1" >/dev/null || fail "gallery-art failed"
}

# Starts the game in directory $1 (with the options that follow) with its standard error in
# $work/stderr, silent unless game_env holds other settings (VARIABLE=value ...). Interrupts
# reach it as they would from a terminal (a background job of a script would ignore them
# otherwise).
game_env=()
start_game() {
  local dir=$1
  shift
  (cd "$dir" && exec env --default-signal=INT SDL_AUDIODRIVER=dummy "${game_env[@]}" \
     "$build/gallery" "$@") >"$work/stdout" 2>"$work/stderr" &
  game_pid=$!
}

running() { kill -0 "$game_pid" 2>/dev/null; }

# Waits up to $1 seconds for the game to end and sets game_status.
wait_for_exit() {
  for _ in $(seq $(($1 * 10))); do
    running || break
    sleep 0.1
  done
  running && fail "the game did not end within $1 s"
  game_status=0
  wait "$game_pid" || game_status=$?
  game_pid=
}

# Waits up to $1 seconds for command $2... to succeed.
wait_until() {
  local seconds=$1
  shift
  for _ in $(seq $((seconds * 10))); do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}

# Kills the virtual X server started last (each script may start several in turn), and the
# window manager on it.
stop_xvfb() {
  stop_openbox
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; wait "$xvfb_pid" 2>/dev/null || true; fi
  xvfb_pid=
}

# The game's frame on the headless back end, as the reference for the real one: gallery-sim in a
# copy of the art in $1 runs the script $2 and captures frame 30 into $3 (an 800 x 600 BMP).
reference_frame() {
  local dir
  dir=$(mktemp -d "$work/reference.XXXX")
  cp -r "$1/Tex" "$1/Audio" "$dir"
  { cat "$2"; echo "30 key f9"; } >"$dir/script"
  "$build/tools/sim/gallery-sim" --dir "$dir" --frames 40 --script "$dir/script" >/dev/null ||
    fail "gallery-sim could not make the reference frame"
  mv "$dir/GAME0.bmp" "$3"
}

# The screen pixel at the centre of game pixel ($1, $2) of a picture shown at left top width
# height: sets px py.
point_at() {
  px=$((left + (2 * $1 + 1) * width / 1600))
  py=$((top + (2 * $2 + 1) * height / 1200))
}
# A left click at screen pixel ($1, $2), or at pixel ($1, $2) of window $pointer_window when
# that is set, with time for the game to see the pointer there first.
pointer_window=
click_at() {
  xdotool mousemove ${pointer_window:+--window "$pointer_window"} "$1" "$2"
  sleep 0.3
  xdotool click 1
  sleep 0.5
}
# Moves the X pointer to ($1, $2) and checks that it comes to rest at ($3, $4).
pointer_at() {
  xdotool mousemove "$1" "$2"
  sleep 0.3
  [ "$(xdotool getmouselocation | awk '{ print $1, $2 }')" = "x:$3 y:$4" ] ||
    fail "the pointer moved to ($1, $2) is at $(xdotool getmouselocation), not ($3, $4)"
}

# Where window $1 is on the screen and its size: "X Y WIDTH HEIGHT".
window_geometry() {
  xwininfo -id "$1" | awk '/Absolute upper-left X/ { x = $4 } /Absolute upper-left Y/ { y = $4 }
                           /Width:/ { w = $2 } /Height:/ { h = $2 } END { print x, y, w, h }'
}
window_size() { window_geometry "$1" | awk '{ print $3 "x" $4 }'; }

# The bytes of a high-score file: NAME SCORE LEVEL for each record (scores below 65536). The game
# stores each line feed byte as CR LF, which this leaves to the caller.
score_table() {
  while [ $# -gt 0 ]; do
    printf '%s' "$1"
    head -c $((20 - ${#1})) /dev/zero
    printf "$(printf '\\x%02x\\x%02x\\x00\\x00\\x%02x\\x00\\x00\\x00' $(($2 & 255)) $(($2 >> 8)) "$3")"
    shift 3
  done
}
