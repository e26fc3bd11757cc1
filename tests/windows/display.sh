#!/usr/bin/env bash
# gallery.exe under Wine shows its picture as the Linux game does, judged on screenshots of the X
# screen against the game's own frame from the headless back end. On 1280 x 1024 DirectDraw's
# 800 x 600 mode is refused, so full screen is GDI's: the largest 4:3 rectangle, sharp, painted
# again where another window uncovers it, with the pointer kept on it. Alt+Enter makes it a
# window of 800 x 600 (exact, nearest-neighbour) that follows its size (1000 x 750, smoothed); during the level intro Alt+Enter goes to full screen
# and back without touching the game: the countdown goes on, nothing is read again. In a window
# the pointer is kept on the picture during play only. The back end writes the picture into
# DirectDraw surfaces of 5-6-5 and of 5-5-5 with the right colours (surface-probe.exe).
set -euo pipefail
source "$(dirname "$0")/common.bash"
check="python3 $(dirname "$0")/../xvfb/picture_check.py"

make_prefix
start_xvfb 1280x1024x24
# The exclusive mode's surfaces are 5-6-5 under Wine; the 5-5-5 some cards give it is a surface
# of that format that the probe has DirectDraw make, written by the back end and read back.
wine "$windows_build/surface-probe.exe" >"$work/surfaces" 2>"$work/stderr" ||
  fail "the picture in DirectDraw's 16-bit formats is wrong: $(tr -d '\r' <"$work/surfaces")"
make_art "$work/art"
printf '0 move 790 590\n' >"$work/aside.txt"
printf '0 move 400 276\n2 click\n' >"$work/intro.txt"
for name in aside intro; do reference_frame "$work/art" "$work/$name.txt" "$work/$name.bmp"; done
mkdir -p "$build/windows"

shot_check() { # name reference
  import -window root "$work/$1.png" || fail "no screenshot"
  cp "$work/$1.png" "$build/windows/display-$1.png"
  $check "$work/$1.png" "$2" "$left" "$top" "$width" "$height" ||
    fail "the picture of $1 is wrong (display-$1.png)"
}
# The game window's place and size on the screen: sets left top width height.
window_place() {
  read -r left top width height < <(window_geometry "$(window_titled "Shooting Gallery")")
}

start_game "$work/art"
wait_until 30 window_shown "Shooting Gallery" || fail "no game window"
sleep 3
left=0 top=32 width=1280 height=960
point_at 790 590
xdotool mousemove "$px" "$py"
sleep 0.5
shot_check full-screen "$work/aside.bmp"
# A window over the picture and gone again: the game paints what it uncovered (its frames do not
# change, so nothing else would bring the picture back there).
xmessage -geometry 600x400+100+100 -bg red "over the game" &
cover=$!
wait_until 5 window_shown xmessage || fail "no window to cover the game with"
kill "$cover"
wait "$cover" 2>/dev/null || true
sleep 0.5
shot_check uncovered "$work/aside.bmp"
# Past each corner of the screen the pointer stops at the picture's corner.
pointer_at 0 0 0 32
pointer_at 1279 1023 1279 991

xdotool key alt+Return
sleep 1
window_place
[ "$width x $height" = "800 x 600" ] || fail "Alt+Enter gave a window of $width x $height, not 800 x 600"
point_at 790 590
xdotool mousemove "$px" "$py"
sleep 0.5
shot_check window "$work/aside.bmp"
# On the main menu the pointer may leave the window.
pointer_at 5 5 5 5

xdotool windowsize "$(window_titled "Shooting Gallery")" 1000 750
sleep 1
window_place
[ "$width x $height" = "1000 x 750" ] || fail "the window was not made 1000 x 750"
point_at 790 590
xdotool mousemove "$px" "$py"
sleep 0.5
shot_check window-resized "$work/aside.bmp"

# Game pixel (5, 300): the intro's plain green, then the town of level 1.
left_edge() { convert "$1" -crop "1x1+$((left + 6))+$((top + 375))" -format "%[pixel:p]" info:; }
intro=$(convert "$work/intro.bmp" -crop "1x1+5+300" -format "%[pixel:p]" info:)
point_at 400 276
xdotool mousemove "$px" "$py" click 1  # Start
sleep 0.3
import -window root "$work/intro.png"
[ "$(left_edge "$work/intro.png")" = "$intro" ] || fail "Start did not show the level intro"
before=$(bytes_read)
xdotool key alt+Return
sleep 0.3
window_place
[ "$width x $height" = "1280 x 1024" ] || fail "Alt+Enter did not make the window full screen"
xdotool key alt+Return
sleep 0.3
window_place
[ "$width x $height" = "1000 x 750" ] || fail "Alt+Enter did not bring back the 1000 x 750 window"
expect_art_not_read "$before" "$work/art"
# The intro's 60 frames are 1.2 s: it went on counting and play has begun.
sleep 1.5
import -window root "$work/after-toggle.png"
cp "$work/after-toggle.png" "$build/windows/display-after-toggle.png"
[ "$(left_edge "$work/after-toggle.png")" != "$intro" ] ||
  fail "the level intro stopped counting over Alt+Enter (display-after-toggle.png)"
running || fail "the game ended while switching modes"

# In play the pointer stays on the picture; back on the main menu it is free again.
pointer_at 0 1023 "$left" $((top + height - 1))
xdotool key Escape
sleep 0.5
pointer_at 5 5 5 5
echo "ok: full screen through GDI, the window and its new size, Alt+Enter, the pointer kept on the picture"
