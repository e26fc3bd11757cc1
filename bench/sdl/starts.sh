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
# The virtual X servers and the work folder of the real-X tests, the probe's folder as their
# build folder.
source "$(dirname "$0")/../../tests/xvfb/common.bash" "$(dirname "$probe")"

failed=0 hung=0
for i in $(seq "$starts"); do
  start_xvfb 800x600x24 -reset
  status=0
  (cd "$art" && SDL_AUDIODRIVER=dummy exec timeout -s KILL 10 "$probe" 3) >/dev/null \
    2>"$work/stderr" || status=$?
  if grep -q "DirectDraw create failed" "$work/stderr"; then
    failed=$((failed + 1))
    echo "start $i: $(grep -m1 "DirectDraw create failed" "$work/stderr")"
  fi
  [ "$status" -eq 137 ] && hung=$((hung + 1))
  stop_xvfb
done
verdict=met
[ "$failed" -eq 0 ] || verdict="NOT met"
echo "starts on a fresh X server that found no display: $failed of $starts, $hung of them hung" \
  "in the failure box (goal 0): $verdict"
