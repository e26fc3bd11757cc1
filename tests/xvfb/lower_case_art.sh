#!/usr/bin/env bash
# The real game plays from an art folder whose every name is in lower case (as folders made
# where names have no case come), reads and saves an existing high-score file through its own
# name "scores.SAV", and writes its capture under the game's own name GAME0.bmp.
set -euo pipefail
source "$(dirname "$0")/common.bash"
source "$(dirname "$0")/drive.bash"

start_xvfb 800x600x24
make_art "$work/art"
find "$work/art" -mindepth 1 -depth | while read -r path; do
  lower=$(dirname "$path")/$(basename "$path" | tr 'A-Z' 'a-z')
  [ "$path" = "$lower" ] || mv "$path" "$lower"
done
[ -f "$work/art/tex/srcblt/menu/start.tex" ] && [ -f "$work/art/audio/bkgnd.mus" ] ||
  fail "the art was not renamed"

score_table Ann 900 3 Bob 500 2 Cy 300 1 "" 0 0 >"$work/art/scores.SAV"

start_game "$work/art"
wait_for_window
running || fail "the game ended at start-up"
grep -q "Can't Load\|Media not found" "$work/stderr" && fail "the game did not find its art"

start_play
xdotool key F9
sleep 0.5
go_to_name_entry
enter_name Low
running || fail "the game ended in play"
interrupt_game

# Score 0 at level 1 takes the empty last place of the table that was read.
score_table Ann 900 3 Bob 500 2 Cy 300 1 Low 0 1 >"$work/expected.sav"
cmp "$work/art/scores.SAV" "$work/expected.sav" || fail "scores.SAV does not hold the new table"
[ ! -e "$work/art/Scores.sav" ] || fail "a second high-score file Scores.sav was made"
[ "$(stat -c %s "$work/art/GAME0.bmp" 2>/dev/null)" = 1440054 ] || fail "F9 wrote no GAME0.bmp"
echo "ok: the game played from lower-case art, saved through scores.SAV and wrote GAME0.bmp"
