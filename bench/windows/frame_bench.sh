#!/usr/bin/env bash
# bench/windows/frame_bench.sh BUILD ART: the real game's frame period and CPU share on the main
# menu under a virtual X server of 800 x 600, the Windows back end under Wine beside the SDL back
# end on Linux (BUILD and the build-windows folder beside it hold their gallery-frame-bench
# programs, ART is a folder of the default art). The Windows game runs in DirectDraw's exclusive
# mode with Wine's two renderers (OpenGL, drawn here by the CPU, and GDI) and in a window through
# GDI.
set -euo pipefail
art=$2
# The Windows tests' Wine environment, prefix of its own and virtual X servers.
source "$(dirname "$0")/../../tests/windows/common.bash" "$1"
make_prefix
# Wine's Direct3D renderer for DirectDraw: gl (its default) or gdi.
renderer() {
  wine reg add 'HKCU\Software\Wine\Direct3D' /v renderer /t REG_SZ /d "$1" /f >/dev/null 2>&1
  wineserver -w
}

# One run on a fresh X screen of 800 x 600: the command and its arguments.
measure() {
  start_xvfb 800x600x24 -reset
  (cd "$art" && SDL_AUDIODRIVER=dummy timeout 120 "$@" 2>/dev/null) || echo "failed"
  wineserver -k 2>/dev/null || true
  stop_xvfb
}
field() { awk -v k="$1" '{ for (i = 1; i < NF; i++) if ($i == k) print $(i + 1) }' <<<"$2"; }
row() { # label, figures
  printf '%-44s %8s %8s %8s %8s\n' "$1" "$(field median_ms "$2")" "$(field p5_ms "$2")" \
    "$(field p95_ms "$2")" "$(field game_cpu "$2")"
}

printf '%-44s %8s %8s %8s %8s\n' "main menu on 800x600, 500 frames" "median" "p5" "p95" "game %"
row "Linux, SDL back end" "$(measure "$build/gallery-frame-bench" menu)"
renderer gl
row "Windows under Wine, exclusive, OpenGL" "$(measure wine "$windows_build/gallery-frame-bench.exe")"
renderer gdi
row "Windows under Wine, exclusive, GDI renderer" "$(measure wine "$windows_build/gallery-frame-bench.exe")"
row "Windows under Wine, window through GDI" "$(measure wine "$windows_build/gallery-frame-bench.exe" --window)"
renderer gl
echo "(frame periods in ms; game % is the game's own process, one core = 100)"
