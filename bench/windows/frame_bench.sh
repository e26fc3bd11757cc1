#!/usr/bin/env bash
# bench/windows/frame_bench.sh BUILD ART: the real game's frame period and CPU share on the main
# menu under a virtual X server of 800 x 600, the Windows back end under Wine beside the SDL back
# end on Linux (BUILD and the build-windows folder beside it hold their gallery-frame-bench
# programs, ART is a folder of the default art). The Windows game runs in DirectDraw's exclusive
# mode with Wine's two renderers (OpenGL, drawn here by the CPU, and GDI) and in a window through
# GDI. Its CPU counts the Wine server's and the X server's besides its own, as the Linux game's
# counts the X server's. Each configuration runs $BENCH_RUNS times (default 3) in rounds that take
# each once; every figure is the median with its spread (largest less smallest).
set -euo pipefail
art=$2
rounds=${BENCH_RUNS:-3}
# The Windows tests' Wine environment, prefix of its own and virtual X servers.
source "$(dirname "$0")/../../tests/windows/common.bash" "$1"
make_prefix
# Wine's Direct3D renderer for DirectDraw: gl (its default) or gdi.
renderer() {
  wine reg add 'HKCU\Software\Wine\Direct3D' /v renderer /t REG_SZ /d "$1" /f >/dev/null 2>&1
  wineserver -w
}

# One run on a fresh X screen of 800 x 600: the command and its arguments. A Wine server of the
# run's own is started first, so its CPU can be read by its process id.
measure() {
  start_xvfb 800x600x24 -reset
  wineserver -f -p &
  local wine_server=$!
  (cd "$art" && SDL_AUDIODRIVER=dummy GALLERY_XSERVER_PID=$xvfb_pid \
    GALLERY_WINESERVER_PID=$wine_server timeout 120 "$@" 2>/dev/null) || echo "failed"
  wineserver -k 2>/dev/null || true
  wait "$wine_server" 2>/dev/null || true
  stop_xvfb
}
labels=("Linux, SDL back end" "Windows under Wine, exclusive, OpenGL"
  "Windows under Wine, exclusive, GDI renderer" "Windows under Wine, window through GDI")
declare -A runs
for round in $(seq "$rounds"); do
  runs[0#$round]=$(measure "$build/gallery-frame-bench" menu)
  renderer gl
  runs[1#$round]=$(measure wine "$windows_build/gallery-frame-bench.exe")
  renderer gdi
  runs[2#$round]=$(measure wine "$windows_build/gallery-frame-bench.exe")
  runs[3#$round]=$(measure wine "$windows_build/gallery-frame-bench.exe" --window)
  renderer gl
done

# "MEDIAN±SPREAD" of figure $2 of the runs of configuration $1 ("total": every process counted).
cell() {
  local round
  for round in $(seq "$rounds"); do
    awk -v k="$2" '{ for (i = 1; i < NF; i++) f[$i] = $(i + 1) }
      END { if (k == "total") { if ("game_cpu" in f) printf "%.2f\n", f["game_cpu"] + f["wine_cpu"] + f["x_cpu"] }
            else if (k in f) print f[k] }' <<<"${runs[$1#$round]}"
  done | sort -g | awk '{ v[NR] = $1 } END { if (NR) printf "%g±%g",
    (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2), v[NR] - v[1] }'
}
format='%-44s %11s %11s %11s %11s %11s %10s %10s %10s %10s\n'
echo "main menu on 800x600, 500 frames; medians of $rounds runs each, ± the spread"
printf "$format" "" "median ms" "mean ms" "p5 ms" "p95 ms" "p99 ms" "game %" "wine %" "X %" "total %"
for i in "${!labels[@]}"; do
  printf "$format" "${labels[$i]}" "$(cell "$i" median_ms)" "$(cell "$i" mean_ms)" "$(cell "$i" p5_ms)" \
    "$(cell "$i" p95_ms)" "$(cell "$i" p99_ms)" "$(cell "$i" game_cpu)" "$(cell "$i" wine_cpu)" \
    "$(cell "$i" x_cpu)" "$(cell "$i" total)"
done
echo "(one core = 100; total is the game's own CPU with the Wine server's and the X server's; a mean"
echo " above 20 ms counts the ticks lost by frames that started late)"

# Each goal of the Windows game (its exclusive mode through Wine's default renderer), from the
# medians: goal LABEL CONFIGURATION FIGURE LOW HIGH UNIT.
goal() {
  local value
  value=$(cell "$2" "$3")
  awk -v label="$1" -v v="${value%%±*}" -v spread="${value#*±}" -v lo="$4" -v hi="$5" -v unit="$6" 'BEGIN {
    if (v == "") { printf "%-62s %9s %-9s %14s  NOT met (a run failed)\n", label, "-", "", "<= " hi unit; exit }
    aim = lo == 0 ? "<= " hi unit : lo "-" hi unit
    r = sprintf("%.2f", v) + 0
    printf "%-62s %9s %-9s %14s  %s\n", label, v unit, "±" spread, aim, (r >= lo && r <= hi) ? "met" : "NOT met" }'
}
echo
goal "the game's own CPU on the still menu" 1 game_cpu 0 1 "%"
goal "the game, the Wine server and the X server on the still menu" 1 total 0 3.5 "%"
goal "frame period median" 1 median_ms 20.0 20.0 " ms"
goal "frame period mean" 1 mean_ms 19.95 20.05 " ms"
goal "frame period 99th percentile" 1 p99_ms 0 21.0 " ms"
