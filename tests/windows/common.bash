# Shared by the scripts of this folder (sourced, not run: only *.sh files are tests). Each script
# gets the Linux build directory as $1; the Windows build is build-windows/ beside it. Each script
# has a Wine prefix of its own, made once and kept, and ends its Wine server when it ends.

build=$(cd "$1" && pwd)
windows_build=$(cd "$build/../build-windows" 2>/dev/null && pwd) || {
  echo "FAIL: no Windows build beside $build (scripts/build-windows makes it)" >&2
  exit 1
}
work=$(mktemp -d)
script_name=$(basename "$0" .sh)
export WINEPREFIX="$build/wine/$script_name"
export WINEARCH=win64
# No debugger may attach to a crash, no dialog may wait for a click, and no add-on installer may
# start with a new prefix. Wine's own messages are no verdict: exit status and files are.
export WINEDLLOVERRIDES="winedbg.exe=d;mscoree=d;mshtml=d"
export WINEDEBUG=-all
xvfb_pid=
game_pid=

cleanup() {
  if [ -n "$game_pid" ]; then kill -KILL "$game_pid" 2>/dev/null || true; fi
  wineserver -k 2>/dev/null || true
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; wait "$xvfb_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  if [ -s "$work/stderr" ]; then echo "--- the program's standard error:" >&2; tail -n 40 "$work/stderr" >&2; fi
  exit 1
}

# The prefix, made the first time: a crash ends the program at once instead of showing a dialog.
make_prefix() {
  if [ ! -f "$WINEPREFIX/.ready" ]; then
    rm -rf "$WINEPREFIX"
    mkdir -p "$WINEPREFIX"
    wineboot -i >/dev/null 2>&1 || fail "wineboot could not make $WINEPREFIX"
    wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f \
      >/dev/null 2>&1 || fail "cannot turn off the crash dialog"
    wineserver -w
    touch "$WINEPREFIX/.ready"
  fi
}

# A virtual X server of the given size on a display it picks itself.
start_xvfb() {
  : >"$work/display"
  Xvfb -displayfd 3 -screen 0 "$1" -nolisten tcp -noreset 3>"$work/display" 2>"$work/xvfb.log" &
  xvfb_pid=$!
  for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    sleep 0.1
  done
  [ -s "$work/display" ] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
  export DISPLAY=":$(head -n1 "$work/display")"
}

# Starts gallery.exe in directory $1 (further arguments are its own) with its standard error in
# $work/stderr.
start_game() {
  local dir=$1
  shift
  (cd "$dir" && exec wine "$windows_build/gallery.exe" "$@") >"$work/stdout" 2>"$work/stderr" &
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

# The X window of a Windows window with the given title (Wine names X windows by title).
window_titled() { xwininfo -root -tree | grep -F "\"$1\":" | awk '{ print $1; exit }'; }
window_shown() { [ -n "$(window_titled "$1")" ]; }

click_at() {
  xdotool mousemove "$1" "$2"
  sleep 0.3
  xdotool click 1
  sleep 0.5
}
