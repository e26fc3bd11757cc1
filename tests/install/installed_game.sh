#!/usr/bin/env bash
# The installed command on a virtual X server, with XDG_DATA_HOME in a scratch folder: the menu
# shows (its capture is the simulator's, pixel for pixel), F9 writes into the player's folder, a
# name saved there is in the table at the next start, and --data-dir plays elsewhere. The window
# carries the installed icon and the class the menu entry names.
set -euo pipefail
source "$(dirname "$0")/common.bash"

prefix="$work/prefix"
install_into "$prefix"
export XDG_DATA_HOME="$work/data home"
data="$XDG_DATA_HOME/shooting-gallery"
desktop="$prefix/share/applications/example.wrenkalt.ShootingGallery.desktop"
start_installed() { start_command "$prefix/bin/shooting-gallery" "$@"; }

# What the headless game shows for the same input in folder $1: the menu (GAME0.bmp), then the
# table after a game and the name Keeper (GAME1.bmp).
simulate() {
  mkdir -p "$1"
  ln -sfn "$prefix/share/shooting-gallery/Tex" "$1/Tex"
  ln -sfn "$prefix/share/shooting-gallery/Audio" "$1/Audio"
  printf '%s\n' "5 move 20 20" "40 key f9" "60 move 400 276" "80 click" "100 key space" \
    "150 key escape" "170 move 400 370" "190 click" "210 type Keeper" "240 key enter" "280 key f9" \
    >"$work/sim.script"
  "$build/tools/sim/gallery-sim" --dir "$1" --script "$work/sim.script" --frames 300 >/dev/null ||
    fail "the simulator failed in $1"
}
# The same through the X server, in the installed game.
play_and_name() {
  xdotool mousemove 20 20
  sleep 0.5
  capture 0
  start_play
  go_to_name_entry
  enter_name Keeper
  capture 1
  click_at 424 535  # Back
  quit
}
same_as_simulated() { # folder of the simulation
  cmp -s "$data/GAME0.bmp" "$1/GAME0.bmp" || fail "the capture of the menu is not the menu"
  cmp -s "$data/GAME1.bmp" "$1/GAME1.bmp" || fail "the table after the name is not the one expected"
  cmp -s "$data/Scores.sav" "$1/Scores.sav" || fail "Scores.sav is not the one expected"
}

start_xvfb 800x600x24  # screen pixels are game pixels
start_installed
wait_for_window
window=$(game_window)
[ -L "$data/Tex" ] && [ -L "$data/Audio" ] || fail "no links to the art in $data"

# The window as the desktop sees it.
class=$(xprop -id "$window" -notype WM_CLASS | sed 's/^WM_CLASS = "\(.*\)", .*/\1/')
[ "$class" = "$(sed -n 's/^StartupWMClass=//p' "$desktop")" ] ||
  fail "the window's class '$class' is not the menu entry's StartupWMClass"
xprop -id "$window" -notype -f _NET_WM_ICON 32c _NET_WM_ICON | tr -d ',' | tr ' ' '\n' |
  tail -n +3 >"$work/window-icon"
[ "$(head -n2 "$work/window-icon" | tr '\n' ' ')" = "64 64 " ] || fail "the window's icon is not 64 x 64"
convert "$prefix/share/icons/hicolor/64x64/apps/shooting-gallery.png" -depth 8 rgba:- |
  od -An -v -tu1 -w4 | awk '{ printf "%.0f\n", $4 * 16777216 + $1 * 65536 + $2 * 256 + $3 }' >"$work/menu-icon"
# The PNG went through premultiplied alpha: its alpha and its opaque pixels are exact.
tail -n +3 "$work/window-icon" | paste - "$work/menu-icon" | awk '
  { a = int($1 / 16777216); b = int($2 / 16777216)
    if (a != b || (a == 255 && $1 != $2)) bad++ }
  END { if (NR != 4096 || bad) { print NR " pixels, " bad + 0 " unlike"; exit 1 } }' ||
  fail "the window's icon is not the installed 64 x 64 icon"

# A first start: the name goes into the player's folder, below the built-in three.
play_and_name
simulate "$work/sim-fresh"
same_as_simulated "$work/sim-fresh"
grep -q Keeper "$data/Scores.sav" || fail "Scores.sav in the player's folder holds no Keeper"

# The next start finds it there: the same result and name now count as already in the table,
# which the table's banner shows.
mkdir "$work/sim-again"
cp "$data/Scores.sav" "$work/sim-again/"
simulate "$work/sim-again"
cmp -s "$work/sim-fresh/GAME1.bmp" "$work/sim-again/GAME1.bmp" &&
  fail "the table does not show whether the name was already saved"
start_installed
wait_for_window
play_and_name
same_as_simulated "$work/sim-again"

# --data-dir plays in another folder and leaves the default one alone.
before=$(ls "$data")
other="$work/other place"
start_installed --data-dir "$other"
wait_for_window
capture 0 "$other"
interrupt_game
[ "$(ls "$data")" = "$before" ] || fail "--data-dir wrote into the default folder"
echo "ok: the installed game under X, in the player's folder and in --data-dir"
