# Shared by the scripts of this folder (sourced, not run: only *.sh files are tests). Brings the
# virtual X server's helpers (build, work, fail, start_xvfb, wait_until, ...), the way through
# the game's screens, and installs.
source "$(dirname "${BASH_SOURCE[0]}")/../xvfb/common.bash"
source "$(dirname "${BASH_SOURCE[0]}")/../xvfb/drive.bash"

# The build installed under $1, as an administrator would install it.
install_into() {
  cmake --install "$build" --prefix "$1" >"$work/install.log" 2>&1 ||
    fail "cmake --install failed: $(cat "$work/install.log")"
}

# Starts the installed command $1 with the arguments after it, from $work, its output in $work.
start_command() {
  (cd "$work" && exec env --default-signal=INT SDL_AUDIODRIVER=dummy "$@") \
    >"$work/stdout" 2>"$work/stderr" &
  game_pid=$!
}
# Only a window of the process started: the installed command must become the game itself.
game_window() { xdotool search --pid "$game_pid" --class "DirectX App" 2>/dev/null | head -n1; }
# F9, then waits for GAME<number $1>.bmp in the player's folder ($2, else $data).
capture() {
  local file="${2:-$data}/GAME$1.bmp"
  xdotool key F9
  wait_until 5 test -s "$file" || fail "F9 wrote no $file"
  sleep 0.3
}
quit() {
  click_at 400 570  # Exit
  click_at 722 565  # Close
  wait_for_exit 20
  [ "$game_status" -eq 0 ] || fail "exit status $game_status, expected 0"
}
