#!/usr/bin/env bash
# A short real game on a virtual X server, all through the mouse and keyboard: Start, play a
# little, F9, Escape, High Scores (the name entry, since a game was played), a name, Enter, Back,
# Help and Back, Credits and Back, Exit, Close (each step only works if the one before did). The game must end with status 0, leave the exact high-score file and a capture.
set -euo pipefail
source "$(dirname "$0")/common.bash"
source "$(dirname "$0")/drive.bash"

start_xvfb 800x600x24  # the picture at its own size: screen pixels are game pixels
make_art "$work/art"
start_game "$work/art"
wait_for_window

start_play
for _ in 1 2 3; do          # shoot at the sky left of every window: no monster stands there
  click_at 20 130
done
xdotool key F9
sleep 0.5
go_to_name_entry
enter_name Tester
click_at 424 535            # Back
click_at 400 322            # Help
click_at 738 18             # Back
click_at 400 521            # Credits
click_at 738 18             # Back
click_at 400 570            # Exit
click_at 722 565            # Close
wait_for_exit 20
[ "$game_status" -eq 0 ] || fail "exit status $game_status, expected 0"

# No file before: the score 0 at level 1 ranks above none of the first three built-in entries
# and takes the last place.
score_table Quorbex 1410 3 Quorbex 650 2 Quorbex 150 1 Tester 0 1 >"$work/expected.sav"
cmp "$work/art/Scores.sav" "$work/expected.sav" || fail "Scores.sav does not hold the expected 112 bytes"

capture="$work/art/GAME0.bmp"
[ -f "$capture" ] || fail "F9 wrote no GAME0.bmp"
[ "$(stat -c %s "$capture")" -eq 1440054 ] || fail "GAME0.bmp is not 1,440,054 bytes"
[ "$(head -c 2 "$capture")" = BM ] || fail "GAME0.bmp is not a bitmap"
brightest=$(convert "$capture" -format "%[fx:maxima]" info:)
awk -v b="$brightest" 'BEGIN { exit !(b > 0) }' || fail "the capture is all black"
mkdir -p "$build/xvfb"
convert "$capture" "$build/xvfb/full-game-capture.png" || fail "ImageMagick cannot read GAME0.bmp"
echo "ok: a whole short game through the X server, Scores.sav and GAME0.bmp as expected"
