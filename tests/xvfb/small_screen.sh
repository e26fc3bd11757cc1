#!/usr/bin/env bash
# On a screen smaller than the game's 800 x 600 the display set-up refuses the mode: the game
# says so in a box and on standard error, and ends with status -1 (255), without a crash. While
# the box waits for its answer, a termination still ends the game, and the box goes with it.
set -euo pipefail
source "$(dirname "$0")/common.bash"

start_xvfb 640x480x24
mkdir "$work/empty"
start_game "$work/empty"

# SDL's box is a plain X window named after its caption; it waits for an answer.
box_window() { xwininfo -root -tree 2>/dev/null | awk '/"InitDirectDraw failed"/ { print $1; exit }'; }
box_shown() { [ -n "$(box_window)" ]; }
box_gone() { ! box_shown; }
wait_until 20 box_shown || fail "no message box \"InitDirectDraw failed\""
sleep 0.5
xdotool key --window "$(box_window)" Return

wait_for_exit 20
[ "$game_status" -eq 255 ] || fail "exit status $game_status, expected 255"
grep -qx "InitDirectDraw failed: Can't set suitable display mode" "$work/stderr" ||
  fail "no \"InitDirectDraw failed: Can't set suitable display mode\" on standard error"

for signal in TERM INT; do
  start_game "$work/empty"
  wait_until 20 box_shown || fail "no message box the second time"
  kill -"$signal" "$game_pid"
  wait_for_exit 5
  [ "$game_status" -eq $((128 + $(kill -l "$signal"))) ] ||
    fail "SIG$signal during the box: exit status $game_status, expected the signal's"
  wait_until 5 box_gone || fail "the box outlived the game after SIG$signal"
done
echo "ok: refused the small screen with the message and status 255; a signal ends the box too"
