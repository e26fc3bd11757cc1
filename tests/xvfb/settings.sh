#!/usr/bin/env bash
# The real game remembers how it was left in $XDG_CONFIG_HOME/shooting-gallery/settings.txt, else
# ~/.config/shooting-gallery/: quit in a 1000 x 750 window, it starts in that window again;
# --full-screen wins, and a window made after it has the remembered size; a window resized and
# then left for full screen is remembered at its new size; a bad or unreadable file never stops
# a start (full screen, as by default) and a bad one is written anew when the game ends. The file holds the mode and the size and nothing of the game's own.
set -euo pipefail
source "$(dirname "$0")/common.bash"
source "$(dirname "$0")/drive.bash"

start_xvfb 1920x1080x24
make_art "$work/art"
settings=$XDG_CONFIG_HOME/shooting-gallery/settings.txt

open_game() {
  start_game "$work/art" "$@"
  wait_for_window
}
size_is() { [ "$(window_size "$(game_window)")" = "$1" ]; }
remembered() { grep -v '^#' "$settings" | tr '\n' ' '; }

open_game --window
size_is 800x600 || fail "the first window is not 800 x 600"
xdotool windowsize "$(game_window)" 1000 750
sleep 0.5
interrupt_game "in the 1000 x 750 window"
[ "$(remembered)" = "mode window size 1000 750 " ] ||
  fail "not the window's mode and size alone in the settings: $(cat "$settings")"

open_game
size_is 1000x750 || fail "the next start is not the 1000 x 750 window"
interrupt_game "in the remembered window"

open_game --full-screen
size_is 1920x1080 || fail "--full-screen did not start in full screen"
xdotool key alt+Return
sleep 0.5
size_is 1000x750 || fail "Alt+Enter did not give the remembered window"
xdotool key alt+Return
sleep 0.5
interrupt_game "after --full-screen"
[ "$(remembered)" = "mode full-screen size 1000 750 " ] ||
  fail "full screen with the window's size was not remembered: $(cat "$settings")"

# Resized, then made full screen and quit there: the next window has the size it was left at.
open_game --window
xdotool windowsize "$(game_window)" 1200 900
sleep 0.5
xdotool key alt+Return
sleep 0.5
size_is 1920x1080 || fail "Alt+Enter from the resized window did not give the full screen"
interrupt_game "in full screen after a resize"
[ "$(remembered)" = "mode full-screen size 1200 900 " ] ||
  fail "full screen with the resized window's size was not remembered: $(cat "$settings")"
open_game --window
size_is 1200x900 || fail "the next window is $(window_size "$(game_window)"), not the 1200 x 900 left"
interrupt_game "in the window resized before full screen"

for bad in damaged folder; do
  rm -rf "$settings"
  if [ "$bad" = damaged ]; then
    printf 'mode wind\377ow\nsize 99999 -3\n\0\0\0' >"$settings"
  else
    mkdir "$settings"
  fi
  open_game
  size_is 1920x1080 || fail "with a $bad file the game did not start in full screen"
  interrupt_game "with a $bad file"
  if [ "$bad" = damaged ]; then
    [ "$(remembered)" = "mode full-screen " ] || fail "the damaged file was not written anew"
  else
    [ -d "$settings" ] || fail "the folder in the file's place is gone"
  fi
done

# Without XDG_CONFIG_HOME, in ~/.config.
unset XDG_CONFIG_HOME
export HOME="$work/home"
open_game --window
interrupt_game "with HOME alone"
grep -qx 'mode window' "$HOME/.config/shooting-gallery/settings.txt" ||
  fail "nothing remembered in ~/.config/shooting-gallery"
echo "ok: the window's mode and size are remembered; --full-screen wins; bad files never stop a start"
