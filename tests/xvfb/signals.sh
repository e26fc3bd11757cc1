#!/usr/bin/env bash
# The real game and the signals a terminal sends it. Ctrl+C, a termination, the terminal closed
# (SIGHUP) and a quit from the keyboard (SIGQUIT) each end it as the window's close does: status
# 0, the window's mode and size remembered; a hang-up ignored where it was started (nohup) leaves
# it playing. Ctrl+C while set-up reads the art ends it there, before the rest is read. And a
# standard error that nobody reads any more never kills it: without its art it still shows its
# message box.
set -euo pipefail
source "$(dirname "$0")/common.bash"
source "$(dirname "$0")/drive.bash"

start_xvfb 1920x1080x24
make_art "$work/art"
settings=$XDG_CONFIG_HOME/shooting-gallery/settings.txt

# Starts a command in the art's folder with every signal as a terminal leaves it.
start_from_terminal() {
  (cd "$work/art" && exec env --default-signal=INT,QUIT,HUP,TERM SDL_AUDIODRIVER=dummy "$@") \
    >"$work/stdout" 2>"$work/stderr" &
  game_pid=$!
}

for signal in INT TERM HUP QUIT; do
  rm -f "$settings"
  start_from_terminal "$build/gallery" --window
  wait_for_window
  xdotool windowsize "$(game_window)" 1000 750
  sleep 0.5
  kill -"$signal" "$game_pid"
  wait_for_exit 20
  [ "$game_status" -eq 0 ] || fail "SIG$signal: exit status $game_status, expected 0"
  [ "$(grep -v '^#' "$settings" | tr '\n' ' ')" = "mode window size 1000 750 " ] ||
    fail "SIG$signal: the window's mode and size were not remembered: $(cat "$settings" 2>&1)"
done
echo "ok: Ctrl+C, SIGTERM, SIGHUP and SIGQUIT end the game as its close does"

start_from_terminal nohup "$build/gallery" --window
wait_for_window
kill -HUP "$game_pid"
sleep 1
running || fail "a hang-up ignored by nohup ended the game"
kill -INT "$game_pid"
wait_for_exit 20
[ "$game_status" -eq 0 ] || fail "under nohup: exit status $game_status after Ctrl+C, expected 0"
echo "ok: a hang-up that nohup ignores leaves the game playing"

# Every file of the art opened slowly, a tenth of a second each: Ctrl+C once the window shows
# ends the game before it has read the rest. The threads that read the art ahead finish the file
# each is opening, and begin no other: at most one a thread (three and the game's) is begun
# after it.
mapfile -t art < <(cd "$work/art" && find Tex Audio -type f | sort)
paths=()
for file in "${art[@]}"; do paths+=(-P "$file"); done
start_from_terminal strace -f -qq -ttt -o "$work/trace" -e trace=openat \
  -e inject=openat:delay_enter=100000 "${paths[@]}" "$build/gallery" --window
tracer=$game_pid
wait_until 20 window_shown || fail "no window while the art is read slowly"
game_pid=$(pgrep -P "$tracer" | head -n1)
[ -n "$game_pid" ] || fail "no game under strace"
sleep 1
asked=$(date +%s.%N)
kill -INT "$game_pid"
game_pid=$tracer
wait_for_exit 20
[ "$game_status" -eq 0 ] || fail "Ctrl+C while the art is read: exit status $game_status, expected 0"
# A line of the trace: the thread, the time its call began, the call.
opened=$(grep -cE 'openat\(.*"(Tex|Audio)/' "$work/trace" || true)
late=$(awk -v t="$asked" '/openat\(.*"(Tex|Audio)\// && $2 + 0 > t + 0 { n++ } END { print n + 0 }' \
  "$work/trace")
[ "$late" -le 4 ] || fail "Ctrl+C while the art is read: $late of its files begun after it"
echo "ok: Ctrl+C while the art is read ends the game there ($opened of ${#art[@]} files opened, $late after it)"

# No art, and a standard error whose reader has gone: the game's message still shows in its box.
mkdir "$work/bare"
cp "$build/gallery" "$work/bare/"
python3 - "$work/bare" "$work/status" <<'EOF' &
import os, subprocess, sys
folder, status = sys.argv[1], sys.argv[2]
reader, writer = os.pipe()
os.close(reader)
game = subprocess.Popen([os.path.join(folder, 'gallery')], cwd=folder, stderr=writer,
                        stdout=subprocess.DEVNULL, env=dict(os.environ, SDL_AUDIODRIVER='dummy'))
os.close(writer)
with open(status, 'w') as out:
    out.write(str(game.wait()))
EOF
launcher=$!
box_window() { xwininfo -root -tree 2>/dev/null | awk '/"DirectDraw"/ { print $1; exit }'; }
box_shown() { [ -n "$(box_window)" ]; }
wait_until 20 box_shown || { wait "$launcher"; fail "no message box: the game ended with $(cat "$work/status")"; }
sleep 0.5
xdotool key --window "$(box_window)" Return
wait "$launcher"
[ "$(cat "$work/status")" = 255 ] ||
  fail "with a standard error nobody reads: exit status $(cat "$work/status"), expected 255"
echo "ok: a standard error nobody reads does not keep the game from its message box"
