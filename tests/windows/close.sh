#!/usr/bin/env bash
# Alt+F4, and the Close of the window's menu (as the taskbar sends it), end gallery.exe under Wine
# with status 0, in full screen (DirectDraw's exclusive mode on an 800 x 600 screen) as in a
# window. A name being typed on the name entry is not saved, as with Escape.
set -euo pipefail
source "$(dirname "$0")/common.bash"

make_prefix
start_xvfb 800x600x24
make_art "$work/art"
probe() { wine "$windows_build/windows-probe.exe" "$@"; }

# MODE (option) WAY SCREEN
cases=(
  "--full-screen alt+F4 name-entry"
  "--full-screen menu-close main-menu"
  "--window alt+F4 main-menu"
  "--window menu-close main-menu"
)
for case in "${cases[@]}"; do
  read -r mode way screen <<<"$case"
  rm -f "$work/art/Scores.sav"
  start_game "$work/art" "$mode"
  wait_until 30 window_shown "Shooting Gallery" || fail "$case: no game window"
  sleep 3
  if [ "$screen" = name-entry ]; then
    click_at 400 276          # Start
    xdotool key space         # skip the level intro
    sleep 1
    xdotool key Escape
    sleep 0.5
    click_at 400 370          # High Scores: the name entry for the game just played
    xdotool type --delay 80 "Tes"
    sleep 0.5
  fi
  case $way in
    alt+F4) xdotool key alt+F4 ;;
    menu-close) probe close || fail "$case: the probe found no game window" ;;
  esac
  wait_for_exit 20
  [ "$game_status" -eq 0 ] || fail "$case: exit status $game_status, expected 0"
  [ ! -e "$work/art/Scores.sav" ] || fail "$case: the name being typed was saved"
done
echo "ok: Alt+F4 and the window menu's Close end the game with status 0, full screen and in a window"
