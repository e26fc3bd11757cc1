#!/usr/bin/env bash
# A whole game with nothing but a game controller, one of SDL's own virtual ones, plugged in once
# the game shows (pad_player.py plays it): the stick steers the pointer onto a place of the menu,
# where the game's F9 capture must be byte for byte the simulator's with the mouse there; then
# Start, the intro skipped, a monster shot (the controller unplugged and plugged in again on the
# way), Escape, High Scores, ACE on the wheel of letters, Start, Escape, Exit, Close. The game
# must end with status 0, and Scores.sav hold ACE with the points of the monster shot.
set -euo pipefail
source "$(dirname "$0")/common.bash"
source "$(dirname "$0")/drive.bash"

start_xvfb 800x600x24  # screen pixels are game pixels
pad_game_art "$work/art" "$work/sim"

echo unplugged >"$work/pad"
(cd "$work/art" && exec env SDL_AUDIODRIVER=dummy "$build/gallery-pad-probe" "$work/pad") \
  >"$work/stdout" 2>"$work/stderr" &
game_pid=$!
wait_for_window

python3 "$(dirname "$0")/pad_player.py" "$work/pad" "$work/art" || fail "the player's controller failed"
wait_for_exit 20
pad_game_played "$work/art" "$work/sim"
echo "ok: a game with the controller alone, the menu's capture the simulator's, ACE saved with $score points"
