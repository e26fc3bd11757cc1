#!/usr/bin/env bash
# The real game started from another folder than its own, which lies under names with spaces and
# letters beyond ASCII. Where the working folder holds no art (none of the art's files, though
# maybe another program's folder named Tex) the game plays from its own folder, and its capture
# and Scores.sav land there; a working folder with art of its own (in lower case) is kept; where
# neither has art, the game says so as it always has.
set -euo pipefail
source "$(dirname "$0")/common.bash"
source "$(dirname "$0")/drive.bash"

start_xvfb 800x600x24
here="$work/Mes jeux/Galería Ñ/gallery"
make_art "$here"
cp "$build/gallery" "$here/"
mkdir "$work/elsewhere" "$work/empty"
make_art "$work/own"
mv "$work/own/Tex" "$work/own/tex"
mkdir -p "$work/papers/Tex/SrcBlt"
echo '\documentclass{article}' >"$work/papers/Tex/paper.tex"

# Starts the program $2 in folder $1.
start_in() {
  (cd "$1" && exec env --default-signal=INT SDL_AUDIODRIVER=dummy "$2") \
    >"$work/stdout" 2>"$work/stderr" &
  game_pid=$!
}

# FOLDER-STARTED-IN WHERE-IT-PLAYS
cases=("$work/elsewhere|$here" "$work/papers|$here" "$work/own|$work/own")
for case in "${cases[@]}"; do
  IFS='|' read -r from plays <<<"$case"
  rm -f "$here"/GAME*.bmp "$here/Scores.sav"
  start_in "$from" "$here/gallery"
  wait_for_window
  xdotool key F9
  start_play
  go_to_name_entry
  enter_name "Far"
  interrupt_game "started in $from"
  [ -s "$plays/GAME0.bmp" ] || fail "started in $from: no capture in $plays"
  [ -s "$plays/Scores.sav" ] || fail "started in $from: no Scores.sav in $plays"
  [ "$plays" = "$here" ] || [ ! -e "$here/GAME0.bmp" ] ||
    fail "started in $from: a capture in the program's folder"
done

# Neither folder has art.
cp "$build/gallery" "$work/empty/"
start_in "$work/elsewhere" "$work/empty/gallery"
box_window() { xwininfo -root -tree 2>/dev/null | awk '/"DirectDraw"/ { print $1; exit }'; }
box_shown() { [ -n "$(box_window)" ]; }
wait_until 20 box_shown || fail "no message box without any art"
sleep 0.5
xdotool key --window "$(box_window)" Return
wait_for_exit 20
[ "$game_status" -eq 255 ] || fail "without any art: exit status $game_status, expected 255"
grep -qxF 'DirectDraw: Can'"'"'t Load Tex\SrcBlt\BrightLetters.Tex! Game is Exiting!!' "$work/stderr" ||
  fail "without any art: not the game's own message"
echo "ok: the game plays from its own folder where the working folder has no art, and keeps its files there"
