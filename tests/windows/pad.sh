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
# No foreground in front of the monsters in the windows, which show magenta, their white flags
# blue, and their explosions cyan; everything else black.
scripted_art "$work/art" TeethMonster='#ff00ff' Evil='#ff00ff' FireMonsterL='#ff00ff' \
  FireMonsterR='#ff00ff' PeaceFlag='#0000ff' Exp='#00ffff' FethardFront=clear
cp -r "$work/art" "$work/sim"
printf '1 move 700 100\n20 key f9\n' >"$work/sim.script"
"$build/tools/sim/gallery-sim" --dir "$work/sim" --script "$work/sim.script" --frames 40 \
  >/dev/null || fail "gallery-sim failed"

echo unplugged >"$work/pad"
(cd "$work/art" && exec wine "$windows_build/gallery-pad-probe.exe" "Z:$work/pad") \
  >"$work/stdout" 2>"$work/stderr" &
game_pid=$!
wait_until 30 window_shown "Shooting Gallery" || fail "no game window"
sleep 3

python3 "$(dirname "$0")/../xvfb/pad_player.py" "$work/pad" "$work/art" ||
  fail "the player's controller failed"
wait_for_exit 20
[ "$game_status" -eq 0 ] || fail "exit status $game_status, expected 0"

cmp "$work/art/GAME0.bmp" "$work/sim/GAME0.bmp" ||
  fail "the menu with the pointer steered onto (700, 100) differs from the simulator's"
score=$(python3 "$(dirname "$0")/../xvfb/saved_score.py" "$work/art/Scores.sav" ACE)
[ -n "$score" ] || fail "Scores.sav holds no ACE"
[ "$score" -gt 0 ] || fail "ACE scored $score: no monster was shot"
echo "ok: a game with the controller alone under Wine, the menu's capture the simulator's, ACE saved with $score points"
