#!/usr/bin/env bash
# bench/mix/mix_bench.sh BENCH ART: the real game's mixed sound on the SDL back end, written by
# SDL's disk audio driver (BENCH is a gallery-mix-bench, ART a folder of the default art): the
# worst moments of play, each on its own (a kill at the right edge, two volleys at the centre,
# eight effects at once at the edge), then the bot's whole game. For each the samples that
# reached full scale and the loudest 50 ms, then the goals with a verdict: no clipped sample
# anywhere, and the kill at the edge at most 3 dB under KILL_EDGE_BEFORE_DB, its loudest 50 ms
# when the mix still clipped (-8.56 dB, measured by this benchmark then).
set -euo pipefail
bench=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
art=$2
kill_before=${KILL_EDGE_BEFORE_DB:--8.56}
source "$(dirname "$0")/../../tests/xvfb/common.bash" "$(dirname "$bench")"

start_xvfb 800x600x24
cp -r "$art/Tex" "$art/Audio" "$work"
results=()
for case in kill-edge volleys eight bot; do
  # The bot's game takes about 80 s of real time.
  line=$(timeout -k 10 300 "$bench" "$work" "$case" 2>/dev/null) || line="$case failed"
  results+=("$line")
done
stop_xvfb

printf '%-10s %10s %10s %10s %16s\n' case seconds clipped "peak dB" "loudest 50ms dB"
for line in "${results[@]}"; do
  awk '{ for (i = 2; i < NF; i += 2) f[$i] = $(i + 1)
         if ("clipped" in f) printf "%-10s %10s %10s %10s %16s\n", $1, f["seconds"], f["clipped"], f["peak_db"], f["loudest50ms_db"]
         else printf "%-10s %s\n", $1, "failed" }' <<<"$line"
done
printf '%s\n' "${results[@]}" | awk -v before="$kill_before" '
  { for (i = 2; i < NF; i += 2) f[$1, $i] = $(i + 1); if (!(($1, "clipped") in f)) failed = 1; total += f[$1, "clipped"] }
  END {
    printf "%-50s %9s     goal 0            %s\n", "clipped samples, every case and the whole game", failed ? "-" : total, !failed && total == 0 ? "met" : "NOT met"
    k = f["kill-edge", "loudest50ms_db"]
    drop = before - k
    printf "%-50s %9.2f dB  goal <= 3 dB      %s\n", "loudest 50 ms of a kill at the edge, under before", drop, k != "" && drop <= 3 ? "met" : "NOT met"
  }'
