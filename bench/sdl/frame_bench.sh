#!/usr/bin/env bash
# bench/sdl/frame_bench.sh BENCH ART: the real game on the SDL back end under virtual X servers of
# several sizes (BENCH is a gallery-frame-bench, ART a folder of the default art). Prints, per
# size, the first frame after start, the frame period, the game's and the X server's CPU share on
# a still main menu and in play, the set-up on a focus return and the peak memory, each with its
# goal and a verdict.
set -euo pipefail
bench=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
art=$2
xvfb=
display_file=$(mktemp)
trap 'rm -f "$display_file"; [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null; true' EXIT

# One run of the benchmark on a fresh X screen: screen size, then the benchmark's arguments.
measure() {
  local size=$1
  shift
  : >"$display_file"
  Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$display_file" 2>/dev/null &
  xvfb=$!
  for _ in $(seq 100); do [ -s "$display_file" ] && break; sleep 0.1; done
  (cd "$art" && DISPLAY=":$(head -n1 "$display_file")" SDL_AUDIODRIVER=dummy GALLERY_XSERVER_PID=$xvfb \
     GALLERY_LAUNCH_NS=$(date +%s%N) timeout 120 "$bench" "$@" 2>/dev/null) || echo "failed"
  kill "$xvfb" 2>/dev/null || true
  wait "$xvfb" 2>/dev/null || true
  xvfb=
}
field() { awk -v k="$1" '{ for (i = 1; i < NF; i++) if ($i == k) print $(i + 1) }' <<<"$2"; }
verdict() { # to the figure's last decimal of the goal: a median of 19.99 ms is 20.0
  awk -v v="$1" -v lo="$2" -v hi="$3" 'BEGIN { v = sprintf("%.1f", v) + 0; print (v >= lo && v <= hi) ? "met" : "NOT met" }'; }

printf '%-22s %8s %8s %8s %8s %8s %10s %8s\n' "" "first ms" "median" "p95" "game %" "X %" "return ms" "peak MB"
row() { # label, figures
  printf '%-22s %8s %8s %8s %8s %8s %10s %8s\n' "$1" "$(field first_frame_ms "$2")" "$(field median_ms "$2")" \
    "$(field p95_ms "$2")" "$(field game_cpu "$2")" "$(field x_cpu "$2")" "$(field focus_return_ms "$2")" \
    "$(field peak_mb "$2")"
}
verdicts=()
for size in 800x600 1920x1080 2560x1440 3840x2160; do
  menu=$(measure "$size" menu)
  row "menu $size" "$menu"
  total=$(awk -v a="$(field game_cpu "$menu")" -v b="$(field x_cpu "$menu")" 'BEGIN { print a + b }')
  verdicts+=("median frame period on the menu at $size: $(field median_ms "$menu") ms (goal 20.0-20.5): $(verdict "$(field median_ms "$menu")" 20.0 20.5)")
  if [ "$size" = 3840x2160 ]; then
    verdicts+=("game CPU on the menu at $size: $(field game_cpu "$menu")% (goal <= 25%): $(verdict "$(field game_cpu "$menu")" 0 25)")
  else
    verdicts+=("game + X CPU on a still menu at $size: $total% (goal <= 2%): $(verdict "$total" 0 2)")
  fi
  if [ "$size" = 800x600 ]; then
    verdicts+=("first frame after start: $(field first_frame_ms "$menu") ms (goal <= 150): $(verdict "$(field first_frame_ms "$menu")" 0 150)")
    verdicts+=("set-up on a focus return: $(field focus_return_ms "$menu") ms (goal <= 40): $(verdict "$(field focus_return_ms "$menu")" 0 40)")
  fi
  if [ "$size" != 3840x2160 ]; then
    play=$(measure "$size" play)
    row "play $size" "$play"
    if [ "$size" = 2560x1440 ]; then
      total=$(awk -v a="$(field game_cpu "$play")" -v b="$(field x_cpu "$play")" 'BEGIN { print a + b }')
      verdicts+=("game + X CPU in play at $size: $total% (goal <= 12%): $(verdict "$total" 0 12)")
      verdicts+=("peak memory while playing: $(field peak_mb "$play") MB (goal <= 60): $(verdict "$(field peak_mb "$play")" 0 60)")
    fi
  fi
done
window=$(measure 2560x1600 menu --window)
row "menu, 1600x1200 window" "$window"
verdicts+=("median frame period in a 1600x1200 window: $(field median_ms "$window") ms (goal 20.0-20.5): $(verdict "$(field median_ms "$window")" 20.0 20.5)")
echo
printf '%s\n' "${verdicts[@]}"
