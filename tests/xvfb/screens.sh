#!/usr/bin/env bash
# How the real game fills today's screens, judged on screenshots of the X screen against the
# game's own frames from the headless back end: full screen at 1920x1080, 1366x768, 1280x1024
# and 2560x1600 the picture is the largest 4:3 rectangle, centred on black and sharp; the
# pointer is kept on it and its corners are the game's corners; --integer-scale keeps the whole
# factor; --window gives a window of a whole multiple that follows its size, and Alt+Enter
# switches to full screen and back without touching the game; --help and a bad option.
set -euo pipefail
source "$(dirname "$0")/common.bash"
source "$(dirname "$0")/drive.bash"
check="python3 $(dirname "$0")/picture_check.py"

make_art "$work/art"
printf '0 move 790 590\n' >"$work/aside.txt"
printf '0 move 0 0\n' >"$work/corner0.txt"
printf '0 move 799 599\n' >"$work/corner1.txt"
printf '0 move 400 276\n2 click\n' >"$work/intro.txt"
for name in aside corner0 corner1 intro; do reference_frame "$work/art" "$work/$name.txt" "$work/$name.bmp"; done

# The largest 4:3 rectangle on a W x H screen, centred: sets left top width height.
layout() {
  if [ $(($1 * 600)) -ge $(($2 * 800)) ]; then height=$2; width=$(($2 * 800 / 600)); else
    width=$1; height=$(($1 * 600 / 800)); fi
  left=$((($1 - width) / 2))
  top=$((($2 - height) / 2))
}
# Starts the game on a fresh screen of the given size with the options that follow.
open_game() {
  stop_xvfb
  start_xvfb "$1x24"
  shift
  start_game "$work/art" "$@"
  wait_until 20 window_shown || fail "no window of class \"DirectX App\""
  sleep 1
}
shot_check() { # name reference left top width height
  import -window root "$work/$1.png" || fail "no screenshot"
  cp "$work/$1.png" "$build/xvfb/screens-$1.png"
  $check "$work/$1.png" "$2" "$3" "$4" "$5" "$6" || fail "the picture of $1 is wrong (screens-$1.png)"
}
mkdir -p "$build/xvfb"

for size in 1920x1080 1366x768 1280x1024 2560x1600; do
  w=${size%x*}
  h=${size#*x}
  open_game "$size"
  layout "$w" "$h"
  point_at 790 590
  xdotool mousemove "$px" "$py"
  sleep 0.5
  shot_check "$size" "$work/aside.bmp" "$left" "$top" "$width" "$height"
  # Past each corner of the screen the pointer stops at the picture's corner.
  pointer_at 0 0 "$left" "$top"
  pointer_at $((w - 1)) $((h - 1)) $((left + width - 1)) $((top + height - 1))
  if [ "$size" = 1920x1080 ]; then
    # The picture's corners are the game's: the crosshair is drawn at (0, 0) and (799, 599).
    pointer_at 240 0 240 0
    sleep 0.3
    shot_check corner0 "$work/corner0.bmp" "$left" "$top" "$width" "$height"
    pointer_at 1679 1079 1679 1079
    sleep 0.3
    shot_check corner1 "$work/corner1.bmp" "$left" "$top" "$width" "$height"
  fi
  interrupt_game "at $size"
done

# Whole factors only: today's 800 x 600 in the middle of 1080p, exact.
open_game 1920x1080 --integer-scale
xdotool mousemove 1350 830
sleep 0.5
shot_check integer "$work/aside.bmp" 560 240 800 600
interrupt_game "with --integer-scale"

# A window of the largest whole multiple that fits with a title bar: 1600 x 1200 on 2560 x 1600,
# every game pixel an exact 2 x 2 block.
open_game 2560x1600 --window
window=$(game_window)
read -r wx wy ww wh < <(window_geometry "$window")
[ "$ww x $wh" = "1600 x 1200" ] || fail "the window on 2560x1600 is $ww x $wh, not 1600 x 1200"
xdotool mousemove $((wx + 1581)) $((wy + 1181))
sleep 0.5
shot_check window-2x "$work/aside.bmp" "$wx" "$wy" 1600 1200
interrupt_game "in the 1600 x 1200 window"

# On 1080p the window is 800 x 600; made 1000 x 750 the picture fills it; Alt+Enter makes it
# full screen and back while the level intro counts down, and play begins on time: no loss of
# the focus, nothing read again.
open_game 1920x1080 --window
window=$(game_window)
[ "$(window_size "$window")" = 800x600 ] ||
  fail "the window on 1920x1080 is not 800x600"
xdotool windowsize "$window" 1000 750
sleep 0.5
read -r wx wy _ < <(window_geometry "$window")
xdotool mousemove $((wx + 987)) $((wy + 738))
sleep 0.5
shot_check window-resized "$work/aside.bmp" "$wx" "$wy" 1000 750

# Game pixel (5, 300) of the window's picture: the intro's plain green, then the town of level 1.
left_edge() { convert "$1" -crop "1x1+$((wx + 6))+$((wy + 375))" -format "%[pixel:p]" info:; }
intro=$(convert "$work/intro.bmp" -crop "1x1+5+300" -format "%[pixel:p]" info:)
xdotool mousemove $((wx + 500)) $((wy + 345)) click 1  # Start
sleep 0.2
import -window root "$work/intro.png"
[ "$(left_edge "$work/intro.png")" = "$intro" ] || fail "Start did not show the level intro"
before=$(bytes_read)
xdotool key alt+Return
sleep 0.2
[ "$(window_size "$window")" = 1920x1080 ] ||
  fail "Alt+Enter did not make the window full screen"
xdotool key alt+Return
sleep 0.2
[ "$(window_size "$window")" = 1000x750 ] ||
  fail "Alt+Enter did not bring back the 1000x750 window"
[ $(($(bytes_read) - before)) -lt 100000 ] || fail "switching modes read the art again"
# The intro's 60 frames are 1.2 s: it went on counting and play has begun.
sleep 1.5
import -window root "$work/after-toggle.png"
cp "$work/after-toggle.png" "$build/xvfb/screens-after-toggle.png"
[ "$(left_edge "$work/after-toggle.png")" != "$intro" ] ||
  fail "the level intro stopped counting over Alt+Enter (screens-after-toggle.png)"
running || fail "the game ended while switching modes"
interrupt_game "after the window test"

# --help lists the options on standard output; a bad option is refused before anything opens
# (no display at all here) with the usage on standard error and status 2.
"$build/gallery" --help >"$work/help" || fail "--help did not end with status 0"
for option in --window --integer-scale --help; do
  grep -q -- "$option" "$work/help" || fail "--help does not list $option"
done
status=0
env -u DISPLAY "$build/gallery" --fast >"$work/stdout" 2>"$work/stderr" || status=$?
[ "$status" -eq 2 ] || fail "a bad option ended with status $status, not 2"
grep -q "unknown option '--fast'" "$work/stderr" || fail "no error line for the bad option"
grep -q "^usage:" "$work/stderr" || fail "no usage after the bad option"
[ ! -s "$work/stdout" ] || fail "a bad option wrote to standard output"
echo "ok: four screens, the pointer, --integer-scale, the window and Alt+Enter, --help and a bad option"
