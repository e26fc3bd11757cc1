#!/usr/bin/env bash
# bench/web/frame_bench.sh BUILD ART: the browser game in headless Chromium (bench/web/
# frame_bench.mjs, over dist/gallery-web), beside the desktop game's own CPU share on the same
# still 800 x 600 main menu on the SDL back end under a virtual X server (BUILD holds its
# gallery-frame-bench, ART is a folder of the default art).
set -euo pipefail
art=$2
source "$(dirname "$0")/../../tests/xvfb/common.bash" "$1"
start_xvfb 800x600x24 -reset
desktop=$(cd "$art" && SDL_AUDIODRIVER=dummy timeout 120 "$build/gallery-frame-bench" menu 2>/dev/null) || desktop=
stop_xvfb
desktop_cpu=$(awk '{ for (i = 1; i < NF; i++) if ($i == "game_cpu") print $(i + 1) }' <<<"$desktop")
node "$(dirname "$0")/frame_bench.mjs" "$desktop_cpu"
