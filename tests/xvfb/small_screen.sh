#!/usr/bin/env bash
# On a screen smaller than the game's 800 x 600 the display set-up refuses the mode: the game
# says so in a box and on standard error, and ends with status -1 (255), without a crash.
set -euo pipefail
source "$(dirname "$0")/common.bash"

start_xvfb 640x480x24
mkdir "$work/empty"
start_game "$work/empty"

# SDL's box is a plain X window named after its caption; it waits for an answer.
box_window() { xwininfo -root -tree 2>/dev/null | awk '/"InitDirectDraw failed"/ { print $1; exit }'; }
box_shown() { [ -n "$(box_window)" ]; }
wait_until 20 box_shown || fail "no message box \"InitDirectDraw failed\""
sleep 0.5
xdotool key --window "$(box_window)" Return

wait_for_exit 20
[ "$game_status" -eq 255 ] || fail "exit status $game_status, expected 255"
grep -qx "InitDirectDraw failed: Can't set suitable display mode" "$work/stderr" ||
  fail "no \"InitDirectDraw failed: Can't set suitable display mode\" on standard error"
echo "ok: refused the small screen with the message and status 255"
