#!/usr/bin/env bash
# A whole game of gallery.exe's under Wine with nothing but a game controller, XInput's calls
# answered by the probe's stand-in (tests/xvfb/pad_player.py plays it), in DirectDraw's exclusive
# 800 x 600 mode: the stick steers the pointer onto a place of the menu, where the game's F9
# capture must be byte for byte the simulator's with the mouse there; then Start, the intro
# skipped, a monster shot (the controller unplugged and plugged in again on the way), Escape,
# High Scores, ACE on the wheel of letters, Start, Escape, Exit, Close. The game must end with
# status 0, and Scores.sav hold ACE with the points of the monster shot.
set -euo pipefail
source "$(dirname "$0")/common.bash"
# The scripted art of the Linux game's tests, and this folder's own way of finding the window.
source "$(dirname "$0")/../xvfb/drive.bash"
window_shown() { [ -n "$(window_titled "$1")" ]; }

make_prefix
start_xvfb 800x600x24
pad_game_art "$work/art" "$work/sim"

echo unplugged >"$work/pad"
(cd "$work/art" && exec wine "$windows_build/gallery-pad-probe.exe" "Z:$work/pad") \
  >"$work/stdout" 2>"$work/stderr" &
game_pid=$!
wait_until 30 window_shown "Shooting Gallery" || fail "no game window"
sleep 3

python3 "$(dirname "$0")/../xvfb/pad_player.py" "$work/pad" "$work/art" ||
  fail "the player's controller failed"
wait_for_exit 20
pad_game_played "$work/art" "$work/sim"
echo "ok: a game with the controller alone under Wine, the menu's capture the simulator's, ACE saved with $score points"
