#!/usr/bin/env bash
# The headless unit tests built for Windows, run under Wine: the game code on a second compiler
# and C runtime (32-bit long, text-mode files, Windows paths and files).
set -euo pipefail
source "$(dirname "$0")/common.bash"

make_prefix
# The programs' own folders, under the prefix's temporary folder: a death test's child, which
# ends at once, cannot remove the one it made, so they all go when the programs are done.
wine_temp="$WINEPREFIX/drive_c/users/$(id -un)/Temp"
remove_test_folders() { find "$wine_temp" -maxdepth 1 -name 'gallery-test-*' -exec rm -rf {} + 2>/dev/null || true; }
windows_cleanup=$(declare -f cleanup | tail -n +2)
eval "cleanup() { remove_test_folders; $windows_cleanup; }"
remove_test_folders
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
