// Checks a blit pixel for pixel against the same blit done by hand, for the blit tests.
#pragma once

#include <algorithm>
#include <vector>

#include "support/harness.h"

namespace test {

// The back buffer every checked blit starts from: a pattern no picture looks like, so a pixel
// written where it should not be shows.
inline const std::vector<uint16_t>& pattern() {
    static const std::vector<uint16_t> p = [] {
        std::vector<uint16_t> out(size_t(sys::ScreenWidth) * sys::ScreenHeight);
        for (size_t i = 0; i < out.size(); ++i) out[i] = uint16_t(i * 40503u >> 3);
        return out;
    }();
    return p;
}

// Blits r of the picture (or all of it) somewhere on the pattern and checks every pixel of the
// back buffer against the blit done by hand: inside the rectangle the picture's pixel, except a
// transparent one of a keyed blit from a picture with a colour key; everywhere else the pattern. A rectangle larger than the
// screen fits nowhere and must draw nothing at all.
inline void expectBlitAsByHand(Game& game, int32_t texture, const sys::Rect* rect, BlitMode mode) {
    sys::Surface& back = *game.backSurface;
    const sys::Surface& picture = *game.textures[texture];
    const sys::Rect r = rect ? *rect : sys::Rect{0, 0, picture.width(), picture.height()};
    const int32_t w = r.right - r.left, h = r.bottom - r.top;
    const bool fits = w <= sys::ScreenWidth && h <= sys::ScreenHeight;
    const int32_t x = fits ? (sys::ScreenWidth - w) / 3 : 0;
    const int32_t y = fits ? (sys::ScreenHeight - h) / 3 : 0;
    const std::vector<uint16_t>& before = pattern();
    std::copy(before.begin(), before.end(), back.pixels());
    game.blit(x, y, game.textures[texture].get(), rect, mode);
    const uint16_t* after = back.pixels();
    for (int32_t by = 0; by < sys::ScreenHeight; ++by) {
        const size_t row = size_t(by) * sys::ScreenWidth;
        const bool drawn = fits && by >= y && by < y + h;
        if (!drawn && std::equal(after + row, after + row + sys::ScreenWidth, before.begin() + row))
            continue;
        for (int32_t bx = 0; bx < sys::ScreenWidth; ++bx) {
            uint16_t expected = before[row + bx];
            if (drawn && bx >= x && bx < x + w) {
                const uint16_t p =
                    picture.pixels()[size_t(r.top + by - y) * picture.width() + r.left + bx - x];
                if (mode == Opaque || !picture.hasColorKey() || p != picture.colorKey())
                    expected = p;
            }
            if (after[row + bx] != expected) {
                ADD_FAILURE() << "rectangle " << r.left << "," << r.top << "," << r.right << ","
                              << r.bottom << " mode " << mode << " at (" << x << ", " << y
                              << "): pixel (" << bx << ", " << by << ") is " << after[row + bx]
                              << ", not " << expected;
                return;
            }
        }
    }
}

}  // namespace test
