#!/usr/bin/env bash
# The package of package.sh on this machine, as root: dpkg -i installs it, the game runs from the
# menu entry's command in the player's folder, and dpkg -r takes away every file it brought and
# nothing of the player's. Skipped (77) unless root, and when the game is installed already.
set -euo pipefail
source "$(dirname "$0")/common.bash"

skip() { echo "SKIP: $*"; exit 77; }
[ "$(id -u)" -eq 0 ] || skip "dpkg -i needs root"
if dpkg-query -W -f='${Status}' shooting-gallery 2>/dev/null | grep -q 'ok installed'; then
  skip "shooting-gallery is installed on this machine already; this test would take it away"
fi
debs=("$build"/package-test/shooting-gallery_*.deb)
[ -f "${debs[0]}" ] || fail "no package in $build/package-test: package.sh makes it"
deb=${debs[0]}

# dpkg waits for no one: another installation may hold its lock for a while.
dpkg_retrying() {
  for _ in $(seq 60); do
    if dpkg "$@" >"$work/dpkg.log" 2>&1; then return 0; fi
    grep -q 'lock' "$work/dpkg.log" || return 1
    sleep 2
  done
  return 1
}
installed=no
remove_package() {
  if [ "$installed" = yes ]; then dpkg_retrying -r shooting-gallery || true; fi
}
trap 'remove_package; cleanup' EXIT

dpkg_retrying -i "$deb" || fail "dpkg -i failed: $(cat "$work/dpkg.log")"
installed=yes
dpkg-query -W -f='${Status}' shooting-gallery | grep -q 'install ok installed' || fail "not installed"
dpkg -L shooting-gallery >"$work/files"
desktop=/usr/share/applications/example.wrenkalt.ShootingGallery.desktop
[ -f "$desktop" ] || fail "no desktop entry in /usr/share/applications"
command=/usr/games/$(sed -n 's/^Exec=//p' "$desktop")
[ -x "$command" ] || fail "the menu entry's command is not in /usr/games"

export XDG_DATA_HOME="$work/data home"
data="$XDG_DATA_HOME/shooting-gallery"
start_xvfb 800x600x24
start_command "$command"
wait_for_window
capture 0
interrupt_game
[ "$(readlink "$data/Tex")" = /usr/share/shooting-gallery/Tex ] || fail "Tex does not link to the installed art"

dpkg_retrying -r shooting-gallery || fail "dpkg -r failed: $(cat "$work/dpkg.log")"
installed=no
if dpkg-query -W -f='${Status}' shooting-gallery 2>/dev/null | grep -q 'ok installed'; then
  fail "still installed after dpkg -r"
fi
left=()
while IFS= read -r path; do
  # Directories shared with other packages stay; every file and every folder of our own goes.
  if [ -e "$path" ] && { [ ! -d "$path" ] || [[ "$path" == *shooting-gallery* ]]; }; then left+=("$path"); fi
done <"$work/files"
[ ${#left[@]} -eq 0 ] || fail "dpkg -r left ${left[*]}"
[ -f "$data/GAME0.bmp" ] || fail "dpkg -r took the player's capture"
echo "ok: installed, played from $command, removed without a trace"
