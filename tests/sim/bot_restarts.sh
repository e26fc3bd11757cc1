#!/usr/bin/env bash
# With --restart the bot plays a new game in every run of the program: three whole games, each
# to the name entry and out by the exit screen, each result saved, and the last line tells how
# many games were started.
set -euo pipefail
build=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
"$build/gallery-art" "$dir"
out=$("$build/tools/sim/gallery-sim" --dir "$dir" --bot --restart --check --trace --clock 12345 \
  --frames 12000)
last=$(echo "$out" | tail -n 1)
echo "$last"
# How often the trace enters each screen (it prints a line at every change of screen).
visits() {
  echo "$out" | awk -v screen="$1" '$2 != previous { if ($2 == screen) n++; previous = $2 }
                                    END { print n + 0 }'
}
started=$(echo "$out" | awk '$2 == "LevelIntro" && previous == "MainMenu" { n++ } { previous = $2 }
                             END { print n + 0 }')
[ "$(visits EnterName)" -eq 3 ] || { echo "the bot reached the name entry $(visits EnterName) times, not 3"; exit 1; }
[ "$(visits ExitScreen)" -eq 3 ] || { echo "the bot left $(visits ExitScreen) times, not 3"; exit 1; }
[ "$(grep -ao 'Bot' "$dir/Scores.sav" | wc -l)" -eq 3 ] ||
  { echo "Scores.sav does not hold the bot's three results"; exit 1; }
case "$last" in
  *" games $started "*) ;;
  *) echo "the last line does not tell of the $started games started: $last"; exit 1 ;;
esac
[ "$started" -eq 4 ] || { echo "$started games were started, not 4 (the fourth cut short)"; exit 1; }
echo "bot restarts ok"
