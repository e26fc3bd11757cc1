#!/usr/bin/env bash
# Frames drawn exactly as the one on the screen are skipped, and pixels a later blit of the same
# frame draws over are not written; neither ever changes a picture: bot and random games, with a
# capture every 97 frames, write the same captures and Scores.sav with both skips, without the
# first (which draws every blit at once, so without the second too) and without the second, and
# only the runs with the first skip skip any frame.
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
  for skip in with without overdraw; do
    dir="$work/$skip"
    rm -rf "$dir" && cp -r "$work/art" "$dir"
    flag=()
    [ "$skip" = without ] && flag=(--no-skip)
    [ "$skip" = overdraw ] && flag=(--overdraw)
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
  overdrawn=$(grep -o 'unchanged [0-9]*' "$work/overdraw.out" | cut -d' ' -f2)
  [ "$overdrawn" -eq "$skipped" ] || { echo "$name: --overdraw skipped other frames"; exit 1; }
  for other in without overdraw; do
    if ! cmp -s "$work/with.sums" "$work/$other.sums"; then
      echo "$name: the captures differ from those of the run $other"
      diff "$work/with.sums" "$work/$other.sums" | head
      exit 1
    fi
  done
done
echo "unchanged frames ok"
