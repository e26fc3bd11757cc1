#!/usr/bin/env bash
# gallery.exe's --help and a mistyped option under Wine. Started as the desktop starts it (no
# console, no standard handles), the text shows in a message box, and the program ends with
# status 0 after --help, 2 after a bad option once the box is answered. The box shows every
# line whole, none broken by the box nor cut at its edge, and each option on a line of its own
# with its description on the lines below it, the words of the console's. Given standard output
# and error, as from a console, the text goes there instead, as the Linux game writes it, and no
# box shows.
set -euo pipefail
source "$(dirname "$0")/common.bash"

make_prefix
start_xvfb 800x600x24
mkdir "$work/empty"
probe() { wine "$windows_build/windows-probe.exe" "$@"; }
game=$(winepath -w "$windows_build/gallery.exe")

# The console's text: the Linux game's, named as the Windows program.
"$build/gallery" --help | sed 's/^usage: gallery /usage: gallery.exe /' >"$work/usage"
description() { sed -n "s/^  $1  *//p" "$work/usage"; }

# OPTION STATUS FIRST-LINE-IN-A-BOX FIRST-LINE-IN-A-CONSOLE
cases=(
  "--help;0;usage: gallery.exe [--window | --full-screen];usage: gallery.exe [--window | --full-screen] [--integer-scale] [--help]"
  "/window;2;gallery.exe: unknown option '/window';gallery.exe: unknown option '/window'"
  "-window;2;gallery.exe: unknown option '-window';gallery.exe: unknown option '-window'"
)
for case in "${cases[@]}"; do
  IFS=';' read -r option status first console_first <<<"$case"
  (cd "$work/empty" && exec wine "$windows_build/windows-probe.exe" start "$game" "$option") \
    >"$work/stdout" 2>"$work/stderr" &
  game_pid=$!
  wait_until 30 probe box >/dev/null || fail "$option: no message box"
  probe box | tr -d '\r' >"$work/box"
  [ "$(sed -n 1p "$work/box")" = "Shooting Gallery" ] || fail "$option: the box's caption is $(sed -n 1p "$work/box")"
  # WIDTH, then ROWS INK-RIGHT<tab>LINE for each line, its trailing spaces taken off.
  probe box-lines | tr -d '\r' | sed 's/ *$//' >"$work/lines"
  width=$(sed -n 's/^width //p' "$work/lines")
  [ -n "$width" ] || fail "$option: the box's lines cannot be read: $(cat "$work/lines")"
  sed 1d "$work/lines" | cut -f2- >"$work/shown"
  [ "$(head -n1 "$work/shown")" = "$first" ] ||
    fail "$option: the box begins $(head -n1 "$work/shown")"
  while IFS=$'\t' read -r measure line; do
    read -r rows ink <<<"$measure"
    [ "$rows" -eq 1 ] || fail "$option: the box breaks \"$line\" into $rows rows"
    [ "$ink" -lt "$width" ] || fail "$option: \"$line\" reaches column $ink of a box $width wide"
  done < <(sed 1d "$work/lines")
  for name in --window --full-screen --integer-scale --help; do
    # The option alone on its line, then its description's lines, each indented by a tab.
    said=$(awk -v name="$name" '
      found && /^\t/ { sub(/^\t/, ""); printf "%s%s", sep, $0; sep = " "; next }
      found { exit }
      $0 == name { found = 1 }' "$work/shown")
    [ "$said" = "$(description "$name")" ] ||
      fail "$option: the box says \"$said\" of $name, the console \"$(description "$name")\""
  done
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
  tr -d '\r' <"$work/$shown" >"$work/console"
  [ "$(head -n1 "$work/console")" = "$console_first" ] ||
    fail "$option from a console: $shown begins $(head -n1 "$work/console")"
  [ "$(tail -n +"$((status == 0 ? 1 : 2))" "$work/console")" = "$(cat "$work/usage")" ] ||
    fail "$option from a console: the usage differs from the Linux game's: $(cat "$work/console")"
done
echo "ok: --help and bad options show in a box without a console, on its output with one"
