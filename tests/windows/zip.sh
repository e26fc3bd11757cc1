#!/usr/bin/env bash
# The zip scripts/build-windows hands out: named with the version of cmake/metadata.cmake, it
# unpacks into one gallery folder with the program, every picture and sound the art generator
# writes, and a ReadMe.txt that says that version, in lines Notepad shows whole (Windows line
# ends, at most 80 columns).
set -euo pipefail
source "$(dirname "$0")/common.bash"

source_dir=$(cd "$(dirname "$0")/../.." && pwd)
printf 'include("%s/cmake/metadata.cmake")\nmessage("${GALLERY_VERSION}")\n' "$source_dir" \
  >"$work/print.cmake"
version=$(cmake -P "$work/print.cmake" 2>&1) || fail "cannot read cmake/metadata.cmake"
zip="$source_dir/dist/shooting-gallery-$version-windows.zip"
[ -f "$zip" ] || fail "no $zip (scripts/build-windows makes it)"

mkdir "$work/unpacked" "$work/art"
(cd "$work/unpacked" && cmake -E tar xf "$zip") || fail "$zip does not unpack"
[ "$(ls "$work/unpacked")" = gallery ] ||
  fail "$zip holds $(ls "$work/unpacked"), not one gallery folder"
folder="$work/unpacked/gallery"
[ -f "$folder/gallery.exe" ] || fail "no gallery.exe in the zip"
"$build/gallery-art" "$work/art" >/dev/null
(cd "$work/art" && find . -type f | sort) >"$work/art-files"
(cd "$folder" && find . -type f ! -name gallery.exe ! -name ReadMe.txt | sort) >"$work/zip-files"
diff "$work/art-files" "$work/zip-files" >"$work/diff" ||
  fail "the zip's art differs from the generator's: $(cat "$work/diff")"

readme="$folder/ReadMe.txt"
[ -f "$readme" ] || fail "no ReadMe.txt in the zip"
if grep -qv $'\r$' "$readme"; then fail "ReadMe.txt has lines without a Windows line end"; fi
long=$(tr -d '\r' <"$readme" | awk 'length > 80 { print NR ": " $0 }')
[ -z "$long" ] || fail "ReadMe.txt has lines wider than 80 columns: $long"
unfilled=$(grep '@[A-Z_]*@' "$readme" || true)
[ -z "$unfilled" ] || fail "ReadMe.txt has a value left unfilled: $unfilled"
grep -qF "Version $version," "$readme" || fail "ReadMe.txt does not say version $version"
echo "ok: $(basename "$zip") holds the game, its art and a ReadMe of version $version"
