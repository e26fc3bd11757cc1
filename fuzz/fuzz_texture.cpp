// Feeds arbitrary bytes to the picture decoder the game loads its textures with, and reads every
// decoded picture back through the blitter: copied whole, keyed on its first pixel and cut to a
// rectangle, every pixel must land where it belongs.
#include <cstddef>
#include <cstdint>

#include "platform/image.h"

namespace {

uint16_t pixelAt(const sys::Surface& s, int32_t x, int32_t y) {
    return s.pixels()[size_t(y) * size_t(s.width()) + size_t(x)];
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<uint8_t> file(data, data + size);
    const std::unique_ptr<sys::Bitmap> bitmap = sys::decodeImage(file);
    if (!bitmap) return 0;
    const int32_t w = bitmap->width;
    const int32_t h = bitmap->height;
    if (w <= 0 || h <= 0 || bitmap->pixels.size() != size_t(w) * size_t(h)) __builtin_trap();

    sys::Surface picture(w, h, false);
    picture.copyBitmap(*bitmap);
    sys::Surface target(w, h, false);
    target.colorFill(0x5A5A);
    if (!target.bltFast(0, 0, picture, nullptr, sys::BlitNoKey)) __builtin_trap();
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x)
            if (pixelAt(target, x, y) != bitmap->pixels[size_t(y) * size_t(w) + size_t(x)])
                __builtin_trap();

    // Keyed on the first pixel, a rectangle from the picture's middle to its corner, drawn at
    // the target's origin over a colour the key is not.
    const uint16_t key = bitmap->pixels[0];
    const uint16_t marker = uint16_t(~key);
    picture.setColorKey(key);
    const sys::Rect rect{w / 3, h / 2, w, h};
    target.colorFill(marker);
    if (!target.bltFast(0, 0, picture, &rect, sys::BlitSourceKey)) __builtin_trap();
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            const bool inside = x < rect.right - rect.left && y < rect.bottom - rect.top;
            const uint16_t source = inside ? pixelAt(picture, x + rect.left, y + rect.top) : key;
            if (pixelAt(target, x, y) != (source == key ? marker : source)) __builtin_trap();
        }
    return 0;
}
