#!/usr/bin/env bash
# The frame wait of the Windows back end under Wine: a wait never returns before the tick count
# reads its deadline, and it sleeps, not spins (clock-probe.exe's waits, at every point of the
# millisecond they are asked in). How soon after the deadline it wakes is the frame bench's.
set -euo pipefail
source "$(dirname "$0")/common.bash"

make_prefix
(cd "$work" && timeout 60 wine "$windows_build/clock-probe.exe") >"$work/stdout" 2>"$work/stderr" ||
  fail "clock-probe failed: $(cat "$work/stderr")"
read -r _ early _ within _ late _ cpu < <(tr -d '\r' <"$work/stdout")
echo "of 300 waits: $early early, $within woken before the tick count stepped again, $late after; CPU $cpu %"
[ "$early" -eq 0 ] || fail "$early waits returned before their deadline"
[ $((within + late)) -eq 300 ] || fail "clock-probe printed: $(cat "$work/stdout")"
# The probe's own stepping into the millisecond costs about a sixth of a core; a wait that spun
# would cost the rest.
awk -v cpu="$cpu" 'BEGIN { exit !(cpu < 30) }' || fail "the waits spun: $cpu % of a core"
