#!/usr/bin/env bash
# gallery.exe under Wine on an 800 x 600 virtual X server, in DirectDraw's exclusive mode, driven
# through the mouse and keyboard. The main menu's F9 capture must be byte for byte the one the
# simulator writes of the same frame on Linux, and one tap of F9 makes one capture; then Start,
# Space, a shot, F9 (a capture of play), Escape, High Scores (the name entry), a name, Enter,
# Back, Exit and Close must end the game with status 0 and leave the exact high-score file, its
# line feeds stored as CR LF, saved through the symbolic link that Scores.sav is here (Wine shows
# a Unix link as the file it leads to); Alt+Enter to a window and back in the middle of the name
# changes nothing of it.
set -euo pipefail
source "$(dirname "$0")/common.bash"

make_prefix
start_xvfb 800x600x24
make_art "$work/art"
cp -r "$work/art" "$work/sim"

stored() { perl -0777 -pe 's/\n/\r\n/g'; }  # every line feed as the game stores it
# Scores holding line feeds (2570 is 0x0A0A, 266 is 0x010A), and a last place the game's 0 ties
# and so takes.
mkdir "$work/kept"
score_table Ann 2570 3 Bob 266 2 Cid 10 1 Dan 0 2 | stored >"$work/kept/Scores.sav"
ln -s ../kept/Scores.sav "$work/art/Scores.sav"

# The pointer rests where no button is: the frame then depends on nothing else.
printf '1 move 700 100\n20 key f9\n' >"$work/sim.script"
"$build/tools/sim/gallery-sim" --dir "$work/sim" --script "$work/sim.script" --frames 40 \
  >/dev/null || fail "gallery-sim failed"
[ -f "$work/sim/GAME0.bmp" ] || fail "the simulator wrote no capture"

start_game "$work/art"
wait_until 30 window_shown "Shooting Gallery" || fail "no game window"
sleep 3
xdotool mousemove 700 100
sleep 1
xdotool key F9
wait_until 10 test -s "$work/art/GAME0.bmp" || fail "F9 wrote no GAME0.bmp"
sleep 1
cmp "$work/art/GAME0.bmp" "$work/sim/GAME0.bmp" ||
  fail "the main menu captured under Wine differs from the simulator's"
# One tap, one capture.
captures() { find "$work/art" -maxdepth 1 -name 'GAME*.bmp' | wc -l; }
[ "$(captures)" -eq 1 ] || fail "one tap of F9 wrote $(captures) captures"

click_at 400 276            # Start
sleep 0.5
xdotool key space           # skip the level intro
sleep 1
click_at 20 130             # the sky left of every window: no monster stands there
xdotool key F9
wait_until 10 test -s "$work/art/GAME1.bmp" || fail "F9 in play wrote no GAME1.bmp"
sleep 1
[ "$(captures)" -eq 2 ] || fail "one tap of F9 in play made $(($(captures) - 1)) captures"
xdotool key Escape
sleep 0.5
click_at 400 370            # High Scores: the name entry for the game just played
xdotool type --delay 80 "Tes"
# To a window and back to the exclusive mode in the middle of the name: neither the Enter nor a
# focus loss reaches the game, and nothing is read again.
before=$(bytes_read)
xdotool key alt+Return
full_screen() { [ "$(window_geometry "$(window_titled "Shooting Gallery")")" = "0 0 800 600" ]; }
wait_until 5 eval '! full_screen' || fail "Alt+Enter did not make a window"
xdotool key alt+Return
wait_until 5 full_screen || fail "Alt+Enter did not bring back the full screen"
sleep 0.5
expect_art_not_read "$before" "$work/art"
xdotool type --delay 80 "ter"
xdotool key Return
sleep 1
click_at 424 535            # Back
click_at 400 570            # Exit
click_at 722 565            # Close
wait_for_exit 20
[ "$game_status" -eq 0 ] || fail "exit status $game_status, expected 0"

score_table Ann 2570 3 Bob 266 2 Cid 10 1 Tester 0 1 | stored >"$work/expected.sav"
cmp "$work/kept/Scores.sav" "$work/expected.sav" || fail "Scores.sav is not the expected table"
[ -L "$work/art/Scores.sav" ] || fail "the save replaced the link Scores.sav"
[ "$(ls -A "$work/kept")" = Scores.sav ] || fail "the save left $(ls -A "$work/kept")"
[ "$(stat -c %s "$work/art/GAME1.bmp")" -eq 1440054 ] || fail "the capture in play is not 1,440,054 bytes"
# Of play, not a second copy of the menu.
! cmp -s "$work/art/GAME0.bmp" "$work/art/GAME1.bmp" || fail "the capture in play shows the menu"
mkdir -p "$build/windows"
convert "$work/art/GAME1.bmp" "$build/windows/play-capture.png" 2>/dev/null || true
echo "ok: the menu capture matches the simulator's; a short game leaves the exact Scores.sav"
