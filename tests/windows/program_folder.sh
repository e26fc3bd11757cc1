#!/usr/bin/env bash
# gallery.exe under Wine started from another folder than its own, which lies under names with
# spaces and letters beyond ASCII: from a command line by its full path, and as a shortcut whose
# "Start in" differs starts it. Where the working folder holds no art (none of the art's files,
# though maybe another program's folder named Tex) the game plays from its own folder, and its
# capture and Scores.sav land there; a working folder with art of its own (in lower case) is
# kept; where neither has art, the game says so as it always has.
set -euo pipefail
source "$(dirname "$0")/common.bash"

make_prefix
start_xvfb 800x600x24
probe() { wine "$windows_build/windows-probe.exe" "$@"; }
here="$work/Mes jeux/Galería Ñ/gallery"
make_art "$here"
cp "$windows_build/gallery.exe" "$here/"
game=$(winepath -w "$here/gallery.exe")
mkdir "$work/elsewhere" "$work/empty"
make_art "$work/own"
mv "$work/own/Tex" "$work/own/tex"
mkdir -p "$work/papers/Tex/SrcBlt"
echo '\documentclass{article}' >"$work/papers/Tex/paper.tex"

# FOLDER-STARTED-IN HOW WHERE-IT-PLAYS
cases=(
  "elsewhere command-line $here"
  "elsewhere shortcut $here"
  "papers command-line $here"
  "own command-line $work/own"
)
for case in "${cases[@]}"; do
  read -r from how _ <<<"$case"
  plays=${case#* * }
  rm -f "$here"/GAME*.bmp "$here/Scores.sav" "$work/$from"/GAME*.bmp "$work/$from/Scores.sav"
  if [ "$how" = shortcut ]; then
    (cd "$work/$from" && exec wine "$windows_build/windows-probe.exe" start "$game") \
      >"$work/stdout" 2>"$work/stderr" &
  else
    (cd "$work/$from" && exec wine "$game") >"$work/stdout" 2>"$work/stderr" &
  fi
  game_pid=$!
  wait_until 30 window_shown "Shooting Gallery" || fail "$case: no game window"
  sleep 3
  xdotool key F9
  click_at 400 276            # Start
  xdotool key Escape
  sleep 0.5
  click_at 400 370            # High Scores: the name entry for the game just played
  xdotool type --delay 80 "Far"
  xdotool key Return
  sleep 1
  xdotool key alt+F4
  wait_for_exit 20
  [ "$game_status" -eq 0 ] || fail "$case: exit status $game_status, expected 0"
  [ -s "$plays/GAME0.bmp" ] || fail "$case: no capture in $plays"
  [ -s "$plays/Scores.sav" ] || fail "$case: no Scores.sav in $plays"
  [ "$plays" = "$here" ] || [ ! -e "$here/GAME0.bmp" ] || fail "$case: a capture in the program's folder"
done

# Neither folder has art.
cp "$windows_build/gallery.exe" "$work/empty/"
(cd "$work/elsewhere" && exec wine "$(winepath -w "$work/empty/gallery.exe")") \
  >"$work/stdout" 2>"$work/stderr" &
game_pid=$!
wait_until 30 window_shown "DirectDraw" || fail "no message box without any art"
xdotool key --window "$(window_titled "DirectDraw")" Return
wait_for_exit 20
[ "$game_status" -eq 255 ] || fail "without any art: exit status $game_status, expected 255"
grep -qF 'DirectDraw: Can'"'"'t Load Tex\SrcBlt\BrightLetters.Tex! Game is Exiting!!' "$work/stderr" ||
  fail "without any art: not the game's own message"
echo "ok: the game plays from its own folder where the working folder has no art, and keeps its files there"
