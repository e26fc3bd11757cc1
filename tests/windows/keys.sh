#!/usr/bin/env bash
# The shared table of keys pressed, through the X server, on the Windows back end's window under
# Wine: what reaches the game of each press must be what the table says, as on the SDL back end.
# So Alt+D, which Windows sends as a system key, types no "d", and Ctrl+[, of which Windows makes
# Escape's 27, makes no character.
set -euo pipefail
source "$(dirname "$0")/common.bash"

[ -f "$keys_probe" ] || fail "no $keys_probe (scripts/build-windows makes it)"
make_prefix
start_xvfb 800x600x24
wine "$keys_probe" --expected >"$work/expected" 2>"$work/stderr" ||
  fail "the probe could not list the keys"
tr -d '\r' <"$work/expected" >"$work/table"

start_keys_probe
for press in $(sed -n 's/^press //p' "$work/table"); do
  xdotool key "$press"
  sleep 0.2
done
sleep 0.5
xdotool key F12  # the end
wait_for_exit 20
[ "$game_status" -eq 0 ] || fail "the probe ended with status $game_status"

grep -v '^press ' "$work/table" >"$work/wanted"
tr -d '\r' <"$work/seen" | grep -v '^ready$' >"$work/got" || true
if ! diff -u "$work/wanted" "$work/got" >"$work/diff"; then
  # Each line the table wants, after the press it belongs to, for the reader.
  echo "--- what the table wants, by press:" >&2
  cat "$work/table" >&2
  fail "what reached the game is not what the table says:"$'\n'"$(cat "$work/diff")"
fi
echo "ok: $(grep -c '^press ' "$work/table") presses on the Windows back end give what the table says"
