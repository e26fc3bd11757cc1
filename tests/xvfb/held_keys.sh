#!/usr/bin/env bash
# Keys held down in the real game's window under a window manager (openbox), with the X
# server's auto-repeat on: a letter held on the name entry types again and again (so the game
# gets the repeats), and right Ctrl makes Control's characters there as the left one does; Alt+Enter held switches to
# full screen once; Space held to skip a level intro leaves no press behind at its release for
# the next intro to take; and Alt+Enter during an intro neither pauses the game nor reads its
# art again.
set -euo pipefail
source "$(dirname "$0")/common.bash"
source "$(dirname "$0")/drive.bash"

start_xvfb 1920x1080x24
start_openbox
xset r on
xset r rate 200 30  # repeats 200 ms after a key goes down, 30 a second
# xdotool presses the first key of a modifier along with any other key of it: with left Ctrl
# taken out of Control, right Ctrl goes down alone.
xmodmap -e "remove Control = Control_L"
make_art "$work/art"
start_game "$work/art" --window
wait_for_window
window=$(game_window)
pointer_window=$window  # game pixels are window pixels in the 800 x 600 window
full_screen() { [ "$(window_size "$window")" = 1920x1080 ]; }
windowed() { [ "$(window_size "$window")" = 800x600 ]; }
windowed || fail "the window on 1920x1080 is $(window_size "$window")"

# Alt+Enter held for a second and a half: full screen once, and it stays so.
xdotool keydown alt keydown Return
wait_until 5 full_screen || fail "Alt+Enter held made no full screen"
for _ in $(seq 6); do
  sleep 0.2
  full_screen || fail "Alt+Enter held switched again: the window is $(window_size "$window")"
done
xdotool keyup Return keyup alt
sleep 0.5
full_screen || fail "the window is $(window_size "$window") after Alt+Enter held, not full screen"
xdotool key alt+Return
wait_until 5 windowed || fail "Alt+Enter did not bring the window back"
sleep 0.5

# On the name entry, with right Ctrl as Control: b, c, Ctrl+Backspace (127, which erases
# nothing), x, Ctrl+H (Backspace's character, which erases the x), then a held.
start_play
go_to_name_entry
xdotool key b c Control_R+BackSpace x Control_R+h
xdotool keydown a
sleep 0.6
xdotool keyup a
xdotool key Return
sleep 1
[ -f "$work/art/Scores.sav" ] || fail "the name entry saved no Scores.sav"
# Score 0 at level 1 takes the last of the four 28-byte records.
name=$(tail -c +85 "$work/art/Scores.sav" | head -c 20 | tr -d '\0')
[[ $name =~ ^bca{3,}$ ]] ||
  fail "the name typed with right Ctrl and a held is \"$name\", expected bc and a run of a"
click_at 424 535  # Back to the main menu

# Game pixel (5, 300) of the window, in edge: the level intro's plain green, else play.
left_edge() {
  local wx wy
  read -r wx wy _ < <(window_geometry "$window")
  import -window root "$work/screen.png" || fail "no screenshot"
  edge=$(convert "$work/screen.png" -crop "1x1+$((wx + 5))+$((wy + 300))" -format '%[pixel:p]' info:)
}
intro_shows() { left_edge; [ "$edge" = "$intro" ]; }
click_at 400 276  # Start
left_edge
intro=$edge
# Space held through the intro and on into play; at its release no press is left for the next
# intro, which counts down its 1.2 s.
xdotool keydown space
sleep 1.5
xdotool keyup space
sleep 0.3
! intro_shows || fail "Space held did not skip the level intro"
xdotool key Escape
sleep 0.5
click_at 400 276
intro_shows || fail "the next level intro was skipped by a press left from Space held"
sleep 1.5
! intro_shows || fail "the level intro did not end"

# Alt+Enter twice during an intro: the intro counts on and nothing is read again.
xdotool key Escape
sleep 0.5
click_at 400 276
intro_shows || fail "Start showed no level intro"
before=$(bytes_read)
xdotool key alt+Return
wait_until 5 full_screen || fail "Alt+Enter made no full screen in the intro"
xdotool key alt+Return
wait_until 5 windowed || fail "Alt+Enter did not bring the window back in the intro"
sleep 1.5
! intro_shows || fail "the level intro stopped counting over Alt+Enter"
read_again=$(($(bytes_read) - before))
[ "$read_again" -lt 100000 ] || fail "switching modes read $read_again bytes: the art again"
running || fail "the game ended"
interrupt_game "after the held keys"
echo "ok: repeats typed, right Ctrl is Control, Alt+Enter held switched once, Space held left no press, Alt+Enter kept the game going"
