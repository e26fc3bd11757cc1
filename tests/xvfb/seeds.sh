#!/usr/bin/env bash
# Ten launches of the real game seed their random draws with ten different values: the system's
# uptime in milliseconds at each set-up, not the time since the program started.
set -euo pipefail
source "$(dirname "$0")/common.bash"

start_xvfb 800x600x24
make_art "$work/art"

uptime_ms() { awk '{ printf "%d\n", $1 * 1000 }' /proc/uptime; }
seeds=()
for launch in $(seq 10); do
  before=$(uptime_ms)
  (cd "$work/art" && exec env SDL_AUDIODRIVER=dummy timeout -k 5 20 "$build/gallery-probe" 3) \
    >"$work/stdout" 2>"$work/stderr" || fail "launch $launch ended with status $?"
  after=$(uptime_ms)
  seed=$(awk '/^clock / { print $2; exit }' "$work/stdout")
  [ -n "$seed" ] || fail "launch $launch read no seed clock"
  # The uptime read around the launch brackets the seed (uptime counts in 10 ms steps; the
  # seed is the uptime modulo 2^32).
  awk -v s="$seed" -v b="$before" -v a="$after" 'BEGIN {
        m = 4294967296; d = (s - b % m + m) % m
        exit !(d <= a - b + 20 || d >= m - 20) }' ||
    fail "launch $launch: seed $seed is not the uptime, which went from $before to $after ms"
  seeds+=("$seed")
done
distinct=$(printf '%s\n' "${seeds[@]}" | sort -u | wc -l)
[ "$distinct" -eq 10 ] || fail "ten launches gave only $distinct different seeds: ${seeds[*]}"
echo "ok: ten launches, ten seeds from the uptime: ${seeds[*]}"
