// The drawing primitives: all-or-nothing unclipped blits, colour keys, fills, the flip.
#include <vector>

#include "blit_by_hand.h"
#include "support/harness.h"

namespace {

using test::expectBlitAsByHand;
using test::GameTest;

// Tests fill the back buffer with this value before a blit, so a pixel that still holds it counts
// as not drawn. An opaque picture pixel of the same value could not be told from an untouched one,
// so test pictures need colours that differ from it.
constexpr uint16_t marker = 0x1234;

// One blit to try: the destination corner, the part of the picture to take, and whether it should
// appear. Right and bottom of the rectangle are exclusive, so {0, 0, 91, 103} is the whole Ape
// picture.
struct BlitCase {
    const char* name;
    int32_t x, y;
    sys::Rect rect;  // inside the 91 x 103 Ape picture unless the case says otherwise
    bool drawn;
};

class BlitTest : public GameTest {
protected:
    // Rows are taken to be exactly one screen width apart, and the position is not checked, so
    // callers must pass one that is on the screen.
    uint16_t back(int32_t x, int32_t y) const {
        return game->backSurface->pixels()[size_t(y) * sys::ScreenWidth + x];
    }
    // True when every opaque pixel of the rectangle landed at (x, y) and nothing else changed.
    bool drewExactly(int32_t x, int32_t y, const sys::Rect& r, bool keyed) const {
        const sys::Surface& tex = *game->textures[TextureId::Ape];
        for (int32_t sy = r.top; sy < r.bottom; ++sy)
            for (int32_t sx = r.left; sx < r.right; ++sx) {
                const uint16_t source = tex.pixels()[size_t(sy) * tex.width() + sx];
                // The key counts only in a keyed blit; an opaque one must copy pixels of the key's
                // colour like the rest. Where a pixel is transparent the marker must still show,
                // so the buffer has to be filled with it beforehand.
                const bool transparent = keyed && source == tex.colorKey();
                if (back(x + sx - r.left, y + sy - r.top) != (transparent ? marker : source))
                    return false;
            }
        return true;
    }
    // Scans the whole buffer, not just the target area, so a refused blit that wrote even one
    // pixel anywhere is noticed.
    bool untouched() const {
        const uint16_t* p = game->backSurface->pixels();
        for (size_t i = 0; i < size_t(sys::ScreenWidth) * sys::ScreenHeight; ++i)
            if (p[i] != marker) return false;
        return true;
    }
};

TEST_F(BlitTest, DrawsWholeOrNothing) {
    // The edge cases differ by a single pixel. At x = 800 - 91 = 709 the picture's last column
    // lands on 799 and it is drawn; at 710 that column would land on 800, and the whole blit must
    // be dropped rather than clipped.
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
            // Filled again for each case, or pixels left by an earlier drawn case would make a
            // refused one look drawn.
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
        // On row 0 columns 0 to 12 are green, 13 to 38 opaque, 39 to 51 green again, and the
        // pattern shifts by one 13-pixel step every five rows. Opaque colours have 0x20 in their
        // top byte, so none of them can match the green key or the marker.
        return (x / 13 + y / 5) % 3 == 0 ? 0x00FF00 : 0x200000 + uint32_t(x * 2) * 256 + uint32_t(y);
    }, 0);
    // The pictures already loaded do not know about the rewritten file; releasing and setting up
    // again loads it.
    game->releaseResources();
    ASSERT_GE(game->setUpResources(), 0);
    // Edges fall inside runs as well as between them. On row 0, the cut from 5 to 30 starts in the
    // middle of a transparent run and ends in the middle of an opaque one. The others include a 2
    // x 2 piece, a single row and a single column.
    const sys::Rect rects[] = {{0, 0, 91, 103}, {5, 0, 30, 103}, {12, 7, 14, 9},
                               {13, 40, 91, 41}, {90, 0, 91, 103}, {25, 50, 52, 103}};
    for (const sys::Rect& r : rects) {
        SCOPED_TRACE(testing::Message() << r.left << "," << r.top << "," << r.right << "," << r.bottom);
        game->backSurface->colorFill(marker);
        game->blit(100, 200, game->textures[TextureId::Ape].get(), &r, Keyed);
        EXPECT_TRUE(drewExactly(100, 200, r, true));
        // Counting over the whole buffer also catches pixels written outside the rectangle, such
        // as a run copied past its cut edge.
        int changed = 0;
        for (int32_t y = 0; y < sys::ScreenHeight; ++y)
            for (int32_t x = 0; x < sys::ScreenWidth; ++x) changed += back(x, y) != marker;
        // The expected count comes from the formula that made the file, not from the loaded
        // picture. For the cut {12, 7, 14, 9} all four pixels are opaque, so exactly four must
        // change.
        int opaque = 0;
        for (int32_t y = r.top; y < r.bottom; ++y)
            for (int32_t x = r.left; x < r.right; ++x) opaque += (x / 13 + y / 5) % 3 != 0;
        EXPECT_EQ(changed, opaque);
    }
}

