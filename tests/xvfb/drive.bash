# Driving the real game, for the tests of this folder and of tests/install (sourced after
# common.bash): its window, the way through its screens, what it read and saved, and scripted art.

game_window() { xdotool search --class "DirectX App" 2>/dev/null | head -n1; }
window_shown() { [ -n "$(game_window)" ]; }
# Waits for the game's window, then lets the game settle on its first screen.
wait_for_window() {
  wait_until 20 window_shown || fail "no window of class \"DirectX App\""
  sleep 2
}

# From the main menu: Start, and the level intro skipped, so play has begun.
start_play() {
  click_at 400 276  # Start
  xdotool key space
  sleep 1
}
# From play: Escape, then High Scores, which is the name entry for the game just played.
go_to_name_entry() {
  xdotool key Escape
  sleep 0.5
  click_at 400 370
}
# On the name entry: the name typed and confirmed, so the table shows.
enter_name() {
  xdotool type --delay 80 "$1"
  xdotool key Return
  sleep 1
}

# Ctrl+C, after which the game must end with status 0 ($1 says when, for the message).
interrupt_game() {
  kill -INT "$game_pid"
  wait_for_exit 20
  [ "$game_status" -eq 0 ] || fail "exit status $game_status after Ctrl+C${1:+ $1}, expected 0"
}

# The bytes the game has read so far.
bytes_read() { awk '/^rchar/ { print $2 }' "/proc/$game_pid/io"; }

# Scripted art: the default art with every picture black, except the named ones, each painted
# in one colour wherever it is not transparent, so a screenshot or a capture shows exactly where
# those were drawn. Colours must come back from the 16-bit screen: pure ones exactly, and grey
# '#848284' exactly in a capture, a step off on the screen; "clear" makes a picture wholly
# transparent.

# scripted_art DIR STEM=COLOUR...  (STEM as in Tex/SrcBlt/STEM.Tex; colours like '#ff0000')
scripted_art() {
  local dir=$1 file stem colour pair
  shift
  make_art "$dir"
  for file in "$dir"/Tex/*.Tex; do
    convert "$file" -fill black -colorize 100 -type TrueColor "BMP3:$file"
  done
  for file in "$dir"/Tex/SrcBlt/*.Tex "$dir"/Tex/SrcBlt/Menu/*.Tex; do
    stem=$(basename "$file" .Tex)
    colour=black
    for pair in "$@"; do [ "${pair%%=*}" = "$stem" ] && colour=${pair#*=}; done
    if [ "$colour" = clear ]; then
      convert "$file" -fill '#00ff00' -colorize 100 -type TrueColor "BMP3:$file"
    else
      convert "$file" -fill "$colour" +opaque '#00ff00' -type TrueColor "BMP3:$file"
    fi
  done
}

# The box (WxH+X+Y) of the pixels of colour $2 in image $1; nothing when there are none.
colour_box() {
  [ "$(convert "$1" -fill black +opaque "$2" -format '%[fx:maxima]' info:)" = 0 ] && return 0
  convert "$1" -fill black +opaque "$2" -format '%@' info:
}

# The box of the picture's own pixels, not transparent, in the cell cut out by geometry $2.
picture_box() {
  convert "$1" -crop "$2" +repage -fill white +opaque '#00ff00' -fill black -opaque '#00ff00' \
    -format '%@' info:
}

# A whole game with a game controller alone, played by pad_player.py (the probes of tests/xvfb
# and tests/windows run it). pad_game_art DIR SIM: in DIR the art it is played with, everything
# black but the monsters in the windows (magenta, nothing in front of them), their white flags
# (blue) and their explosions (cyan); in SIM the same art and the simulator's capture GAME0.bmp of
# the menu with the pointer on (700, 100), where the player steers to press F9.
pad_game_art() {
  scripted_art "$1" TeethMonster='#ff00ff' Evil='#ff00ff' FireMonsterL='#ff00ff' \
    FireMonsterR='#ff00ff' PeaceFlag='#0000ff' Exp='#00ffff' FethardFront=clear
  cp -r "$1" "$2"
  printf '1 move 700 100\n20 key f9\n' >"$work/sim.script"
  "$build/tools/sim/gallery-sim" --dir "$2" --script "$work/sim.script" --frames 40 \
    >/dev/null || fail "gallery-sim failed"
}
# pad_game_played DIR SIM, once the game has ended: status 0, the menu's capture the simulator's,
# and ACE in Scores.sav with the points of the monster shot (left in $score).
pad_game_played() {
  [ "$game_status" -eq 0 ] || fail "exit status $game_status, expected 0"
  cmp "$1/GAME0.bmp" "$2/GAME0.bmp" ||
    fail "the menu with the pointer steered onto (700, 100) differs from the simulator's"
  score=$(python3 "$(dirname "${BASH_SOURCE[0]}")/saved_score.py" "$1/Scores.sav" ACE)
  [ -n "$score" ] || fail "Scores.sav holds no ACE"
  [ "$score" -gt 0 ] || fail "ACE scored $score: no monster was shot"
}
