#!/usr/bin/env bash
# A shot fired with the pointer in the top band of the real game: the pointer is put back on
# row 127 in the same frame, and the crosshair, the flash, the gun and the cartridge case are
# all drawn from that row; the next frame's hit test uses it too, so a monster standing at row
# 127 is hit. Scripted art paints each of those pictures in a colour of its own; F9, held
# through the shot, captures every frame.
set -euo pipefail
source "$(dirname "$0")/common.bash"
source "$(dirname "$0")/drive.bash"

crosshair='#ffffff' flash='#0000ff' gun='#ff0000' case_='#ffff00' monster='#ff00ff'
blast='#00ffff' barrel='#848284'
start_xvfb 800x600x24  # screen pixels are game pixels
# No foreground in front of the monsters; a hostile pop-up shows its barrel.
scripted_art "$work/art" MousePtr="$crosshair" GunFire="$flash" Gun="$gun" Bullet="$case_" \
  TeethMonster="$monster" Exp="$blast" Barrel="$barrel" FethardFront=clear
start_game "$work/art"
wait_for_window

# Fethard's four top windows hold monsters whose boxes take in the pointer's box at row 127
# (at y 138, 130, 111 and 111). Each zone below shows the barrel of a hostile monster in one
# of them (the middle one in either of two overlapping windows) and no other monster's, and
# each x puts the pointer inside the boxes of that zone's monsters, and the cartridge case,
# 307 pixels to its right, on the screen. A peaceful monster could leave before the shot.
zones=("29x29+267+191 230" "74x48+377+164 360" "29x29+532+164 462")
hostile_in_a_top_window() {
  import -window root "$work/screen.png" || return 1
  local zone
  for zone in "${zones[@]}"; do
    # The screen may show the grey a step off.
    if [ "$(convert "$work/screen.png" -crop "${zone% *}" +repage -fuzz 2% -fill black \
      +opaque "$barrel" -format '%[fx:maxima]' info:)" != 0 ]; then
      x=${zone#* }
      return 0
    fi
  done
  return 1
}
# Volleys end a game in about 14 s: a game that brings no such monster in 10 s is left for a
# new one.
found=no
for _ in 1 2 3 4; do
  start_play
  # Below every monster's box: nothing is hit here.
  xdotool mousemove 360 560
  if wait_until 10 hostile_in_a_top_window; then
    found=yes
    break
  fi
  xdotool key Escape
  sleep 0.5
done
[ "$found" = yes ] || fail "no hostile monster came to a top window in four games"

xdotool keydown F9
sleep 0.2
# The move and the first click arrive together, so the frame that puts the pointer back on
# row 127 also fires; the second click is the next frame's hit test.
xdotool mousemove "$x" 60 click --repeat 2 --delay 5 1
sleep 0.3
xdotool keyup F9
sleep 0.3
running || fail "the game ended during the shot"
interrupt_game

# Where each picture's own pixels start, from its placement: the picture box's offset.
at() { # PICTURE CELL DX DY -> "X Y" of the box's top-left, drawn from (x + DX, 127 + DY)
  local box
  box=$(picture_box "$work/art/Tex/SrcBlt/$1.Tex" "$2")
  [[ $box =~ ^[0-9]+x[0-9]+\+([0-9]+)\+([0-9]+)$ ]] || fail "no box for $1: $box"
  echo "$((x + $3 + BASH_REMATCH[1])) $((127 + $4 + BASH_REMATCH[2]))"
}
top_left() { # CAPTURE COLOUR -> "X Y" of the colour's box
  local box
  box=$(colour_box "$1" "$2")
  [[ $box =~ ^[0-9]+x[0-9]+\+([0-9]+)\+([0-9]+)$ ]] || { echo none; return; }
  echo "${BASH_REMATCH[1]} ${BASH_REMATCH[2]}"
}

captures=$(ls "$work/art" | sed -n 's/^GAME\([0-9]*\)\.bmp$/\1/p' | sort -n)
[ -n "$captures" ] || fail "F9 wrote no capture"
shot=
for k in $captures; do
  if [ "$(top_left "$work/art/GAME$k.bmp" "$flash")" != none ]; then
    [ -z "$shot" ] || fail "the gun fired in two frames, GAME$shot.bmp and GAME$k.bmp"
    shot=$k
  fi
done
[ -n "$shot" ] || fail "no captured frame shows the gun firing"
frame="$work/art/GAME$shot.bmp"
mkdir -p "$build/xvfb"
convert "$frame" "$build/xvfb/top-band-shot.png"

check() { # WHAT COLOUR EXPECTED
  local seen
  seen=$(top_left "$frame" "$2")
  [ "$seen" = "$3" ] || fail "$1 drawn at ($seen), expected ($3), in GAME$shot.bmp"
}
check "the crosshair" "$crosshair" "$(at MousePtr 16x15+0+0 0 0)"
check "the flash" "$flash" "$(at GunFire 37x32+0+0 220 333)"
check "the gun (recoiling)" "$gun" "$(at Gun 120x123+0+0 242 352)"
check "the cartridge case" "$case_" "$(at Bullet 12x11+0+0 307 381)"

# The monster standing at row 127 is hit by the first click or, at the latest, by the second
# one in the next frame: an explosion shows.
hit=no
for k in "$shot" $((shot + 1)); do
  [ -f "$work/art/GAME$k.bmp" ] && [ "$(top_left "$work/art/GAME$k.bmp" "$blast")" != none ] && hit=yes
done
[ "$hit" = yes ] || fail "the monster at row 127 was not hit in the frame of the shot or the next"
echo "ok: the top-band shot drew everything from row 127 ($build/xvfb/top-band-shot.png) and hit"
