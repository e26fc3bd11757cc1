#!/usr/bin/env bash
# bench/sdl/frame_bench.sh BENCH ART: the real game on the SDL back end under virtual X servers of
# several sizes (BENCH is a gallery-frame-bench, ART a folder of the default art), beside the
# plainest SDL program with the same window (gallery-sdl-reference, beside BENCH). Every
# configuration runs $BENCH_RUNS times (default 3), in rounds that take each configuration once,
# so a busy spell of the machine falls on all alike. Prints a table of the median of each figure
# with its spread (the largest run less the smallest): the first frame after start (as the game
# shows it, and as the screen shows it: bench/sdl/first_pixels.cpp), the frame
# period, the wakes of the game's thread a frame, the game's and the X server's CPU share of one
# core on a still main menu or in play, the set-up on a focus return, the peak memory; then
# every figure that has a goal, its verdict taken from the medians.
set -euo pipefail
bench=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
reference=$(dirname "$bench")/gallery-sdl-reference
pixels=$(dirname "$bench")/gallery-first-pixels
game=$(dirname "$bench")/gallery
art=$2
rounds=${BENCH_RUNS:-3}
# The virtual X servers of the real-X tests, the benchmark's folder as their build folder.
source "$(dirname "$0")/../../tests/xvfb/common.bash" "$(dirname "$bench")"

# The configurations: name, X screen size, then the program and its arguments ("game" is BENCH;
# "pixels" watches the screen for the first picture of the real game or the plain SDL program).
configurations=(
  "menu 800x600|800x600|game menu"
  "play 800x600|800x600|game play"
  "menu 1920x1080|1920x1080|game menu"
  "menu 1920x1080 whole factor|1920x1080|game menu --integer-scale"
  "play 1920x1080|1920x1080|game play"
  "menu 2560x1440|2560x1440|game menu"
  "play 2560x1440|2560x1440|game play"
  "menu 3840x2160|3840x2160|game menu"
  "menu 3840x2160 whole factor|3840x2160|game menu --integer-scale"
  "menu 1600x1200 window|2560x1600|game menu --window"
  "plain SDL, first frame 800x600|800x600|reference first"
  "plain SDL, first frame 1920x1080|1920x1080|reference first"
  "plain SDL, still 800x600|800x600|reference still"
  "plain SDL, still 1920x1080|1920x1080|reference still"
  "plain SDL, idle 800x600|800x600|reference idle"
  "plain SDL, idle 1920x1080|1920x1080|reference idle"
  "first pixels 800x600|800x600|pixels game"
  "first pixels 1920x1080|1920x1080|pixels game"
  "plain SDL, first pixels 800x600|800x600|pixels reference"
  "plain SDL, first pixels 1920x1080|1920x1080|pixels reference"
)

# One run on a fresh X screen that resets when its last client leaves, as one started for a single
# program does; its figures are kept in runs[NAME#ROUND]. A run that hangs is ended after two
# minutes, killed if it ignores that.
declare -A runs
measure() {
  local name=$1 size=$2 round=$3 program=$4
  shift 4
  local command=("$bench")
  [ "$program" = reference ] && command=("$reference")
  if [ "$program" = pixels ]; then
    command=("$pixels" "$game")
    [ "$1" = reference ] && command=("$pixels" "$reference" idle)
    shift
  fi
  start_xvfb "${size}x24" -reset
  runs[$name#$round]=$(cd "$art" && SDL_AUDIODRIVER=dummy GALLERY_XSERVER_PID=$xvfb_pid \
    GALLERY_LAUNCH_NS=$(date +%s%N) timeout -k 10 120 "${command[@]}" "$@" 2>/dev/null) ||
    runs[$name#$round]=failed
  stop_xvfb
}
for round in $(seq "$rounds"); do
  for configuration in "${configurations[@]}"; do
    IFS='|' read -r name size command <<<"$configuration"
    read -ra words <<<"$command"
    measure "$name" "$size" "$round" "${words[@]}"
  done
done

# Figure $2 of every run of $1, one a line ("total" is the program's CPU plus the X server's);
# nothing for a run that failed.
values() {
  local round
  for round in $(seq "$rounds"); do
    awk -v k="$2" '{ for (i = 1; i < NF; i++) { f[$i] = $(i + 1) } }
                   END { if (k == "total") { if ("game_cpu" in f) printf "%.2f\n", f["game_cpu"] + f["x_cpu"] }
                         else if (k in f) print f[k] }' <<<"${runs[$1#$round]}"
  done
}
# The median of the lines on standard input, and their spread: "MEDIAN SPREAD", empty if none.
median_spread() {
  sort -g | awk '{ v[NR] = $1 } END { if (NR) printf "%g %g\n",
    (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2), v[NR] - v[1] }'
}
median() { values "$1" "$2" | median_spread | cut -d' ' -f1; }
spread() { values "$1" "$2" | median_spread | cut -d' ' -f2; }

format='%-33s %9s %9s %11s %10s %10s %9s %10s %10s %10s %11s %10s\n'
cell() {
  local m s
  m=$(median "$1" "$2")
  s=$(spread "$1" "$2")
  if [ -n "$m" ]; then printf '%s±%s' "$m" "$s"; fi
}
echo "medians of $rounds runs each, ± the spread between the largest and the smallest"
printf "$format" "" "first ms" "pixels ms" "median ms" "p95 ms" "p99 ms" "wakes" "game %" "X %" \
  "total %" "return ms" "peak MB"
