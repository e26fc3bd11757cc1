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
# No foreground in front of the monsters in the windows, which show magenta, their white flags
# blue, and their explosions cyan; everything else black.
scripted_art "$work/art" TeethMonster='#ff00ff' Evil='#ff00ff' FireMonsterL='#ff00ff' \
  FireMonsterR='#ff00ff' PeaceFlag='#0000ff' Exp='#00ffff' FethardFront=clear
cp -r "$work/art" "$work/sim"
printf '1 move 700 100\n20 key f9\n' >"$work/sim.script"
"$build/tools/sim/gallery-sim" --dir "$work/sim" --script "$work/sim.script" --frames 40 \
  >/dev/null || fail "gallery-sim failed"

echo unplugged >"$work/pad"
(cd "$work/art" && exec env SDL_AUDIODRIVER=dummy "$build/gallery-pad-probe" "$work/pad") \
  >"$work/stdout" 2>"$work/stderr" &
game_pid=$!
wait_for_window

python3 "$(dirname "$0")/pad_player.py" "$work/pad" "$work/art" || fail "the player's controller failed"
wait_for_exit 20
[ "$game_status" -eq 0 ] || fail "exit status $game_status, expected 0"

cmp "$work/art/GAME0.bmp" "$work/sim/GAME0.bmp" ||
  fail "the menu with the pointer steered onto (700, 100) differs from the simulator's"
score=$(python3 "$(dirname "$0")/saved_score.py" "$work/art/Scores.sav" ACE)
[ -n "$score" ] || fail "Scores.sav holds no ACE"
[ "$score" -gt 0 ] || fail "ACE scored $score: no monster was shot"
echo "ok: a game with the controller alone, the menu's capture the simulator's, ACE saved with $score points"
