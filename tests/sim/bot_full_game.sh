#!/usr/bin/env bash
# The bot plays a whole game from the main menu through the three towns to the high-score
# table, then leaves by the exit screen; its result must be saved in Scores.sav.
set -euo pipefail
build=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
"$build/gallery-art" "$dir"
out=$("$build/tools/sim/gallery-sim" --dir "$dir" --bot --check --trace --clock 12345 --frames 60000)
echo "$out" | grep -E 'Victory|GameOver|LevelWon|EnterName|HighScores|^screen' 
echo "$out" | grep -q ' Victory ' || { echo "the bot never reached Victory"; exit 1; }
last=$(echo "$out" | tail -n 1)
case "$last" in
  "screen ExitScreen "*) ;;
  *) echo "the run did not end on the exit screen: $last"; exit 1 ;;
esac
[ -f "$dir/Scores.sav" ] || { echo "no Scores.sav written"; exit 1; }
# The bot's name stands in the table.
grep -q 'Bot' "$dir/Scores.sav" || { echo "the bot's result is not in Scores.sav"; exit 1; }
echo "bot game ok"