// Rows whose runs and gaps take every length from 1 to 80 and whose edges fall on every column
// around the blocks the blit looks runs up by; the first row is all transparent, the last all
// opaque.
uint32_t runsOfEveryLength(int32_t, int32_t x, int32_t y) {
    constexpr uint32_t green = 0x00FF00;
    if (y == 0) return green;
    // The remainder keeps the opaque length between 1 and period - 1, so each patterned row has
    // both runs and gaps. Row 1 has period 4 with 1 + 5 % 3 = 3 opaque pixels and a gap of 1; row
    // 38 has period 78 with 37 opaque and a gap of 41.
    const int32_t period = 2 + 2 * y, opaque = 1 + (y * 5) % (period - 1);
    // Adding 7 * y starts each row at a different point of its period, so run edges do not line up
    // from row to row. Row 39 skips the pattern to stay fully opaque.
    const bool transparent = y != 39 && (x + 7 * y) % period >= opaque;
    // With x up to 1611, x * 64 can carry into the top byte, which is then 0x11 instead of 0x10.
    // It is never zero, so an opaque pixel cannot turn into the green key.
    return transparent ? green : 0x100000 + uint32_t(x) * 64 + uint32_t(y);
}

TEST_F(BlitTest, PartsOfAStripWithRunsOfEveryLengthAreCutExactly) {
    test::writeBmp("Tex/SrcBlt/BrightLetters.Tex", 1612, 40, runsOfEveryLength, 0);
    game->releaseResources();
    ASSERT_GE(game->setUpResources(), 0);
    // Mostly lengths just below, at and just above 8, 16, 32 and 64, where copying in blocks and
    // finishing the remainder would go wrong first.
    constexpr int32_t widths[] = {1,  2,  3,  4,  5,  7,  8,  9,  15, 16,
                                  17, 31, 32, 33, 34, 63, 64, 65, 97};
    // Only top and bottom matter here; left and right are filled in by the loops below. The bands
    // are the full height, rows 5 to 30, and the last, all opaque row alone.
    const sys::Rect rows[] = {{0, 0, 0, 40}, {0, 5, 0, 31}, {0, 39, 0, 40}};
    for (const BlitMode mode : {Keyed, Opaque})
        for (const sys::Rect& band : rows)
            for (int32_t left = 0; left < 100; ++left) {
                for (const int32_t width : widths) {
                    const sys::Rect r{left, band.top, left + width, band.bottom};
                    expectBlitAsByHand(*game, TextureId::BrightLetters, &r, mode);
                }
                // Here left counts back from the picture's right edge, giving cuts 1 to 100
                // columns wide that end on its last column, where reading ahead would leave the
                // row.
                const sys::Rect toTheEnd{1612 - 1 - left, band.top, 1612, band.bottom};
                expectBlitAsByHand(*game, TextureId::BrightLetters, &toTheEnd, mode);
            }
    // The whole strip is 1612 pixels wide and the screen 800, so this blit must draw nothing.
    expectBlitAsByHand(*game, TextureId::BrightLetters, nullptr, Keyed);
}

