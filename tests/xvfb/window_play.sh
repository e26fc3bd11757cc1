#!/usr/bin/env bash
# The game in a window under a window manager (openbox): made taller only, the window lays the
# picture out again, centred between black bands; during play the pointer is kept on the
# picture, in the bands and outside the window alike, and on the menus it goes where it likes;
# where the game moves the pointer (at the start of play, out of the top band) the crosshair is
# drawn, and the next movement of the mouse is followed from there. Scripted art paints the
# crosshair white on black, so a capture shows where the game saw the pointer.
set -euo pipefail
source "$(dirname "$0")/common.bash"
source "$(dirname "$0")/drive.bash"
check="python3 $(dirname "$0")/picture_check.py"

crosshair='#ffffff'
scripted_art "$work/art" MousePtr="$crosshair" GameName='#ff0000' Wrenkalt='#0000ff' Start='#ffff00'
printf '0 move 790 590\n' >"$work/aside.txt"
reference_frame "$work/art" "$work/aside.txt" "$work/aside.bmp"

start_xvfb 1920x1080x24
start_openbox
start_game "$work/art" --window
wait_for_window
window=$(game_window)
[ "$(window_size "$window")" = 800x600 ] || fail "the window on 1920x1080 is $(window_size "$window")"

# Only the height changes: the picture keeps its size and moves down to the middle.
xdotool windowsize "$window" 800 900
taller() { [ "$(window_size "$window")" = 800x900 ]; }
wait_until 5 taller || fail "the window was not made 800x900 but $(window_size "$window")"
sleep 0.5
read -r wx wy _ < <(window_geometry "$window")
top=$((wy + 150))  # the picture's top row on the screen
xdotool mousemove $((wx + 790)) $((top + 590))
sleep 0.5
import -window root "$work/screen.png" || fail "no screenshot"
convert "$work/screen.png" -crop "800x900+$wx+$wy" +repage "$work/taller.png"
mkdir -p "$build/xvfb"
cp "$work/taller.png" "$build/xvfb/window-play-taller.png"
$check "$work/taller.png" "$work/aside.bmp" 0 150 800 600 ||
  fail "the picture in the taller window is not laid out again (window-play-taller.png)"

# On the main menu the pointer is free: over the black band, and out of the window.
pointer_at $((wx + 400)) $((wy + 40)) $((wx + 400)) $((wy + 40))
pointer_at 10 10 10 10

# A capture (F9) of the frame now, and in seen where the crosshair is drawn in it, in game
# pixels.
crosshair_at() {
  local file box
  file="$work/art/GAME$(find "$work/art" -maxdepth 1 -name 'GAME*.bmp' | wc -l).bmp"
  xdotool key F9
  wait_until 5 test -s "$file" || fail "F9 wrote no $file"
  sleep 0.2
  box=$(colour_box "$file" "$crosshair")
  seen=none
  [[ $box =~ ^[0-9]+x[0-9]+\+([0-9]+)\+([0-9]+)$ ]] &&
    seen="$((BASH_REMATCH[1] - shape_x)) $((BASH_REMATCH[2] - shape_y))"
}
box=$(picture_box "$work/art/Tex/SrcBlt/MousePtr.Tex" 16x15+0+0)
[[ $box =~ ^[0-9]+x[0-9]+\+([0-9]+)\+([0-9]+)$ ]] || fail "no box for the crosshair: $box"
shape_x=${BASH_REMATCH[1]} shape_y=${BASH_REMATCH[2]}
# Moves the pointer to game pixel ($1, $2) of the picture and checks that the crosshair is drawn
# at ($3, $4) and the pointer rests there.
crosshair_follows() {
  xdotool mousemove $((wx + $1)) $((top + $2))
  sleep 0.3
  crosshair_seen "$3" "$4" "after a move to ($1, $2)"
}
crosshair_seen() {
  crosshair_at
  [ "$seen" = "$1 $2" ] || fail "the crosshair is drawn at ($seen), not ($1, $2), $3"
  [ "$(xdotool getmouselocation | awk '{ print $1, $2 }')" = "x:$((wx + $1)) y:$((top + $2))" ] ||
    fail "the pointer is at $(xdotool getmouselocation), not on game pixel ($1, $2), $3"
}

# Start, and the pointer moved away during the level intro: play begins with it put on
# (280, 127), and the mouse is followed from there.
pointer_window=$window
click_at 400 $((150 + 276))
pointer_window=
xdotool mousemove $((wx + 600)) $((top + 500))
sleep 0.3
xdotool key space
sleep 0.5
crosshair_seen 280 127 "at the start of play"
crosshair_follows 500 400 500 400
# Into the top band: put back on row 127, and followed again from there.
crosshair_follows 300 60 300 127
crosshair_follows 600 450 600 450

# During play the pointer stays on the picture: over the bands, and past the window's edges.
pointer_at $((wx + 400)) $((wy + 820)) $((wx + 400)) $((top + 599))
pointer_at $((wx + 400)) $((wy + 1000)) $((wx + 400)) $((top + 599))
pointer_at $((wx - 50)) $((top + 300)) "$wx" $((top + 300))
pointer_at $((wx + 900)) $((top + 300)) $((wx + 799)) $((top + 300))
pointer_at $((wx + 400)) $((wy + 40)) $((wx + 400)) $((top + 127))

# Back on the main menu, the pointer is free again.
xdotool key Escape
sleep 0.5
pointer_at 10 10 10 10
running || fail "the game ended"
interrupt_game "in the window"
echo "ok: the taller window's picture, the pointer kept on it in play only, and the moves of the game"
