#!/usr/bin/env bash
# gallery.exe --window under Wine, as Windows itself reports the window: at every desktop size the
# window, frame included, lies inside the work area. Its picture area is the largest whole
# multiple of 800 x 600 that fits, or below that the picture shrunk with its shape kept; a
# remembered size too large for the desktop is fitted the same way.
set -euo pipefail
source "$(dirname "$0")/common.bash"

make_prefix
make_art "$work/art"
probe() { wine "$windows_build/windows-probe.exe" "$@" | tr -d '\r'; }

# SCREEN REMEMBERED-SIZE EXPECTED-AREA (a number: exactly that width; "shrunk": below 800 x 600)
cases=(
  "1024x768 none 800"
  "1700x1300 none 1600"
  "800x600 none shrunk"
  "640x480 none shrunk"
  "800x600 1000x750 shrunk"
)
for case in "${cases[@]}"; do
  read -r screen remembered expected <<<"$case"
  rm -rf "$settings_folder"
  if [ "$remembered" != none ]; then
    mkdir -p "$settings_folder"
    printf 'mode window\nsize %s %s\n' "${remembered%x*}" "${remembered#*x}" >"$settings_folder/settings.txt"
  fi
  start_xvfb "${screen}x24"
  start_game "$work/art" --window
  wait_until 30 window_shown "Shooting Gallery" || fail "$case: no game window"
  sleep 2
  probe window >"$work/window" || fail "$case: the probe found no game window"
  read -r _ fx fy fw fh < <(grep '^frame' "$work/window")
  read -r _ _ _ cw ch < <(grep '^client' "$work/window")
  read -r _ wx wy ww wh < <(grep '^work' "$work/window")
  grep -qx 'caption yes' "$work/window" || fail "$case: the window has no title bar"
  [ "$fx" -ge "$wx" ] && [ "$fy" -ge "$wy" ] && [ $((fx + fw)) -le $((wx + ww)) ] &&
    [ $((fy + fh)) -le $((wy + wh)) ] ||
    fail "$case: the window $fw x $fh at ($fx, $fy) runs past the work area $ww x $wh at ($wx, $wy)"
  if [ "$expected" = shrunk ]; then
    [ "$cw" -lt 800 ] && [ "$ch" -lt 600 ] || fail "$case: the picture area $cw x $ch is not shrunk"
    [ $((cw * 3 - ch * 4)) -ge -4 ] && [ $((cw * 3 - ch * 4)) -le 4 ] ||
      fail "$case: the picture area $cw x $ch is not 4:3"
  else
    [ "$cw x $ch" = "$expected x $((expected * 3 / 4))" ] ||
      fail "$case: the picture area is $cw x $ch, not $expected x $((expected * 3 / 4))"
  fi
  echo "$case: the window $fw x $fh at ($fx, $fy), its picture $cw x $ch"
  xdotool key alt+F4
  wait_for_exit 20
  [ "$game_status" -eq 0 ] || fail "$case: exit status $game_status, expected 0"
  wineserver -k 2>/dev/null || true
  stop_xvfb
done
echo "ok: the window fits the work area at every desktop size"
