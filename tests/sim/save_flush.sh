#!/usr/bin/env bash
# A save is as safe from a power cut as the table it replaces: watched with strace through the
# bot's whole game, the save's temporary file (Scores.sav.XXXXXX.tmp) is flushed to the disk
# after its last write and before its rename over Scores.sav (or onto its name for the first
# save), and the rename is followed by an fsync of the folder it lies in, before anything else
# is renamed.
set -euo pipefail
build=$1
command -v strace >/dev/null || { echo "strace is not installed"; exit 1; }
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
"$build/gallery-art" "$dir" >/dev/null
strace -f -y -o "$dir/trace" -e trace=rename,renameat,renameat2,fsync,fdatasync,write,pwrite64 \
  "$build/tools/sim/gallery-sim" --dir "$dir" --bot --frames 60000 >/dev/null
[ -s "$dir/Scores.sav" ] || { echo "the bot's game saved no table"; exit 1; }
folder=$(cd "$dir" && pwd -P)
awk -v folder="$folder" '
  # The temporary file a line touches through its descriptor (strace -y names it), if any.
  function temporary(line) {
    if (!match(line, /\/Scores\.sav\.[0-9A-Za-z]+\.tmp>/)) return ""
    return substr(line, RSTART + 1, RLENGTH - 2)
  }
  /(write|pwrite64)\(/ { name = temporary($0); if (name != "") flushed_data[name] = 0; next }
  /f(data)?sync\(/ && temporary($0) != "" { flushed_data[temporary($0)] = 1; next }
  /rename.*"Scores\.sav\.[0-9A-Za-z]+\.tmp", (AT_FDCWD<[^>]*>, )?"Scores\.sav"(, RENAME_NOREPLACE)?\) = 0/ {
    match($0, /"Scores\.sav\.[0-9A-Za-z]+\.tmp"/)
    name = substr($0, RSTART + 1, RLENGTH - 2)
    if (!flushed_data[name]) unflushed++
    renamed++; waiting = 1; next
  }
  waiting && /rename/ { exit }
  waiting && index($0, "fsync(") && index($0, "<" folder ">") { flushed++; waiting = 0 }
  END {
    if (renamed == 0) { print "no save was renamed into place"; exit 1 }
    if (unflushed) { print unflushed " of " renamed " saves renamed before their data was flushed"; exit 1 }
    if (flushed != renamed) { print renamed " saves renamed, " flushed " folders flushed after them"; exit 1 }
    print renamed " save(s), each flushed before its rename and its folder after it"
  }' "$dir/trace"