for configuration in "${configurations[@]}"; do
  name=${configuration%%|*}
  figures=()
  for key in first_frame_ms pixels_ms median_ms p95_ms p99_ms wakes_per_frame game_cpu x_cpu \
    total focus_return_ms peak_mb; do
    figures+=("$(cell "$name" "$key")")
  done
  printf "$format" "$name" "${figures[@]}"
done

# FIGURE VALUE UNIT LOW HIGH [SPREAD]: the figure's median beside its goal (LOW..HIGH, compared at
# the value's own last decimal: a median of 19.99 ms is 20.0), and whether it is met.
verdicts=()
goal() {
  local figure=$1 value=$2 unit=$3 low=$4 high=$5 spread=${6:-} aim verdict
  if [ "$low" = 0 ]; then aim="<= $high$unit"; else aim="$low-$high$unit"; fi
  if [ -z "$value" ] || [ -z "$high" ]; then
    verdict="NOT met (a run failed)"
  else
    verdict=$(awk -v v="$value" -v lo="$low" -v hi="$high" \
      'BEGIN { v = sprintf("%.2f", v) + 0; print (v >= lo && v <= hi) ? "met" : "NOT met" }')
  fi
  verdicts+=("$(printf '%-62s %9s %-9s %14s  %s' "$figure" "${value:+$value$unit}" \
    "${spread:+±$spread}" "$aim" "$verdict")")
}
# A figure of one configuration: its median, with its spread.
figure_goal() { goal "$1" "$(median "$2" "$3")" "$4" "$5" "$6" "$(spread "$2" "$3")"; }
# The ratio of two configurations' medians of one figure, and its spread: the ratios of the runs of
# the same round, largest less smallest.
ratio_goal() {
  local label=$1 a=$2 b=$3 key=$4 high=$5 round ratios
  ratios=$(for round in $(seq "$rounds"); do
    paste <(values "$a" "$key" | sed -n "${round}p") <(values "$b" "$key" | sed -n "${round}p")
  done | awk 'NF == 2 && $2 > 0 { printf "%.2f\n", $1 / $2 }' | median_spread)
  local value
  value=$(awk -v a="$(median "$a" "$key")" -v b="$(median "$b" "$key")" \
    'BEGIN { if (a != "" && b > 0) printf "%.2f", a / b }')
  goal "$label" "$value" " x" 0 "$high" "${ratios#* }"
}
# A bound taken from other medians: $2 times the median of figure $4 of configuration $3.
times() { awk -v k="$2" -v v="$(median "$1" "$3")" 'BEGIN { if (v != "") printf "%.2f", k * v }'; }

figure_goal "first frame after start (800x600)" "menu 800x600" first_frame_ms " ms" 0 150
for size in 800x600 1920x1080; do
  ratio_goal "first frame / the plain SDL program's, $size" "menu $size" \
    "plain SDL, first frame $size" first_frame_ms 1.3
done
for size in 800x600 1920x1080; do
  ratio_goal "first picture on the screen / the plain SDL program's, $size" "first pixels $size" \
    "plain SDL, first pixels $size" pixels_ms 1.25
done
figure_goal "wakes of the game's thread a frame on a still menu (800x600)" "menu 800x600" \
  wakes_per_frame "" 0 1
figure_goal "peak memory while playing (2560x1440)" "play 2560x1440" peak_mb " MB" 0 48
figure_goal "set-up on a focus return (800x600)" "menu 800x600" focus_return_ms " ms" 0 40
for size in 800x600 1920x1080; do
  figure_goal "game + X CPU on a still menu at $size" "menu $size" total "%" 0 0.8
  ratio_goal "game + X CPU on a still menu / the plain SDL program's, $size" "menu $size" \
    "plain SDL, still $size" total 0.35
  ratio_goal "game + X CPU on a still menu / one showing a frame once, $size" "menu $size" \
    "plain SDL, idle $size" total 1.5
done
figure_goal "game + X CPU on a still menu at 2560x1440" "menu 2560x1440" total "%" 0 2
figure_goal "game + X CPU in play at 1920x1080" "play 1920x1080" total "%" 0 5.0
figure_goal "game + X CPU in play at 2560x1440" "play 2560x1440" total "%" 0 12
for run in "menu 800x600" "menu 1920x1080" "menu 3840x2160" "menu 1600x1200 window" \
  "play 1920x1080"; do
  figure_goal "frame period median, $run" "$run" median_ms " ms" 19.95 20.05
  figure_goal "frame period 99th percentile, $run" "$run" p99_ms " ms" 0 21.0
done
# At 800x600 and in the 1600x1200 window the picture is a whole factor already. The ceiling of a
# sharp picture's CPU is twice the whole-factor run's at the same size.
for size in 1920x1080 3840x2160; do
  figure_goal "game CPU, menu $size (whole factor: $(median "menu $size whole factor" game_cpu)%)" \
    "menu $size" game_cpu "%" 0 "$(times "menu $size whole factor" 2 game_cpu)"
done
figure_goal "game CPU on the menu at 3840x2160" "menu 3840x2160" game_cpu "%" 0 25
echo
printf '%s\n' "${verdicts[@]}"
