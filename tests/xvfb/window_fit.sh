#!/usr/bin/env bash
# Under a window manager whose panel takes the top of the screen, the game's window fits the
# desktop's usable area with its title bar and frame: `--window` makes the largest whole multiple
# of 800 x 600 that fits there (not on the whole screen), and Alt+Enter from full screen makes
# the same window, both placed wholly inside that area.
set -euo pipefail
source "$(dirname "$0")/common.bash"
source "$(dirname "$0")/drive.bash"

make_art "$work/art"

# The usable area as the window manager tells it: "X Y WIDTH HEIGHT".
work_area() { xprop -root _NET_WORKAREA | sed 's/.*= //' | awk -F', ' '{ print $1, $2, $3, $4 }'; }
# The window with its title bar and frame inside the usable area ($1 says how it was made).
check_fits() {
  local window=$1 ax ay aw ah wx wy ww wh left right top bottom
  read -r ax ay aw ah < <(work_area)
  read -r wx wy ww wh < <(window_geometry "$window")
  read -r left right top bottom < <(xprop -id "$window" _NET_FRAME_EXTENTS | sed 's/.*= //' | tr -d ,)
  [ -n "$bottom" ] || fail "openbox gave the window no frame extents"
  [ $((wx - left)) -ge "$ax" ] && [ $((wy - top)) -ge "$ay" ] &&
    [ $((wx + ww + right)) -le $((ax + aw)) ] && [ $((wy + wh + bottom)) -le $((ay + ah)) ] ||
    fail "$2: the window at $wx,$wy ${ww}x$wh with a frame of $left $right $top $bottom" \
      "is not inside the usable area at $ax,$ay ${aw}x$ah"
}

# screen, the panel's height, how the window is made, the window's size
cases=(
  "1700x1400 130 --window 1600x1200"
  "1700x1400 130 alt+Return 1600x1200"
  "1700x1400 250 --window 800x600"  # the screen less the panel has no room for 1600 x 1200
  # Room for a 1600 x 1200 picture below the panel (1220 rows), but not for it with openbox's
  # title bar and frame (25 rows more).
  "1700x1400 180 --window 800x600"
  "1700x1400 180 alt+Return 800x600"
  "1920x1080 0 --window 800x600"
)
for case in "${cases[@]}"; do
  read -r screen panel how size <<<"$case"
  rm -rf "$XDG_CONFIG_HOME"  # nothing remembered of the case before
  start_xvfb "${screen}x24"
  start_openbox "$panel"
  if [ "$how" = --window ]; then
    start_game "$work/art" --window
    wait_for_window
  else
    start_game "$work/art"
    wait_for_window
    xdotool key "$how"
    sleep 1
  fi
  window=$(game_window)
  [ "$(window_size "$window")" = "$size" ] ||
    fail "$how on $screen under a panel of $panel: a window of $(window_size "$window"), not $size"
  check_fits "$window" "$how on $screen under a panel of $panel"
  interrupt_game "($how on $screen)"
  stop_xvfb
done
echo "ok: the window fits the usable area with its frame, by --window and by Alt+Enter"
