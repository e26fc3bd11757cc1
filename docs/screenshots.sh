#!/usr/bin/env bash
# Makes the README's pictures of the three towns: the bot plays a whole game in gallery-sim,
# resting now and then so the monsters gather, and F9 captures each town; ImageMagick makes
# the captures small PNG files.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
"$build/gallery-art" "$dir"
cat > "$dir/shots.txt" <<'SCRIPT'
100 bot off
400 key f9
401 bot on
1500 bot off
1800 key f9
1801 bot on
3300 bot off
3600 key f9
3601 bot on
SCRIPT
"$build/tools/sim/gallery-sim" --dir "$dir" --bot --script "$dir/shots.txt" --clock 12345 --frames 8000
i=0
for town in fethard clonmel cashel; do
  convert "$dir/GAME$i.bmp" -resize 50% -strip "docs/$town.png"
  i=$((i + 1))
done
