#!/usr/bin/env bash
# bench/sdl/frame_bench.sh BENCH ART: the real game on the SDL back end under virtual X servers of
# several sizes, one run each (BENCH is a gallery-frame-bench, ART a folder of the default art).
# Prints a table of what each run measured (the first frame after start, the frame period, the
# game's and the X server's CPU share of one core on a still main menu or in play, the set-up on
# a focus return, the peak memory), then every figure that has a goal beside it with a verdict.
set -euo pipefail
bench=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
art=$2
# The virtual X servers of the real-X tests, the benchmark's folder as their build folder.
source "$(dirname "$0")/../../tests/xvfb/common.bash" "$(dirname "$bench")"

# One run on a fresh X screen of size $2, named $1, with the benchmark's arguments after them.
# The X server resets when its last client leaves, as one started for a single program does. A
# run that hangs is ended after two minutes, killed if it ignores that. Its figures are kept in
# runs[NAME].
declare -A runs
measure() {
  local name=$1 size=$2
  shift 2
  start_xvfb "${size}x24" -reset
  runs[$name]=$(cd "$art" && SDL_AUDIODRIVER=dummy GALLERY_XSERVER_PID=$xvfb_pid \
    GALLERY_LAUNCH_NS=$(date +%s%N) timeout -k 10 120 "$bench" "$@" 2>/dev/null) || runs[$name]=failed
  stop_xvfb
  row "$name"
}
# Figure $2 of run $1 (empty when the run failed); "total" is the game's CPU plus the X server's.
field() {
  awk -v k="$2" '{ for (i = 1; i < NF; i++) { f[$i] = $(i + 1) } }
                 END { if (k == "total") { if ("game_cpu" in f) printf "%.1f\n", f["game_cpu"] + f["x_cpu"] }
                       else if (k in f) print f[k] }' <<<"${runs[$1]}"
}
format='%-28s %8s %8s %8s %8s %8s %8s %10s %8s\n'
row() {
  local figures=() key
  for key in first_frame_ms median_ms p95_ms game_cpu x_cpu total focus_return_ms peak_mb; do
    figures+=("$(field "$1" "$key")")
  done
  printf "$format" "$1" "${figures[@]}"
}
printf "$format" "" "first ms" "median" "p95" "game %" "X %" "total %" "return ms" "peak MB"
measure "menu 800x600" 800x600 menu
measure "play 800x600" 800x600 play
measure "menu 1920x1080" 1920x1080 menu
measure "menu 1920x1080 whole factor" 1920x1080 menu --integer-scale
measure "play 1920x1080" 1920x1080 play
measure "menu 2560x1440" 2560x1440 menu
measure "play 2560x1440" 2560x1440 play
measure "menu 3840x2160" 3840x2160 menu
measure "menu 3840x2160 whole factor" 3840x2160 menu --integer-scale
measure "menu 1600x1200 window" 2560x1600 menu --window

# FIGURE VALUE UNIT LOW HIGH: the figure beside its goal (LOW..HIGH, compared at the value's own
# last decimal: a median of 19.99 ms is 20.0), and whether it is met.
verdicts=()
goal() {
  local figure=$1 value=$2 unit=$3 low=$4 high=$5 aim verdict
  if [ "$low" = 0 ]; then aim="<= $high$unit"; else aim="$low-$high$unit"; fi
  if [ -z "$value" ]; then
    verdict="NOT met (the run failed)"
  else
    verdict=$(awk -v v="$value" -v lo="$low" -v hi="$high" \
      'BEGIN { v = sprintf("%.1f", v) + 0; print (v >= lo && v <= hi) ? "met" : "NOT met" }')
  fi
  verdicts+=("$(printf '%-58s %10s %14s  %s' "$figure" "${value:+$value$unit}" "$aim" "$verdict")")
}
# Twice the whole-factor run's game CPU at the same size, the ceiling of a sharp picture's.
twice() { awk -v v="$(field "$1" game_cpu)" 'BEGIN { if (v != "") printf "%.1f", 2 * v }'; }

goal "first frame after start (800x600)" "$(field "menu 800x600" first_frame_ms)" " ms" 0 150
goal "peak memory while playing (2560x1440)" "$(field "play 2560x1440" peak_mb)" " MB" 0 60
goal "set-up on a focus return (800x600)" "$(field "menu 800x600" focus_return_ms)" " ms" 0 40
for size in 800x600 1920x1080 2560x1440; do
  goal "game + X CPU on a still menu at $size" "$(field "menu $size" total)" "%" 0 2
done
goal "game + X CPU in play at 2560x1440" "$(field "play 2560x1440" total)" "%" 0 12
for run in "menu 800x600" "menu 1920x1080" "menu 3840x2160" "menu 1600x1200 window"; do
  goal "frame period median, $run" "$(field "$run" median_ms)" " ms" 20.0 20.5
done
# At 800x600 and in the 1600x1200 window the picture is a whole factor already.
for size in 1920x1080 3840x2160; do
  goal "game CPU, menu $size (whole factor: $(field "menu $size whole factor" game_cpu)%)" \
    "$(field "menu $size" game_cpu)" "%" 0 "$(twice "menu $size whole factor")"
done
goal "game CPU on the menu at 3840x2160" "$(field "menu 3840x2160" game_cpu)" "%" 0 25
echo
printf '%s\n' "${verdicts[@]}"
