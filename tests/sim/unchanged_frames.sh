#!/usr/bin/env bash
# Frames drawn exactly as the one on the screen are skipped, and that never changes a picture:
# bot and random games, with a capture every 97 frames, write the same captures and Scores.sav
# with the skip as without it, and only the run with the skip skips any frame.
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$build/gallery-art" "$work/art" >/dev/null
for frame in $(seq 50 97 8000); do echo "$frame key f9"; done >"$work/captures"
games=("bot:--bot --clock 12345" "random 1:--random 1" "random 7:--random 7 --restart")
for game in "${games[@]}"; do
  name=${game%%:*}
  read -ra args <<<"${game#*:}"
  for skip in with without; do
    dir="$work/$skip"
    rm -rf "$dir" && cp -r "$work/art" "$dir"
    flag=()
    [ "$skip" = without ] && flag=(--no-skip)
    "$build/tools/sim/gallery-sim" --dir "$dir" "${args[@]}" "${flag[@]}" --script "$work/captures" \
      --frames 8000 >"$work/$skip.out"
    (cd "$dir" && md5sum GAME*.bmp $(ls Scores.sav 2>/dev/null) | sort -k2) >"$work/$skip.sums"
  done
  skipped=$(grep -o 'unchanged [0-9]*' "$work/with.out" | cut -d' ' -f2)
  unskipped=$(grep -o 'unchanged [0-9]*' "$work/without.out" | cut -d' ' -f2)
  files=$(wc -l <"$work/with.sums")
  echo "$name: $files files, $skipped frames skipped (without the skip: $unskipped)"
  [ "$files" -ge 20 ] || { echo "$name: too few captures"; exit 1; }
  [ "$skipped" -gt 0 ] || { echo "$name: no frame was skipped"; exit 1; }
  [ "$unskipped" -eq 0 ] || { echo "$name: --no-skip skipped frames"; exit 1; }
  if ! cmp -s "$work/with.sums" "$work/without.sums"; then
    echo "$name: the captures differ"
    diff "$work/with.sums" "$work/without.sums" | head
    exit 1
  fi
done
echo "unchanged frames ok"
