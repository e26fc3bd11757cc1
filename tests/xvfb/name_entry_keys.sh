#!/usr/bin/env bash
# Keys that make a character of their own on the name entry of the real game: Tab and Ctrl+A
# each play the Type sound and change no letter; F9 makes none, nor do Alt+D, a chord of the
# system's, and Ctrl+[, whose 27 would be Escape's; Escape's character comes only after Escape has
# left for the main menu, so it plays nothing. What the game plays is heard
# through SDL's disk audio driver, which writes the mixed sound to a file at the pace it plays.
set -euo pipefail
source "$(dirname "$0")/common.bash"
source "$(dirname "$0")/drive.bash"

start_xvfb 800x600x24
make_art "$work/art"
sound="$work/sound.raw"  # 44100 Hz, 16-bit stereo
game_env=(SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$sound")
start_game "$work/art"
wait_for_window

park() { xdotool mousemove 30 300; }  # over no button of any screen on the way
click_at 400 420   # Music off: from now on only effects sound
start_play
go_to_name_entry
park
xdotool type --delay 100 "Ab"
sleep 1.5

# The loudest sample written between two marks of the sound file's size. od reads just those
# bytes itself: a pipe cut short after them would end the script by SIGPIPE, as the game writes
# on meanwhile.
mark() { stat -c %s "$sound"; }
loudest() {
  od -An -v -t d2 -w2 -j "$1" -N $(($2 - $1)) "$sound" |
    awk '{ v = $1 < 0 ? -$1 : $1; if (v > m) m = v } END { print m + 0 }'
}
# KEYS EXPECTED: presses the keys and listens for a second.
listen() {
  local before after peak
  before=$(mark)
  xdotool key "$1"
  sleep 1
  after=$(mark)
  [ "$after" -gt "$before" ] || fail "no sound was written while $1 was pressed"
  peak=$(loudest "$before" "$after")
  case $2 in
    sound) [ "$peak" -gt 1000 ] || fail "$1 on the name entry played nothing (loudest $peak)" ;;
    silence) [ "$peak" -eq 0 ] || fail "$1 on the name entry played a sound (loudest $peak)" ;;
  esac
}
before=$(mark)
sleep 1
[ "$(loudest "$before" "$(mark)")" -eq 0 ] || fail "the name entry is not silent before the keys"
listen Tab sound
listen ctrl+a sound
listen F9 silence
listen alt+d silence
listen ctrl+bracketleft silence
listen Escape silence

# The name is still the two letters typed: save it.
click_at 400 370   # High Scores: the name entry again
park
xdotool key Return
sleep 1
running || fail "the game ended"
interrupt_game
# Score 0 at level 1 takes the last of the four 28-byte records.
name=$(tail -c +85 "$work/art/Scores.sav" | head -c 20 | tr -d '\0')
[ "$name" = Ab ] || fail "the saved name is \"$name\", expected \"Ab\""
echo "ok: Tab and Ctrl+A played Type on the name entry and changed no letter; Alt+D, Ctrl+[ and Escape played nothing"
