#!/usr/bin/env bash
# Makes the README's picture of the game full screen on a 1920 x 1080 display: the real game
# under a virtual X server, a few seconds into level 1; ImageMagick grabs the screen.
set -euo pipefail
cd "$(dirname "$0")/.."
source tests/xvfb/common.bash "${1:-build}"
source tests/xvfb/drive.bash
start_xvfb 1920x1080x24
make_art "$work/art"
start_game "$work/art"
wait_for_window
# The 800 x 600 picture fills the screen's height: 1440 x 1080 from x 240.
left=240 top=0 width=1440 height=1080
point_at 400 276
click_at "$px" "$py"  # Start
xdotool key space
sleep 4
point_at 520 320
xdotool mousemove "$px" "$py"
sleep 1
import -window root docs/full-screen-1920x1080.png
interrupt_game
