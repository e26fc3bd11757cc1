#!/usr/bin/env bash
# bench/windows/frame_bench.sh BUILD WINDOWS_BUILD ART: the real game's frame period and CPU share
# on the main menu under a virtual X server of 800 x 600, the Windows back end under Wine beside
# the SDL back end on Linux (BUILD and WINDOWS_BUILD hold their gallery-frame-bench programs, ART
# a folder of the default art). The Windows game runs in DirectDraw's exclusive mode with Wine's
# two renderers (OpenGL, drawn here by the CPU, and GDI) and in a window through GDI.
set -euo pipefail
build=$(cd "$1" && pwd)
windows_build=$(cd "$2" && pwd)
art=$3
xvfb=
display_file=$(mktemp)
export WINEPREFIX=$build/wine/bench WINEARCH=win64 WINEDEBUG=-all
export WINEDLLOVERRIDES="winedbg.exe=d;mscoree=d;mshtml=d"
trap 'wineserver -k 2>/dev/null; rm -f "$display_file"; [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null; true' EXIT

# A prefix of its own, made once: no crash dialog may wait for a click.
if [ ! -f "$WINEPREFIX/.ready" ]; then
  rm -rf "$WINEPREFIX"
  mkdir -p "$WINEPREFIX"
  wineboot -i >/dev/null 2>&1
  wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null 2>&1
  wineserver -w
  touch "$WINEPREFIX/.ready"
fi
# Wine's Direct3D renderer for DirectDraw: gl (its default) or gdi.
renderer() {
  wine reg add 'HKCU\Software\Wine\Direct3D' /v renderer /t REG_SZ /d "$1" /f >/dev/null 2>&1
  wineserver -w
}

# One run on a fresh X screen of 800 x 600: the command and its arguments.
measure() {
  : >"$display_file"
  Xvfb -displayfd 3 -screen 0 800x600x24 -nolisten tcp 3>"$display_file" 2>/dev/null &
  xvfb=$!
  for _ in $(seq 100); do [ -s "$display_file" ] && break; sleep 0.1; done
  (cd "$art" && DISPLAY=":$(head -n1 "$display_file")" SDL_AUDIODRIVER=dummy timeout 120 "$@" 2>/dev/null) ||
    echo "failed"
  wineserver -k 2>/dev/null || true
  kill "$xvfb" 2>/dev/null || true
  wait "$xvfb" 2>/dev/null || true
  xvfb=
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
