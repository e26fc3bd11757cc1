#!/usr/bin/env bash
# The real game on a virtual X server: it starts with the default art, shows a picture, takes
# keys and clicks, survives losing and regaining the focus, and ends with status 0 on Ctrl+C.
set -euo pipefail
source "$(dirname "$0")/common.bash"
source "$(dirname "$0")/drive.bash"

start_xvfb 1024x768x24
make_art "$work/art"
art_bytes=$(find "$work/art" -type f -printf '%s\n' | awk '{ s += $1 } END { print s + 0 }')
[ "$art_bytes" -gt 0 ] || fail "gallery-art wrote nothing"
start_game "$work/art"
wait_for_window
window=$(game_window)
sleep 1
running || fail "the game ended at start-up"

# The screen shows the game: something brighter than black.
shot() {
  import -window root "$1" || fail "no screenshot"
  local brightest
  brightest=$(convert "$1" -format "%[fx:maxima]" info:)
  awk -v b="$brightest" 'BEGIN { exit !(b > 0) }' || fail "the screen is all black ($1)"
}
mkdir -p "$build/xvfb"
shot "$build/xvfb/play-start.png"

# Input of every kind the game reads.
xdotool mousemove 300 200 click 1
xdotool key space F9 a BackSpace Return Escape
sleep 1
running || fail "the game ended on input"

# Focus away (to the root window) and back, twice: everything is released and set up again.
# Each set-up reads every picture and sound again, which shows in the bytes the process read.
root=$(xwininfo -root | awk '/Window id/ { print $4 }')
before=$(bytes_read)
for _ in 1 2; do
  xdotool windowfocus "$root"
  sleep 0.5
  xdotool windowfocus "$window"
  sleep 1
done
running || fail "the game ended over a focus change"
[ $(($(bytes_read) - before)) -ge $((2 * art_bytes)) ] ||
  fail "the art was not read again on each return of the focus"
shot "$build/xvfb/play-after-focus.png"

interrupt_game
echo "ok: the game ran, showed a picture ($build/xvfb/play-start.png) and ended with status 0"
