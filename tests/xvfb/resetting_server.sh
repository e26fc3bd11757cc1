#!/usr/bin/env bash
# The real game starts on an X server that resets whenever its last client leaves, as one
# started for a single program does. A connection made while the server resets fails (SDL then
# finds no display), so from the game's first connection on one of them must stay open until it
# ends: the server's audit log, which names every client that comes and goes, shows that.
set -euo pipefail
source "$(dirname "$0")/common.bash"

make_art "$work/art"
start_xvfb 800x600x24 -audit 2
status=0
(cd "$work/art" && exec env SDL_AUDIODRIVER=dummy timeout -s KILL 20 "$build/gallery-probe" 3) \
  >"$work/stdout" 2>"$work/stderr" || status=$?
stop_xvfb
[ "$status" -eq 0 ] || fail "the game ended with status $status"
grep -q ' connected from ' "$work/xvfb.log" || fail "the audit log shows no client"
# A client that connects after the server had none meets a server that has reset.
awk '/ connected from / { if (empty) bad = 1; n++ } / disconnected$/ { if (--n == 0) empty = 1 }
     END { exit bad }' "$work/xvfb.log" ||
  fail "the game left the X server without clients while it started: $(cat "$work/xvfb.log")"
echo "ok: the game kept a connection to the X server open from its first until it ended"
