#!/usr/bin/env bash
# valgrind's memcheck over 100 focus cycles (everything released and set up again each time) and
# 100 screen captures: nothing may be lost. No suppressions are needed: the headless back end
# touches only SDL's decoders, which keep nothing.
set -euo pipefail
build=$1
command -v valgrind >/dev/null || { echo "valgrind is not installed"; exit 1; }
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
"$build/gallery-art" "$dir"
script="$dir/cycles.txt"
{
  for i in $(seq 0 99); do
    echo "$((i * 4 + 2)) blur"
    echo "$((i * 4 + 3)) focus"
    echo "$((i * 4 + 4)) key f9"
  done
} > "$script"
valgrind --quiet --leak-check=full --show-leak-kinds=definite,indirect \
  --errors-for-leak-kinds=definite,indirect --error-exitcode=3 \
  "$build/tools/sim/gallery-sim" --dir "$dir" --script "$script" --frames 420 --check
count=$(ls "$dir"/GAME*.bmp | wc -l)
[ "$count" -eq 100 ] || { echo "expected 100 captures, found $count"; exit 1; }
echo "leak check ok"
