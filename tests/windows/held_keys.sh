#!/usr/bin/env bash
# Keys held down on the Windows back end's window under Wine, with the X server's auto-repeat
# on: the repeated key-downs of a held Space or F9 reach the game as key-downs, but the game's
# poll finds one press for each time the key went down, however long it is held. Alt+Enter is
# the game's own: the system makes no menu key of it, neither of its character (a beep) nor of
# Alt let go as if pressed alone (the window's menu taking the keys).
set -euo pipefail
source "$(dirname "$0")/common.bash"

[ -f "$keys_probe" ] || fail "no $keys_probe (scripts/build-windows makes it)"
make_prefix
start_xvfb 800x600x24
xset r on
xset r rate 200 30  # repeats 200 ms after a key goes down, 30 a second
start_keys_probe --held
for key in space F9; do
  xdotool keydown "$key"
  sleep 1.5
  xdotool keyup "$key"
  sleep 0.5
done
xdotool key alt+Return
sleep 1
xdotool key F12  # the end
wait_for_exit 20
[ "$game_status" -eq 0 ] || fail "the probe ended with status $game_status"

tr -d '\r' <"$work/seen" >"$work/got"
for code in 32 120; do
  downs=$(grep -cx "KeyDown $code" "$work/got") || true
  presses=$(grep -cx "Pressed $code" "$work/got") || true
  [ "$downs" -ge 5 ] || fail "key $code held for 1.5 s went down only $downs times: no repeats came"
  [ "$presses" -eq 1 ] || fail "key $code held down once was found pressed by $presses polls"
done
! grep -q '^KeyMenu' "$work/got" ||
  fail "Alt+Enter went on to the system as a menu key (character 0: Alt alone):" \
    "$(grep '^KeyMenu' "$work/got" | tr '\n' ' ')"
echo "ok: held Space and F9 are one press each; Alt+Enter makes no menu key"
