#!/usr/bin/env bash
# With no display to show on at all, the display device cannot be created: the game says so
# on standard error and ends with status -1 (255), without a crash.
set -euo pipefail
source "$(dirname "$0")/common.bash"

mkdir "$work/empty" "$work/runtime"
chmod 700 "$work/runtime"
# No X server, no Wayland compositor to find, and SDL left to choose its video driver.
(cd "$work/empty" && exec env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER \
   XDG_RUNTIME_DIR="$work/runtime" SDL_AUDIODRIVER=dummy "$build/gallery") \
  >"$work/stdout" 2>"$work/stderr" &
game_pid=$!

wait_for_exit 30
[ "$game_status" -eq 255 ] || fail "exit status $game_status, expected 255"
grep -qx "InitDirectDraw failed: DirectDraw create failed" "$work/stderr" ||
  fail "no \"InitDirectDraw failed: DirectDraw create failed\" on standard error"
echo "ok: no display, the message and status 255"
