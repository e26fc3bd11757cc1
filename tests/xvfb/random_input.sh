#!/usr/bin/env bash
# Half a minute of random mouse moves, clicks and keys at the real game through the X server.
# The game must never crash: whenever a click on Close ends it, it must have ended with status
# 0 (it is started again), and at the end Ctrl+C ends it with status 0.
set -euo pipefail
source "$(dirname "$0")/common.bash"
source "$(dirname "$0")/drive.bash"

seconds=${RANDOM_INPUT_SECONDS:-30}
start_xvfb 800x600x24
make_art "$work/art"
start_game "$work/art"
wait_until 20 window_shown || fail "no window of class \"DirectX App\""

RANDOM=7
actions=0
end=$((SECONDS + seconds))
while [ "$SECONDS" -lt "$end" ]; do
  x=$((RANDOM % 800))
  y=$((RANDOM % 600))
  case $((RANDOM % 10)) in
    0 | 1 | 2 | 3) xdotool mousemove "$x" "$y" click 1 ;;
    4 | 5) xdotool mousemove "$x" "$y" ;;
    6) xdotool key space ;;
    7) xdotool type --delay 5 "ab c" ;;
    8) xdotool key Return BackSpace ;;
    9) xdotool key Escape ;;
  esac
  actions=$((actions + 1))
  if ! running; then
    wait_for_exit 5
    [ "$game_status" -eq 0 ] || fail "the game ended with status $game_status after $actions actions"
    start_game "$work/art"
    wait_until 20 window_shown || fail "no window after starting again"
  fi
done
running || fail "the game is gone"
interrupt_game
echo "ok: $actions random actions in $seconds s, no crash"
