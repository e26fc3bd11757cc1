// Helpers shared by the tests of the screens: a booted game on the main menu with no button
// hovered, clicks and keys through the real main loop, and looks at the presented frame.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "support/harness.h"

namespace screens_test {

struct Box {
    int32_t left, top, right, bottom;
};

inline sys::Point centre(const Box& b) { return {(b.left + b.right) / 2, (b.top + b.bottom) / 2}; }

class ScreensTest : public test::GameTest {
protected:
    void SetUp() override {
        test::GameTest::SetUp();
        hoveredButton = ButtonId::None;
        headless::setPointer(0, 0);
        headless::clearSoundEvents();
    }
    void TearDown() override {
        hoveredButton = ButtonId::None;
        test::GameTest::TearDown();
    }

    void turns(int n) { test::runTurns(*game, n); }
    void clickAt(sys::Point p) {
        headless::setPointer(p.x, p.y);
        headless::postClick();
        turns(1);
    }
    void clickAt(const Box& b) { clickAt(centre(b)); }
    void hoverAt(sys::Point p, int frames = 1) {
        headless::setPointer(p.x, p.y);
        turns(frames);
    }

    static int played(const std::string& path) {
        const std::vector<std::string> sounds = headless::soundsPlayed();
        return int(std::count(sounds.begin(), sounds.end(), path));
    }

    // True when every opaque pixel of the texture's rectangle shows in the last presented
    // frame at (x, y), leaving out the crosshair's 16 x 15 box at the pointer and, on the main
    // menu, the two switch indicators drawn over the Sound button's last column.
    bool presents(int32_t texture, const sys::Rect& r, int32_t x, int32_t y) const {
        const sys::Surface& t = *game->textures[texture];
        const sys::Point p = headless::pointer();
        for (int32_t sy = r.top; sy < r.bottom; ++sy) {
            for (int32_t sx = r.left; sx < r.right; ++sx) {
                const int32_t px = x + sx - r.left;
                const int32_t py = y + sy - r.top;
                if (px >= p.x && px < p.x + 16 && py >= p.y && py < p.y + 15) continue;
                if (texture != TextureId::Indicator && game->screen == Screen::MainMenu &&
                    px >= 479 && px < 503 &&
                    ((py >= 404 && py < 428) || (py >= 456 && py < 480)))
                    continue;
                const uint16_t source = test::texturePixel(*game, texture, sx, sy);
                if (t.hasColorKey() && source == t.colorKey()) continue;
                if (test::presentedPixel(px, py) != source) return false;
            }
        }
        return true;
    }
    bool presentsWhole(int32_t texture, int32_t x, int32_t y) const {
        const sys::Surface& t = *game->textures[texture];
        return presents(texture, {0, 0, t.width(), t.height()}, x, y);
    }
    // A picture drawn over whatever the crosshair exclusion would leave out (the crosshair).
    bool presentsWholeAt(int32_t texture, int32_t x, int32_t y) const {
        const sys::Surface& t = *game->textures[texture];
        for (int32_t sy = 0; sy < t.height(); ++sy) {
            for (int32_t sx = 0; sx < t.width(); ++sx) {
                const uint16_t source = test::texturePixel(*game, texture, sx, sy);
                if (t.hasColorKey() && source == t.colorKey()) continue;
                if (test::presentedPixel(x + sx, y + sy) != source) return false;
            }
        }
        return true;
    }
    // The button's normal picture (cell 0) or its hover picture (cell 1).
    bool presentsButton(int32_t texture, const Box& b, int cell) const {
        const int32_t w = b.right - b.left;
        return presents(texture, {cell * w, 0, cell * w + w, b.bottom - b.top}, b.left, b.top);
    }
};

}  // namespace screens_test
