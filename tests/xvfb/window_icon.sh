#!/usr/bin/env bash
# The window shows the game's own icon, the picture the desktop's menu shows (gallery-icon's of
# 64 pixels): pixel for pixel, where a pixel is opaque, and its transparency everywhere.
set -euo pipefail
source "$(dirname "$0")/common.bash"
source "$(dirname "$0")/drive.bash"

start_xvfb 800x600x24
make_art "$work/art"
start_game "$work/art"
wait_for_window
window=$(game_window)
"$build/gallery-icon" "$work/icons" >/dev/null || fail "gallery-icon failed"

# One pixel a line: "alpha" where it lets anything through, else "alpha red green blue".
pixels() { awk '{ if ($1 < 255) print $1; else print $1, $2, $3, $4 }'; }
# The window's: its width and height, then one number a pixel, ARGB.
xprop -id "$window" -notype 32c _NET_WM_ICON | sed 's/^[^=]*= *//; s/, */\n/g' >"$work/window-icon"
[ "$(head -n2 "$work/window-icon" | tr '\n' ' ')" = "64 64 " ] ||
  fail "the window has no 64 x 64 icon: $(head -c 200 "$work/window-icon")"
tail -n +3 "$work/window-icon" |
  awk '{ v = $1; printf "%d %d %d %d\n", int(v / 16777216), int(v / 65536) % 256, int(v / 256) % 256, v % 256 }' |
  pixels >"$work/window-pixels"
convert "$work/icons/hicolor/64x64/apps/shooting-gallery.png" -depth 8 rgba:- | od -An -v -tu1 -w4 |
  awk '{ print $4, $1, $2, $3 }' | pixels >"$work/menu-pixels"
[ "$(wc -l <"$work/menu-pixels")" -eq 4096 ] || fail "the desktop's icon is not 64 x 64"
cmp -s "$work/window-pixels" "$work/menu-pixels" ||
  fail "the window's icon is not the desktop's: $(diff "$work/window-pixels" "$work/menu-pixels" | head -5)"
interrupt_game
echo "ok: the window shows the game's icon"
