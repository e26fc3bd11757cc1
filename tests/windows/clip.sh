#!/usr/bin/env bash
# The game in a window under a window manager (openbox), beside another window: in play it
# keeps the pointer on its picture; Alt+Tab to the other window lets the pointer go, and the
# game itself gives up the confinement (Wine drops one by itself when the focus goes, Windows
# does not); back in the game, play confines the pointer again. gallery-clip-probe.exe, the real
# game that prints each confinement it asks for, tells what the game asked.
set -euo pipefail
source "$(dirname "$0")/../xvfb/drive.bash"
source "$(dirname "$0")/common.bash"

make_prefix
start_xvfb 1280x1024x24
start_openbox
xmessage -geometry 300x200+900+800 "another window" 2>/dev/null &
wait_until 5 window_shown xmessage || fail "no other window"
make_art "$work/art"
(cd "$work/art" && exec wine "$windows_build/gallery-clip-probe.exe" --window) \
  >"$work/clips" 2>"$work/stderr" &
game_pid=$!
wait_until 30 window_shown "Shooting Gallery" || fail "no game window"
sleep 3
game=$(window_titled "Shooting Gallery")
# The 800 x 600 window's picture area is the picture, game pixels its pixels.
read -r left top _ _ < <(window_geometry "$game")
width=800 height=600
confinement="clip $left $top $((left + width)) $((top + height))"
# The confinements asked for since line $1 of the probe's output.
asked_since() { tr -d '\r' <"$work/clips" | tail -n +"$(($1 + 1))"; }
lines() { wc -l <"$work/clips"; }
confined_since() { asked_since "$1" | grep -qx "$confinement"; }

before_play=$(lines)
point_at 400 276
click_at "$px" "$py"  # Start
xdotool key space
wait_until 5 confined_since "$before_play" ||
  fail "play did not confine the pointer to the picture ($confinement):"$'\n'"$(asked_since "$before_play")"

before_leaving=$(lines)
xdotool key alt+Tab
sleep 1
pointer_at 5 5 5 5
asked=$(asked_since "$before_leaving")
[ "$(echo "$asked" | tail -n1)" = "clip none" ] ||
  fail "away from the game, it did not give up the confinement; it asked:"$'\n'"${asked:-nothing}"

before_return=$(lines)
xdotool windowactivate --sync "$game"
wait_until 10 confined_since "$before_return" ||
  fail "back in play the pointer was not confined again:"$'\n'"$(asked_since "$before_return")"
running || fail "the game ended"
xdotool key alt+F4
wait_for_exit 20
[ "$game_status" -eq 0 ] || fail "the game ended with status $game_status after Alt+F4"
echo "ok: play confines the pointer; Alt+Tab away gives it up, and the return takes it again"
