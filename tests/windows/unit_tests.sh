#!/usr/bin/env bash
# The headless unit tests built for Windows, run under Wine: the game code on a second compiler
# and C runtime (32-bit long, text-mode files, Windows paths and files).
set -euo pipefail
source "$(dirname "$0")/common.bash"

make_prefix
shopt -s nullglob
programs=("$windows_build"/test_*.exe)
[ ${#programs[@]} -gt 0 ] || fail "no test programs in $windows_build"
# Side by side: one Wine server serves them all.
pids=()
for program in "${programs[@]}"; do
  name=$(basename "$program" .exe)
  (cd "$work" && exec wine "$program" --gtest_brief=1) >"$work/$name.log" 2>&1 &
  pids+=($!)
done
failed=()
for i in "${!programs[@]}"; do
  name=$(basename "${programs[$i]}" .exe)
  status=0
  wait "${pids[$i]}" || status=$?
  if [ "$status" -ne 0 ]; then
    failed+=("$name (status $status)")
    grep -E '^\[  FAILED  \]|Failure' "$work/$name.log" | head -n 40 >&2 || true
  fi
done
[ ${#failed[@]} -eq 0 ] || fail "under Wine: ${failed[*]}"
echo "ok: ${#programs[@]} test programs pass under Wine"
