#!/usr/bin/env bash
# gallery.exe under Wine in a folder that holds what a Linux folder may: a capture whose name is
# a symbolic link (to a file, to nowhere, to a folder) is refused, the file it leads to is left
# as it was and nothing is made where it points, and the next number is captured as usual. The
# credits' two links start the launchers beside the game, in its working directory, with their
# one empty argument. (Wine 8 makes no Windows links or junctions: a program's CreateSymbolicLink
# reports success and makes nothing, a junction is "not supported". Unix links are what Wine
# shows a program as the plain files they lead to.)
set -euo pipefail
source "$(dirname "$0")/common.bash"

probe="$windows_build/launcher-probe.exe"
[ -f "$probe" ] || fail "no $probe (scripts/build-windows makes it)"
make_prefix
start_xvfb 800x600x24  # the exclusive mode: screen pixels are game pixels
make_art "$work/art"
printf 'kept as it was' | tee "$work/outside.bmp" >"$work/outside.copy"
mkdir "$work/elsewhere"
ln -s ../outside.bmp "$work/art/GAME0.bmp"
ln -s ../made.bmp "$work/art/GAME1.bmp"
ln -s ../elsewhere "$work/art/GAME2.bmp"
for launcher in BraskConnect QuorbexConnect; do cp "$probe" "$work/art/$launcher.exe"; done

start_game "$work/art"
wait_until 30 window_shown "Shooting Gallery" || fail "no game window"
sleep 3
for _ in 0 1 2 3; do
  xdotool key F9
  sleep 0.5
done
wait_until 10 test -s "$work/art/GAME3.bmp" || fail "F9 wrote no GAME3.bmp after the three refused"
sleep 1
[ "$(stat -c %s "$work/art/GAME3.bmp")" -eq 1440054 ] || fail "GAME3.bmp is not a whole capture"
cmp -s "$work/outside.bmp" "$work/outside.copy" || fail "a capture was written through a link"
[ ! -e "$work/made.bmp" ] || fail "a capture made the file a dangling link points to"
[ -z "$(ls -A "$work/elsewhere")" ] || fail "a capture was written into a linked folder"
for k in 0 1 2; do
  [ -L "$work/art/GAME$k.bmp" ] || fail "the link GAME$k.bmp was replaced"
done

click_at 400 521  # Credits
for link in "BraskConnect 524 346" "QuorbexConnect 404 551"; do
  read -r launcher x y <<<"$link"
  click_at "$x" "$y"
  wait_until 10 test -f "$work/art/$launcher.out" || fail "the credits did not start $launcher.exe"
  [ "$(tr -d '\r' <"$work/art/$launcher.out")" = $'1\n[]' ] ||
    fail "$launcher.exe was started with: $(cat "$work/art/$launcher.out")"
done
running || fail "the game ended on the credits"
echo "ok: no capture through a link; the credits' links start their launchers"
