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
