#!/usr/bin/env bash
# gallery.exe under Wine takes XInput from the system's folder alone: libraries under XInput's
# names in the game's own folder, which it is started from, are never loaded, while the same
# library put in the system's folder in their place is (so the game did look for a controller).
# Wine is told to prefer such files to its own, as Windows, which has no libraries of its own,
# always does.
set -euo pipefail
source "$(dirname "$0")/common.bash"

make_prefix
start_xvfb 800x600x24
export WINEDLLOVERRIDES="$WINEDLLOVERRIDES;xinput1_4,xinput1_3,xinput9_1_0=n,b"
libraries=(xinput1_4.dll xinput1_3.dll xinput9_1_0.dll)
planted=$windows_build/planted-library.dll
mark=$work/loaded.txt
PLANTED_MARK=$(winepath -w "$mark")
export PLANTED_MARK

# Starts the game in its folder $1, from there, and ends it once it has looked for its
# controllers a while.
play_a_moment() {
  (cd "$1" && exec wine "$1/gallery.exe") >"$work/stdout" 2>"$work/stderr" &
  game_pid=$!
  wait_until 30 window_shown "Shooting Gallery" || fail "$2: no game window"
  sleep 3
  xdotool key alt+F4
  wait_for_exit 20
  [ "$game_status" -eq 0 ] || fail "$2: exit status $game_status, expected 0"
}

make_art "$work/game"
cp "$windows_build/gallery.exe" "$work/game/"
for library in "${libraries[@]}"; do
  cp "$planted" "$work/game/$library"
done
play_a_moment "$work/game" "beside the game"
[ ! -e "$mark" ] || fail "a library beside the game was loaded: $(tr -d '\r' <"$mark")"

# The prefix is not ready while the system's own library is out of its place, so a run cut
# short here leaves the next run a new prefix.
system=$WINEPREFIX/drive_c/windows/system32
rm "$WINEPREFIX/.ready"
mv "$system/xinput1_4.dll" "$work/xinput1_4.dll.system"
cp "$planted" "$system/xinput1_4.dll"
for library in "${libraries[@]}"; do rm "$work/game/$library"; done
play_a_moment "$work/game" "in the system's folder"
mv -f "$work/xinput1_4.dll.system" "$system/xinput1_4.dll"
touch "$WINEPREFIX/.ready"
[ -e "$mark" ] || fail "the game loaded no library from the system's folder: it never looked"
grep -qi 'system32\\xinput1_4.dll' "$mark" ||
  fail "the game loaded XInput from elsewhere: $(tr -d '\r' <"$mark")"
echo "ok: XInput taken from the system's folder alone"