// The blit finds a picture's runs once and keeps them: every way the picture can change makes it
// find them again.
TEST_F(BlitTest, KeyedBlitsShowAPictureAsItIsNow) {
    struct Change {
        const char* name;
        void (*apply)(Game& game, sys::Surface& picture);
    };
    const Change changes[] = {
        {"written through its pixels",
         [](Game&, sys::Surface& p) {
             uint16_t* row = p.pixels() + 5 * 91;
             for (int32_t x = 0; x < 91; ++x) row[x] = x % 2 ? p.colorKey() : 0x1111;
         }},
        {"a pixel set", [](Game&, sys::Surface& p) { p.setPixel(40, 50, sys::rgb(0, 255, 0)); }},
        {"locked and written",
         [](Game&, sys::Surface& p) {
             sys::LockInfo lock;
             ASSERT_TRUE(p.lock(lock));
             for (int32_t x = 0; x < 91; ++x) lock.pixels[size_t(60) * lock.pitch + x] = 0x2222;
             p.unlock();
         }},
        {"a new picture copied on",
         [](Game&, sys::Surface& p) {
             // Everything is the key except each third pixel. As 91 % 3 is 1, the opaque pixels
             // move one column over from row to row, so each run is a single pixel.
             sys::Bitmap b;
             b.width = 91;
             b.height = 103;
             b.pixels.assign(size_t(91) * 103, p.colorKey());
             for (size_t i = 0; i < b.pixels.size(); i += 3) b.pixels[i] = 0x3333;
             p.copyBitmap(b);
         }},
        {"another key",
         [](Game&, sys::Surface& p) {
             // Reading through the const reference keeps the key as the only thing changed; plain
             // pixels() hands out writable pixels, which is a change case of its own above.
             const sys::Surface& unchanged = p;  // reading the pixels changes nothing
             p.setColorKey(unchanged.pixels()[20 * 91 + 45]);
         }},
        {"blitted onto",
         [](Game& g, sys::Surface& p) {
             const sys::Rect all{0, 0, 91, 103};
             ASSERT_TRUE(p.bltFast(0, 0, *g.textures[TextureId::Gun], &all, sys::BlitNoKey));
         }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        // Each change starts from freshly loaded pictures, so it cannot pass because an earlier
        // one had already made the runs be found again.
        game->releaseResources();
        ASSERT_GE(game->setUpResources(), 0);
        const sys::Rect part{10, 0, 80, 103};
        // These two blits come first so that the runs are already kept when the picture changes.
        // Without them the later pair would find the runs for the first time and prove nothing
        // about stale ones.
        expectBlitAsByHand(*game, TextureId::Ape, nullptr, Keyed);
        expectBlitAsByHand(*game, TextureId::Ape, &part, Keyed);
        change.apply(*game, *game->textures[TextureId::Ape]);
        expectBlitAsByHand(*game, TextureId::Ape, nullptr, Keyed);
        expectBlitAsByHand(*game, TextureId::Ape, &part, Keyed);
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

// A keyed blit from a picture without a colour key draws every pixel of it, the key's green and
// black (the value a key left unset holds) among them, whole or cut.
TEST_F(BlitTest, KeyedBlitsOfAPictureWithoutAKeyDrawEveryPixel) {
    sys::Surface& background = *game->textures[TextureId::BackGnd];
    ASSERT_FALSE(background.hasColorKey());
    uint16_t* pixels = background.pixels();
    // Touches pixels 0, 3, 6 and so on, even ones black and odd ones green, so both colours a key
    // might wrongly drop are spread over the whole picture.
    for (size_t i = 0; i < size_t(background.width()) * background.height(); i += 3)
        pixels[i] = i % 2 ? sys::toRgb565(0, 255, 0) : 0;
    const sys::Rect cuts[] = {{0, 0, 800, 600}, {13, 7, 413, 307}, {0, 599, 800, 600}, {799, 0, 800, 600}};
    for (const BlitMode mode : {Keyed, KeyedNoWait}) {
        for (const sys::Rect& cut : cuts) expectBlitAsByHand(*game, TextureId::BackGnd, &cut, mode);
        expectBlitAsByHand(*game, TextureId::BackGnd, nullptr, mode);
    }
}

// A cut as wide as the screen from a wider picture is copied row by row, not as one block.
TEST_F(BlitTest, ScreenWideCutsOfAWiderPictureAreCopiedRowByRow) {
    // The cuts below only mean something while this picture is wider than the screen; the widest
    // reaches column 1800.
    ASSERT_GT(game->textures[TextureId::Exp]->width(), sys::ScreenWidth);
    // Each cut is exactly 800 wide, so its rows are adjacent on the screen but not in the picture.
    // Copied as one block, the second screen row would show the picture's columns after the cut
    // instead of its next row.
    const sys::Rect cuts[] = {{0, 0, 800, 43}, {1000, 0, 1800, 43}, {100, 5, 900, 40}};
    for (const BlitMode mode : {Opaque, Keyed})
        for (const sys::Rect& cut : cuts) expectBlitAsByHand(*game, TextureId::Exp, &cut, mode);
}

TEST_F(BlitTest, FillSetsEveryPixelToTheLowSixteenBits) {
    EXPECT_EQ(game->fillBackBuffer(0xFFFFFF), 0);
    EXPECT_EQ(back(0, 0), 0xFFFF);
    EXPECT_EQ(back(799, 599), 0xFFFF);
    // The value is stored as a raw 16-bit pixel, not converted from a 24-bit colour: as a blue of
    // 0x80 it would have become 0x10.
    game->fillBackBuffer(0x80);
    EXPECT_EQ(back(400, 300), 0x80);
}

TEST_F(BlitTest, PresentShowsTheBackBufferAndBlitFrontShowsAtOnce) {
    game->fillBackBuffer(0x80);
    game->present();
    EXPECT_EQ(test::presentedPixel(10, 10), 0x80);
    // Taken after present(), so the comparison below shows that drawing to the front adds no frame
    // of its own.
    const int frames = headless::framesPresented();
    game->blitFront(100, 100, game->textures[TextureId::Ape].get(), nullptr, Keyed);
    EXPECT_EQ(headless::framesPresented(), frames);
    EXPECT_EQ(headless::screenPixel(101, 100), test::texturePixel(*game, TextureId::Ape, 1, 0));
    EXPECT_EQ(headless::screenPixel(100, 100), 0x80);  // transparent corner keeps the frame
}

// Benchmarks time the game's frames without the copy the tests read them from.
TEST_F(BlitTest, FramesNotKeptStillCountAndShow) {
    int hooked = 0;
    sys::control::onPresent([&] { ++hooked; });
    game->fillBackBuffer(0x80);
    game->present();
    // From here a present still counts and reaches the screen, but the hook is not called and the
    // kept frame stays the earlier 0x80 one.
    headless::keepPresentedFrames(false);
    game->fillBackBuffer(0x1F);
    game->present();
    EXPECT_EQ(headless::framesPresented(), 2);
    EXPECT_EQ(hooked, 1);
    EXPECT_EQ(test::presentedPixel(10, 10), 0x80);
    EXPECT_EQ(headless::screenPixel(10, 10), 0x1F);
    headless::keepPresentedFrames(true);
    // Nothing is drawn before this flip. The two buffers have swapped places twice, so the one
    // filled with 0x80 is at the back again and comes to the front.
    game->present();
    EXPECT_EQ(hooked, 2);
    EXPECT_EQ(test::presentedPixel(10, 10), 0x80);  // the buffer drawn before the last flip
}

TEST_F(BlitTest, ReleaseTwiceIsHarmlessAndFillWithoutBackBufferFails) {
    game->releaseResources();
    game->releaseDisplay();
    // The result is a signed error code with its top bit set, so it is cast to compare with the
    // unsigned constant.
    EXPECT_EQ(uint32_t(game->fillBackBuffer(0x80)), 0x80004003u);
    EXPECT_EQ(headless::liveSurfaces(), 0);
    EXPECT_EQ(headless::liveDevices(), 0);
    // No surface is alive at this point, so both calls must return without reading a picture or a
    // buffer.
    game->blit(0, 0, game->textures[TextureId::Ape].get(), nullptr, Keyed);
    game->present();
}

TEST_F(BlitTest, SetRectFillsTheScratchRectangle) {
    // The returned reference is the game's own srcRect, not a copy, so another setRect call
    // overwrites what an earlier caller still holds. Arguments go left, top, right, bottom.
    sys::Rect& r = game->setRect(1, 2, 3, 4);
    EXPECT_EQ(&r, &game->srcRect);
    EXPECT_EQ(game->srcRect.left, 1);
    EXPECT_EQ(game->srcRect.bottom, 4);
}

}  // namespace
