#!/usr/bin/env bash
# Under a window manager (openbox) the game starts full screen; Alt+Enter makes it a window that
# the player can resize and maximise as any other: its size hints set no maximum and a minimum
# no larger than the window, and a resize asked of the window manager is carried out, the
# picture following it. A second Alt+Enter brings the full screen back.
set -euo pipefail
source "$(dirname "$0")/common.bash"
source "$(dirname "$0")/drive.bash"

start_xvfb 1920x1080x24
start_openbox

make_art "$work/art"
start_game "$work/art"
wait_for_window
window=$(game_window)
[ "$(window_size "$window")" = 1920x1080 ] || fail "the game did not start full screen"

xdotool key alt+Return
windowed() { [ "$(window_size "$window")" = 800x600 ]; }
wait_until 5 windowed || fail "Alt+Enter made no 800x600 window but $(window_size "$window")"
sleep 0.5

# WM_NORMAL_HINTS as xprop prints them: "program specified minimum size: 800 by 600".
hints=$(xprop -id "$window" WM_NORMAL_HINTS)
hint() { echo "$hints" | awk -v what="$1" '$0 ~ "specified " what " size:" { print $(NF - 2), $NF }'; }
read -r max_w max_h < <(hint maximum; echo) || true
read -r min_w min_h < <(hint minimum; echo) || true
if [ -n "$max_w" ] && { [ "$max_w" -le 800 ] || [ "$max_h" -le 600 ]; }; then
  fail "the window's largest size is $max_w x $max_h: it cannot be enlarged"$'\n'"$hints"
fi
if [ -n "$min_w" ] && { [ "$min_w" -ge 800 ] && [ "$min_h" -ge 600 ]; }; then
  fail "the window's smallest size is $min_w x $min_h: it cannot be made smaller"$'\n'"$hints"
fi

# A resize through the window manager, as a drag of the frame asks for one.
xdotool windowsize "$window" 1200 900
resized() { [ "$(window_size "$window")" = 1200x900 ]; }
wait_until 5 resized || fail "the window was not resized to 1200x900 but $(window_size "$window")"
# The picture follows: game pixel (790, 590) of the main menu lies at (1185, 885) of the window,
# and its right and bottom edges are the window's.
sleep 0.5
read -r wx wy _ < <(window_geometry "$window")
import -window root "$work/resized.png" || fail "no screenshot"
mkdir -p "$build/xvfb"
cp "$work/resized.png" "$build/xvfb/window-manager-resized.png"
pixel() { convert "$work/resized.png" -crop "1x1+$((wx + $1))+$((wy + $2))" -format '%[pixel:p]' info:; }
[ "$(pixel 1199 899)" != "srgb(0,0,0)" ] || fail "the picture does not reach the resized window's corner"
running || fail "the game ended"

xdotool key alt+Return
full_screen() { [ "$(window_size "$window")" = 1920x1080 ]; }
wait_until 5 full_screen || fail "the second Alt+Enter did not bring back the full screen"
interrupt_game "under openbox"
echo "ok: under openbox the window from Alt+Enter takes any size, and full screen comes back"
