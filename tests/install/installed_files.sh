#!/usr/bin/env bash
# cmake --install puts every file where the freedesktop conventions look for it, with the
# command on PATH and the game itself off it; the desktop entry and the metadata validate and
# name what was installed.
set -euo pipefail
source "$(dirname "$0")/common.bash"

prefix="$work/a prefix"
install_into "$prefix"
id=example.wrenkalt.ShootingGallery

[ -x "$prefix/bin/shooting-gallery" ] || fail "no command bin/shooting-gallery"
[ "$(ls "$prefix/bin")" = shooting-gallery ] || fail "bin/ holds more than the command: $(ls "$prefix/bin")"
file -b "$prefix/libexec/shooting-gallery/gallery" | grep -q '^ELF' || fail "no game in libexec/shooting-gallery"
art="$prefix/share/shooting-gallery"
[ "$(find "$art/Tex" -name '*.Tex' | wc -l)" -eq 61 ] || fail "not the 61 pictures under $art/Tex"
[ "$(find "$art/Audio" -type f | wc -l)" -eq 13 ] || fail "not the 13 sounds under $art/Audio"
[ -z "$(find "$art" -maxdepth 1 -type f)" ] || fail "stray files in $art: $(find "$art" -maxdepth 1 -type f)"
for size in 16 32 48 64 128 256; do
  icon="$prefix/share/icons/hicolor/${size}x${size}/apps/shooting-gallery.png"
  file -b "$icon" | grep -q "PNG image data, $size x $size" || fail "no $size x $size icon"
done
desktop="$prefix/share/applications/$id.desktop"
metainfo="$prefix/share/metainfo/$id.metainfo.xml"
[ -f "$desktop" ] || fail "no desktop entry"
[ -f "$metainfo" ] || fail "no AppStream metadata"
zcat "$prefix/share/man/man6/shooting-gallery.6.gz" | grep -q '^\.TH SHOOTING-GALLERY 6' || fail "no manual page"

# The entry starts the installed command and shows the installed icon.
exec_line=$(sed -n 's/^Exec=//p' "$desktop")
[ -x "$prefix/bin/${exec_line%% *}" ] || fail "Exec=$exec_line is not the installed command"
[ "$(sed -n 's/^Icon=//p' "$desktop")" = shooting-gallery ] || fail "Icon= is not the installed icon"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
  fail "the metadata does not launch $id.desktop"
grep -q '<id>'"$id"'</id>' "$metainfo" || fail "the metadata's id is not $id"
if grep -q '@[A-Z_]*@' "$metainfo" "$prefix/bin/shooting-gallery"; then
  fail "a placeholder was left unfilled: $(grep -h '@[A-Z_]*@' "$metainfo" "$prefix/bin/shooting-gallery")"
fi

checked=()
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$desktop" || fail "desktop-file-validate refused $desktop"
  checked+=(desktop-file-validate)
fi
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net "$metainfo" >"$work/appstream.log" 2>&1 ||
    fail "appstreamcli refused $metainfo: $(cat "$work/appstream.log")"
  checked+=(appstreamcli)
fi
echo "ok: installed under a prefix; validated by: ${checked[*]:-nothing (neither validator installed)}"
