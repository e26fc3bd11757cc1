#!/usr/bin/env bash
# A save's new name is as safe from a power cut as its bytes: watched with strace through the
# bot's whole game, the rename of the save's temporary file (Scores.sav.XXXXXX.tmp) over
# Scores.sav, or onto its name for the first save, is followed by an fsync of the folder it lies
# in, before anything else is renamed.
set -euo pipefail
build=$1
command -v strace >/dev/null || { echo "strace is not installed"; exit 1; }
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
"$build/gallery-art" "$dir" >/dev/null
strace -f -y -o "$dir/trace" -e trace=rename,renameat,renameat2,fsync \
  "$build/tools/sim/gallery-sim" --dir "$dir" --bot --frames 60000 >/dev/null
[ -s "$dir/Scores.sav" ] || { echo "the bot's game saved no table"; exit 1; }
folder=$(cd "$dir" && pwd -P)
awk -v folder="$folder" '
  /rename.*"Scores\.sav\.[0-9a-z]+\.tmp", (AT_FDCWD<[^>]*>, )?"Scores\.sav"(, RENAME_NOREPLACE)?\) = 0/ {
    renamed++; waiting = 1; next
  }
  waiting && /rename/ { exit }
  waiting && index($0, "fsync(") && index($0, "<" folder ">") { flushed++; waiting = 0 }
  END {
    if (renamed == 0) { print "no save was renamed into place"; exit 1 }
    if (flushed != renamed) { print renamed " saves renamed, " flushed " folders flushed after them"; exit 1 }
    print renamed " save(s), each folder flushed after its rename"
  }' "$dir/trace"
