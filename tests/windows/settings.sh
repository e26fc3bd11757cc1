#!/usr/bin/env bash
# gallery.exe under Wine remembers how it was left in %APPDATA%\Shooting Gallery\settings.txt:
# quit in a 1000 x 750 window, it starts in that window again; --full-screen wins over that, and
# a window made after it has the remembered size; a window resized and then left for full screen
# is remembered at its new size; a bad or unreadable file never stops a start
# (full screen, as by default) and is written anew when the game ends. The file holds the mode
# and the size and nothing of the game's own.
set -euo pipefail
source "$(dirname "$0")/common.bash"

make_prefix
start_xvfb 1280x1024x24
make_art "$work/art"
probe() { wine "$windows_build/windows-probe.exe" "$@" | tr -d '\r'; }
settings=$settings_folder/settings.txt

# Starts the game with the options given and waits for its window.
open_game() {
  start_game "$work/art" "$@"
  wait_until 30 window_shown "Shooting Gallery" || fail "no game window ($*)"
  sleep 2
}
# The window as Windows reports it: sets caption (yes or no), cw and ch (its picture area).
look() {
  probe window >"$work/window" || fail "the probe found no game window"
  caption=$(awk '/^caption/ { print $2 }' "$work/window")
  read -r _ _ _ cw ch < <(grep '^client' "$work/window")
}
close_game() {
  xdotool key alt+F4
  wait_for_exit 20
  [ "$game_status" -eq 0 ] || fail "exit status $game_status after Alt+F4 ($1)"
}

# Nothing remembered: full screen. Made a window by Alt+Enter and that made 1000 x 750 (Wine
# sizes the window's picture area as the X window).
open_game
look
[ "$caption" = no ] || fail "the first start is not full screen"
xdotool key alt+Return
sleep 1
xdotool windowsize "$(window_titled "Shooting Gallery")" 1000 750
sleep 1
look
[ "$cw x $ch" = "1000 x 750" ] || fail "the window was not made 1000 x 750 ($cw x $ch)"
close_game "in the 1000 x 750 window"
[ "$(grep -v '^#' "$settings" | tr -d '\r')" = "$(printf 'mode window\nsize 1000 750')" ] ||
  fail "not the window's mode and size alone in the settings: $(cat "$settings")"

open_game
look
[ "$caption $cw x $ch" = "yes 1000 x 750" ] || fail "the next start is not the 1000 x 750 window ($caption $cw x $ch)"
close_game "in the remembered window"

# The command line wins; a window then takes the remembered size.
open_game --full-screen
look
[ "$caption" = no ] || fail "--full-screen did not start in full screen"
xdotool key alt+Return
sleep 1
look
[ "$caption $cw x $ch" = "yes 1000 x 750" ] || fail "Alt+Enter did not give the remembered window ($caption $cw x $ch)"
xdotool key alt+Return
sleep 1
close_game "after --full-screen"
grep -qx 'mode full-screen' "$settings" || fail "full screen was not remembered"
grep -qx 'size 1000 750' "$settings" || fail "the window's size was lost in full screen"

# Resized, then made full screen and closed there: the next window has the size it was left at.
open_game --window
xdotool windowsize "$(window_titled "Shooting Gallery")" 1200 900
sleep 1
xdotool key alt+Return
sleep 1
look
[ "$caption" = no ] || fail "Alt+Enter from the resized window did not give the full screen"
close_game "in full screen after a resize"
grep -qx 'size 1200 900' "$settings" ||
  fail "the resized window's size was not remembered in full screen: $(cat "$settings")"
open_game --window
look
[ "$caption $cw x $ch" = "yes 1200 x 900" ] ||
  fail "the next window is not the 1200 x 900 one left ($caption $cw x $ch)"
close_game "in the window resized before full screen"

# A bad file and an unreadable one (a folder in its place): full screen, and written anew.
for bad in damaged folder; do
  rm -rf "$settings"
  if [ "$bad" = damaged ]; then
    printf 'mode wind\377ow\nsize 99999 -3\n\0\0\0' >"$settings"
  else
    mkdir "$settings"
  fi
  open_game
  look
  [ "$caption" = no ] || fail "with a $bad file the game did not start in full screen"
  close_game "with a $bad file"
  if [ "$bad" = damaged ]; then
    grep -qx 'mode full-screen' "$settings" || fail "the damaged file was not written anew"
  else
    [ -d "$settings" ] || fail "the folder in the file's place is gone"
  fi
done
echo "ok: the window's mode and size are remembered; --full-screen wins; bad files never stop a start"
