// The drawing primitives: all-or-nothing unclipped blits, colour keys, fills, the flip.
#include "support/harness.h"

namespace {

using test::GameTest;

constexpr uint16_t marker = 0x1234;

struct BlitCase {
    const char* name;
    int32_t x, y;
    sys::Rect rect;  // inside the 91 x 103 Ape picture unless the case says otherwise
    bool drawn;
};

class BlitTest : public GameTest {
protected:
    uint16_t back(int32_t x, int32_t y) const {
        return game->backSurface->pixels()[size_t(y) * sys::ScreenWidth + x];
    }
    // True when every opaque pixel of the rectangle landed at (x, y) and nothing else changed.
    bool drewExactly(int32_t x, int32_t y, const sys::Rect& r, bool keyed) const {
        const sys::Surface& tex = *game->textures[TextureId::Ape];
        for (int32_t sy = r.top; sy < r.bottom; ++sy)
            for (int32_t sx = r.left; sx < r.right; ++sx) {
                const uint16_t source = tex.pixels()[size_t(sy) * tex.width() + sx];
                const bool transparent = keyed && source == tex.colorKey();
                if (back(x + sx - r.left, y + sy - r.top) != (transparent ? marker : source))
                    return false;
            }
        return true;
    }
    bool untouched() const {
        const uint16_t* p = game->backSurface->pixels();
        for (size_t i = 0; i < size_t(sys::ScreenWidth) * sys::ScreenHeight; ++i)
            if (p[i] != marker) return false;
        return true;
    }
};

TEST_F(BlitTest, DrawsWholeOrNothing) {
    const BlitCase cases[] = {
        {"inside", 10, 20, {0, 0, 91, 103}, true},
        {"touching the right and bottom edges", 800 - 91, 600 - 103, {0, 0, 91, 103}, true},
        {"one past the right edge", 800 - 90, 0, {0, 0, 91, 103}, false},
        {"one past the bottom edge", 0, 600 - 102, {0, 0, 91, 103}, false},
        {"left of the buffer", -1, 0, {0, 0, 91, 103}, false},
        {"above the buffer", 0, -1, {0, 0, 91, 103}, false},
        {"part of the picture", 5, 5, {10, 20, 40, 60}, true},
        {"rectangle past the picture's right", 5, 5, {10, 0, 92, 10}, false},
        {"rectangle past the picture's bottom", 5, 5, {0, 0, 10, 104}, false},
        {"rectangle left of the picture", 5, 5, {-1, 0, 10, 10}, false},
        {"empty rectangle", 5, 5, {10, 10, 10, 20}, false},
        {"inverted rectangle", 5, 5, {20, 10, 10, 20}, false},
        {"inverted rows", 5, 5, {0, 20, 10, 10}, false},
    };
    for (const BlitMode mode : {Opaque, Keyed, KeyedNoWait}) {
        for (const BlitCase& c : cases) {
            SCOPED_TRACE(testing::Message() << c.name << ", mode " << mode);
            game->backSurface->colorFill(marker);
            game->blit(c.x, c.y, game->textures[TextureId::Ape].get(), &c.rect, mode);
            if (c.drawn)
                EXPECT_TRUE(drewExactly(c.x, c.y, c.rect, mode != Opaque));
            else
                EXPECT_TRUE(untouched());
        }
    }
}

TEST_F(BlitTest, KeyedPartsOfAPictureWithLongRuns) {
    // Long opaque and transparent runs, so the blit copies runs and has to cut them at the
    // rectangle's edges.
    test::writeBmp("Tex/SrcBlt/Ape.Tex", 91, 103, [](int32_t, int32_t x, int32_t y) -> uint32_t {
        return (x / 13 + y / 5) % 3 == 0 ? 0x00FF00 : 0x200000 + uint32_t(x * 2) * 256 + uint32_t(y);
    }, 0);
    game->releaseResources();
    ASSERT_GE(game->setUpResources(), 0);
    const sys::Rect rects[] = {{0, 0, 91, 103}, {5, 0, 30, 103}, {12, 7, 14, 9},
                               {13, 40, 91, 41}, {90, 0, 91, 103}, {25, 50, 52, 103}};
    for (const sys::Rect& r : rects) {
        SCOPED_TRACE(testing::Message() << r.left << "," << r.top << "," << r.right << "," << r.bottom);
        game->backSurface->colorFill(marker);
        game->blit(100, 200, game->textures[TextureId::Ape].get(), &r, Keyed);
        EXPECT_TRUE(drewExactly(100, 200, r, true));
        int changed = 0;
        for (int32_t y = 0; y < sys::ScreenHeight; ++y)
            for (int32_t x = 0; x < sys::ScreenWidth; ++x) changed += back(x, y) != marker;
        int opaque = 0;
        for (int32_t y = r.top; y < r.bottom; ++y)
            for (int32_t x = r.left; x < r.right; ++x) opaque += (x / 13 + y / 5) % 3 != 0;
        EXPECT_EQ(changed, opaque);
    }
}

TEST_F(BlitTest, WholePictureWithoutRectangle) {
    game->backSurface->colorFill(marker);
    game->blit(3, 4, game->textures[TextureId::Ape].get(), nullptr, Keyed);
    EXPECT_TRUE(drewExactly(3, 4, {0, 0, 91, 103}, true));
}

TEST_F(BlitTest, BackgroundsHaveNoKeyAndShowTheirGreen) {
    game->backSurface->colorFill(marker);
    game->blit(0, 0, game->textures[TextureId::BackGnd].get(), nullptr, Keyed);
    EXPECT_FALSE(game->textures[TextureId::BackGnd]->hasColorKey());
    EXPECT_EQ(back(0, 0), sys::toRgb565(0, 255, 0));  // (0 + 0) % 7 == 0: green in the file
    EXPECT_EQ(back(1, 0), test::texturePixel(*game, TextureId::BackGnd, 1, 0));
}

TEST_F(BlitTest, FillSetsEveryPixelToTheLowSixteenBits) {
    EXPECT_EQ(game->fillBackBuffer(0xFFFFFF), 0);
    EXPECT_EQ(back(0, 0), 0xFFFF);
    EXPECT_EQ(back(799, 599), 0xFFFF);
    game->fillBackBuffer(0x80);
    EXPECT_EQ(back(400, 300), 0x80);
}

TEST_F(BlitTest, PresentShowsTheBackBufferAndBlitFrontShowsAtOnce) {
    game->fillBackBuffer(0x80);
    game->present();
    EXPECT_EQ(test::presentedPixel(10, 10), 0x80);
    const int frames = headless::framesPresented();
    game->blitFront(100, 100, game->textures[TextureId::Ape].get(), nullptr, Keyed);
    EXPECT_EQ(headless::framesPresented(), frames);
    EXPECT_EQ(headless::screenPixel(101, 100), test::texturePixel(*game, TextureId::Ape, 1, 0));
    EXPECT_EQ(headless::screenPixel(100, 100), 0x80);  // transparent corner keeps the frame
}

TEST_F(BlitTest, ReleaseTwiceIsHarmlessAndFillWithoutBackBufferFails) {
    game->releaseResources();
    game->releaseDisplay();
    EXPECT_EQ(uint32_t(game->fillBackBuffer(0x80)), 0x80004003u);
    EXPECT_EQ(headless::liveSurfaces(), 0);
    EXPECT_EQ(headless::liveDevices(), 0);
    game->blit(0, 0, game->textures[TextureId::Ape].get(), nullptr, Keyed);
    game->present();
}

TEST_F(BlitTest, SetRectFillsTheScratchRectangle) {
    sys::Rect& r = game->setRect(1, 2, 3, 4);
    EXPECT_EQ(&r, &game->srcRect);
    EXPECT_EQ(game->srcRect.left, 1);
    EXPECT_EQ(game->srcRect.bottom, 4);
}

}  // namespace
