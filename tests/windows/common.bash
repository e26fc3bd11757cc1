# Shared by the scripts of this folder (sourced, not run: only *.sh files are tests). Each script
# gets the Linux build directory as $1; the Windows build is build-windows/ beside it. Each script
# has a Wine prefix of its own, made once and kept, and ends its Wine server when it ends.

# The virtual X server, the work folder and the waiting come from the tests of the Linux game.
source "$(dirname "${BASH_SOURCE[0]}")/../xvfb/common.bash"
windows_build=$(cd "$build/../build-windows" 2>/dev/null && pwd) || {
  echo "FAIL: no Windows build beside $build (scripts/build-windows makes it)" >&2
  exit 1
}
script_name=$(basename "$0" .sh)
export WINEPREFIX="$build/wine/$script_name"
# Wine keeps its server's socket in a folder of the temporary folder: this script's own, which
# goes with the script after the server.
export TMPDIR="$work"
export WINEARCH=win64
# No debugger may attach to a crash, no dialog may wait for a click, and no add-on installer may
# start with a new prefix. Wine's own messages are no verdict: exit status and files are.
export WINEDLLOVERRIDES="winedbg.exe=d;mscoree=d;mshtml=d"
export WINEDEBUG=-all

# The Wine server goes too, before the X server it talks to.
linux_cleanup=$(declare -f cleanup | tail -n +2)
eval "cleanup() { wineserver -k 2>/dev/null || true; $linux_cleanup; }"

# Where gallery.exe remembers how its window was left (%APPDATA%\Shooting Gallery).
settings_folder="$WINEPREFIX/drive_c/users/$(id -un)/AppData/Roaming/Shooting Gallery"

# The prefix, made the first time: a crash ends the program at once instead of showing a dialog.
# Every script starts without settings remembered, whatever an earlier run left.
make_prefix() {
  rm -rf "$settings_folder"
  if [ ! -f "$WINEPREFIX/.ready" ]; then
    rm -rf "$WINEPREFIX"
    mkdir -p "$WINEPREFIX"
    wineboot -i >"$work/wineboot.log" 2>&1 ||
      fail "wineboot could not make $WINEPREFIX: $(cat "$work/wineboot.log")"
    # Whatever the prefix's making left running has ended, and its server with it, before the
    # next program asks the prefix anything.
    wineserver -w
    crash_dialog_off || fail "cannot turn off the crash dialog: $(cat "$work/reg.log")"
    wineserver -w
    touch "$WINEPREFIX/.ready"
  fi
}
# On a busy machine a program can fail to start while the Wine server it found goes away: the
# setting is made again until it reads back as made.
crash_dialog_off() {
  local key='HKCU\Software\Wine\WineDbg'
  for _ in 1 2 3; do
    wine reg add "$key" /v ShowCrashDialog /t REG_DWORD /d 0 /f >>"$work/reg.log" 2>&1 || true
    wine reg query "$key" /v ShowCrashDialog 2>>"$work/reg.log" | tr -d '\r' |
      grep -Eq 'ShowCrashDialog +REG_DWORD +0x0$' && return 0
    sleep 1
  done
  return 1
}

# Starts gallery.exe in directory $1 (further arguments are its own) with its standard error in
# $work/stderr.
start_game() {
  local dir=$1
  shift
  (cd "$dir" && exec wine "$windows_build/gallery.exe" "$@") >"$work/stdout" 2>"$work/stderr" &
  game_pid=$!
}

# The X window of a Windows window with the given title (Wine names X windows by title).
window_titled() { xwininfo -root -tree | grep -F "\"$1\":" | awk '{ print $1; exit }'; }
window_shown() { [ -n "$(window_titled "$1")" ]; }

# What the game has read from files so far (Wine names the process after the program).
bytes_read() {
  local pid
  pid=$(pgrep -f "^$windows_build/gallery.exe" | head -n1)
  awk '/^rchar/ { print $2 }' "/proc/$pid/io"
}
# Fails unless the game read less than a tenth of its art in $2 since it had read $1 bytes: Wine
# reads a little of its own (fonts, settings) when a window changes, the game's reload of the art
# after a focus loss reads all of it.
expect_art_not_read() {
  local art
  art=$(du -sb --apparent-size "$2/Tex" "$2/Audio" | awk '{ s += $1 } END { print s }')
  [ $(($(bytes_read) - $1)) -lt $((art / 10)) ] || fail "switching modes read the art again"
}

# The keys probe of tests/windows/keys_probe.cpp (its arguments given), in a prefix of its own
# on an 800 x 600 X server, printing into $work/seen; ready for keys when this returns.
keys_probe="$windows_build/gallery-keys-probe.exe"
start_keys_probe() {
  (cd "$work" && exec wine "$keys_probe" "$@") >"$work/seen" 2>"$work/stderr" &
  game_pid=$!
  wait_until 30 window_shown "Keys" || fail "no window of the probe"
  wait_until 10 grep -q ready "$work/seen" || fail "the probe is not ready"
  sleep 1
}
