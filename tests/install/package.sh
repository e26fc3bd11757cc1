#!/usr/bin/env bash
# The Debian package made with CPack: its fields, the libraries it depends on as dpkg-shlibdeps
# found them, its files in Debian's places with the game stripped, and lintian without errors.
# It stays in build/package-test/ for package_install.sh.
set -euo pipefail
source "$(dirname "$0")/common.bash"

out="$build/package-test"
rm -rf "$out"
cpack --config "$build/CPackConfig.cmake" -B "$out" >"$work/cpack.log" 2>&1 ||
  fail "cpack failed: $(cat "$work/cpack.log")"
debs=("$out"/shooting-gallery_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "cpack made no single package: $(ls "$out")"
deb=${debs[0]}
rm -rf "$out/_CPack_Packages"

field() { dpkg-deb --field "$deb" "$1"; }
[ "$(field Package)" = shooting-gallery ] || fail "Package: $(field Package)"
[ "$(field Section)" = games ] || fail "Section: $(field Section)"
[ "$(field Architecture)" = "$(dpkg --print-architecture)" ] || fail "Architecture: $(field Architecture)"
for library in libc6 libstdc++6 libsdl2-2.0-0; do
  field Depends | tr ',' '\n' | grep -q "^ *$library (>= [0-9.]*)$" ||
    fail "Depends: $(field Depends) names no version of $library"
done
# The game mixes its own sound: no sound library beyond SDL's audio device.
! field Depends | grep -q mixer || fail "Depends: $(field Depends) names a mixer library"

dpkg-deb --contents "$deb" | awk '{ print $6 }' | sed 's|^\./|/|' >"$work/contents"
for path in /usr/games/shooting-gallery /usr/libexec/shooting-gallery/gallery \
            /usr/share/applications/example.wrenkalt.ShootingGallery.desktop \
            /usr/share/metainfo/example.wrenkalt.ShootingGallery.metainfo.xml \
            /usr/share/icons/hicolor/48x48/apps/shooting-gallery.png \
            /usr/share/shooting-gallery/Audio/BkGnd.mus /usr/share/doc/shooting-gallery/copyright \
            /usr/share/doc/shooting-gallery/changelog.gz /usr/share/man/man6/shooting-gallery.6.gz; do
  grep -qx "$path" "$work/contents" || fail "the package holds no $path"
done
grep -q '^/usr/bin/' "$work/contents" && fail "the package puts a command in /usr/bin, not /usr/games"
dpkg-deb --extract "$deb" "$work/root"
file -b "$work/root/usr/libexec/shooting-gallery/gallery" | grep -q ', stripped' || fail "the game is not stripped"

if command -v lintian >/dev/null; then
  TMPDIR="$work" lintian "$deb" >"$work/lintian.log" 2>&1 || fail "lintian found errors:"$'\n'"$(cat "$work/lintian.log")"
  echo "lintian:"
  grep -v 'running with root privileges' "$work/lintian.log" || echo "(nothing to say)"
fi
echo "ok: $deb, $(stat -c %s "$deb") bytes"
