#!/usr/bin/env bash
# gallery.exe's --help and a mistyped option under Wine. Started as the desktop starts it (no
# console, no standard handles), the text shows in a message box, and the program ends with
# status 0 after --help, 2 after a bad option once the box is answered. Given standard output and
# error, as from a console, the text goes there instead, and no box shows.
set -euo pipefail
source "$(dirname "$0")/common.bash"

make_prefix
start_xvfb 800x600x24
mkdir "$work/empty"
probe() { wine "$windows_build/windows-probe.exe" "$@"; }
game=$(winepath -w "$windows_build/gallery.exe")

# OPTION STATUS FIRST-LINE
cases=(
  "--help|0|usage: gallery.exe [--window | --full-screen] [--integer-scale] [--help]"
  "/window|2|gallery.exe: unknown option '/window'"
  "-window|2|gallery.exe: unknown option '-window'"
)
for case in "${cases[@]}"; do
  IFS='|' read -r option status first <<<"$case"
  (cd "$work/empty" && exec wine "$windows_build/windows-probe.exe" start "$game" "$option") \
    >"$work/stdout" 2>"$work/stderr" &
  game_pid=$!
  wait_until 30 probe box >/dev/null || fail "$option: no message box"
  probe box | tr -d '\r' >"$work/box"
  [ "$(sed -n 1p "$work/box")" = "Shooting Gallery" ] || fail "$option: the box's caption is $(sed -n 1p "$work/box")"
  [ "$(sed -n 2p "$work/box")" = "$first" ] || fail "$option: the box begins $(sed -n 2p "$work/box")"
  grep -qF -- "--integer-scale " "$work/box" || fail "$option: the box holds no usage"
  xdotool key --window "$(window_titled "Shooting Gallery")" Return
  wait_for_exit 20
  [ "$game_status" -eq "$status" ] || fail "$option: exit status $game_status, expected $status"
  [ ! -e "$work/empty/Scores.sav" ] || fail "$option: the game started"

  # With standard output and error: the help on the one, an error on the other, and no box to
  # wait for.
  start_game "$work/empty" "$option"
  wait_for_exit 20
  [ "$game_status" -eq "$status" ] || fail "$option from a console: exit status $game_status"
  shown=$([ "$status" -eq 0 ] && echo stdout || echo stderr)
  [ "$(head -n1 "$work/$shown" | tr -d '\r')" = "$first" ] ||
    fail "$option from a console: $shown begins $(head -n1 "$work/$shown")"
done
echo "ok: --help and bad options show in a box without a console, on its output with one"
