# The icon files of the build: six PNG sizes for the desktops, and the Windows ICO, whose images
# read back by an independent reader (ImageMagick) are the same pictures as the PNG files.
set -euo pipefail
icons=$(cd "$1" && pwd)/icons
fail() { echo "FAIL: $*" >&2; exit 1; }

for size in 16 32 48 64 128 256; do
  png=$icons/hicolor/${size}x${size}/apps/shooting-gallery.png
  [ -f "$png" ] || fail "no $png"
  file -b "$png" | grep -q "^PNG image data, $size x $size, 8-bit/color RGBA" ||
    fail "$png is $(file -b "$png")"
done

ico=$icons/shooting-gallery.ico
expected=$'ICO 16 16\nICO 32 32\nICO 48 48\nPNG 256 256'
frames=$(identify -format '%m %w %h\n' "$ico") || fail "ImageMagick cannot read $ico"
[ "$frames" = "$expected" ] || fail "the ICO holds"$'\n'"$frames"$'\n'"instead of"$'\n'"$expected"
for frame in 0 1 2 3; do
  size=$(identify -format '%w' "$ico[$frame]")
  png=$icons/hicolor/${size}x${size}/apps/shooting-gallery.png
  # A hair of tolerance: the PNG files went through premultiplied alpha.
  differ=$(compare -metric AE -fuzz 0.5% "$ico[$frame]" "$png" null: 2>&1) || true
  [ "$differ" = 0 ] || fail "the ICO's $size x $size image differs from the PNG in $differ pixels"
  # Alpha itself went through nothing: at the smoothed edges too, the same in both.
  differ=$(compare -channel alpha -metric AE "$ico[$frame]" "$png" null: 2>&1) || true
  [ "$differ" = 0 ] || fail "the ICO's $size x $size alpha differs from the PNG's in $differ pixels"
done
echo "icons: 6 PNG sizes and a 4-image ICO, alike"
