#!/usr/bin/env bash
# The file services as a player's own account meets them: the test programs of the files, the
# high-score file, the captures and the names found in any case run again as uid 65534, in a
# folder that account owns, where root's right to read and write everything hides no refusal
# (the first save making Scores.sav, a read-only Scores.sav left alone, a pipe or a device in
# its place neither read as empty nor replaced).
set -euo pipefail
build=$(cd "$1" && pwd)
if [ "$(id -u)" -ne 0 ]; then
  echo "skipped: the tests already run as an ordinary user"
  exit 77
fi
command -v setpriv >/dev/null || { echo "FAIL: setpriv is missing"; exit 1; }
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
chown 65534:65534 "$home"
chmod 700 "$home"

failed=()
for run in test_files test_scores test_capture "test_sdl --gtest_filter=PathsTest.*"; do
  read -r program filter <<<"$run"
  log="$home/$program.log"
  if ! (cd "$home" && setpriv --reuid=65534 --regid=65534 --clear-groups \
          env -i PATH="$PATH" HOME="$home" TMPDIR="$home" \
          "$build/$program" ${filter:+"$filter"} --gtest_brief=1) >"$log" 2>&1; then
    failed+=("$program")
    grep -E '^\[  FAILED  \]|Failure' "$log" | head -n 20 >&2 || tail -n 20 "$log" >&2
  fi
done
[ ${#failed[@]} -eq 0 ] || { echo "FAIL as uid 65534: ${failed[*]}"; exit 1; }
left=$(find "$home" -mindepth 1 -maxdepth 1 ! -name '*.log' | head -n 5)
[ -z "$left" ] || { echo "FAIL: the tests left behind: $left"; exit 1; }
echo "ok: the file services' tests pass as an ordinary user"
