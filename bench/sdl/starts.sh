#!/usr/bin/env bash
# bench/sdl/starts.sh PROBE ART [STARTS]: starts the real game STARTS times (default 300), each on
# a fresh virtual X server that resets when its last client leaves (no -noreset, as an X server
# started for one program runs), and counts the starts whose display did not open. PROBE is a
# gallery-probe, ART a folder of the default art. A start that shows a failure box is ended after
# 10 s.
set -euo pipefail
probe=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
art=$2
starts=${3:-300}
work=$(mktemp -d)
xvfb=
trap '[ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null; rm -rf "$work"; true' EXIT

failed=0 hung=0
for i in $(seq "$starts"); do
  : >"$work/display"
  Xvfb -displayfd 3 -screen 0 800x600x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
  xvfb=$!
  for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
  status=0
  (cd "$art" && DISPLAY=":$(head -n1 "$work/display")" SDL_AUDIODRIVER=dummy \
     exec timeout -s KILL 10 "$probe" 3) >/dev/null 2>"$work/stderr" || status=$?
  if grep -q "DirectDraw create failed" "$work/stderr"; then
    failed=$((failed + 1))
    echo "start $i: $(grep -m1 "DirectDraw create failed" "$work/stderr")"
  fi
  [ "$status" -eq 137 ] && hung=$((hung + 1))
  kill "$xvfb" 2>/dev/null || true
  wait "$xvfb" 2>/dev/null || true
  xvfb=
done
verdict=met
[ "$failed" -eq 0 ] || verdict="NOT met"
echo "starts on a fresh X server that found no display: $failed of $starts, $hung of them hung" \
  "in the failure box (goal 0): $verdict"
