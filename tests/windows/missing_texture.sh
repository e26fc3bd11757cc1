#!/usr/bin/env bash
# gallery.exe under Wine with one picture missing: its message box shows, answered with Return,
# and the game ends with status -1 (255 as seen from here).
set -euo pipefail
source "$(dirname "$0")/common.bash"

make_prefix
start_xvfb 800x600x24
make_art "$work/art"
rm "$work/art/Tex/SrcBlt/Ape.Tex"

start_game "$work/art"
# A box is an X window of its own, titled by its caption.
wait_until 30 window_shown "DirectDraw" || fail "no message box"
box=$(window_titled "DirectDraw")
sleep 1
xdotool key --window "$box" Return
wait_for_exit 20
[ "$game_status" -eq 255 ] || fail "exit status $game_status, expected 255"
grep -qF 'DirectDraw: Can'"'"'t Load Tex\SrcBlt\Ape.Tex! Game is Exiting!!' "$work/stderr" ||
  fail "the box's text was not printed on standard error"
echo "ok: a missing picture shows its box and ends the game with status -1"
