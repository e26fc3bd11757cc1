#!/usr/bin/env bash
# A seeded random storm of moves, clicks, keys, characters, focus cycles and F9 presses, with the
# game's invariants checked after every frame. SOAK_FRAMES sets the length (CI runs a short one).
set -euo pipefail
build=$1
frames=${SOAK_FRAMES:-200000}
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
"$build/gallery-art" "$dir"
for seed in 1 2; do
  (cd "$dir" && rm -f GAME*.bmp)
  "$build/tools/sim/gallery-sim" --dir "$dir" --random "$seed" --check --restart --frames "$frames"
done
echo "soak ok"
