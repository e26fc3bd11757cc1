// Sprite animation and clipping; text and numbers from the strips.
#include <vector>

#include "support/harness.h"

namespace {

using test::GameTest;

// Draws sprites and text onto a back buffer filled with the marker and compares the result with
// the cells of the pictures they come from. shows() proves that the expected cells stand in place;
// where stray pixels matter, changedPixels() proves that nothing else was touched. TextTest adds
// lists of expected glyphs, whose places are worked out by hand from a step of 22 columns and the
// shifts of the wide letters.
constexpr uint16_t marker = 0x1234;

class DrawTest : public GameTest {
protected:
    void SetUp() override {
        // The base class must set up the game first; the next line needs its back buffer.
        GameTest::SetUp();
        game->backSurface->colorFill(marker);
    }
    uint16_t back(int32_t x, int32_t y) const {
        return game->backSurface->pixels()[size_t(y) * sys::ScreenWidth + x];
    }
    // Whether the texture's rectangle (columns left..left+w, rows top..top+h) stands at (x, y),
    // its transparent pixels showing the marker.
    // With overlapping, the transparent pixels may show what was drawn before instead.
    bool shows(int32_t id, int32_t left, int32_t top, int32_t w, int32_t h, int32_t x,
               int32_t y, bool overlapping = false) const {
        // left and top pick the cell in the strip, x and y its place on the screen. Nothing is
        // clipped here, so the caller passes only the visible part: every target pixel has to be
        // on the screen.
        const sys::Surface& t = *game->textures[id];
        for (int32_t sy = 0; sy < h; ++sy)
            for (int32_t sx = 0; sx < w; ++sx) {
                const uint16_t s = t.pixels()[size_t(top + sy) * t.width() + left + sx];
                const bool transparent = s == t.colorKey();
                if (transparent && overlapping) continue;
                if (back(x + sx, y + sy) != (transparent ? marker : s)) return false;
            }
        return true;
    }
    int changedPixels() const {
        int n = 0;
        for (int32_t y = 0; y < sys::ScreenHeight; ++y)
            for (int32_t x = 0; x < sys::ScreenWidth; ++x) n += back(x, y) != marker;
        return n;
    }
};

TEST_F(DrawTest, SpriteAnimationAdvancesOnDraws) {
    // A sprite moves on by one frame every frameDelay + 1 draws and starts over after frameCount
    // frames. With 2 frames and delay 8, draw 9 gives frame 1 and draw 18 frame 0 again. With 20
    // frames and delay 3, 79 draws are 19 full steps of 4 and 3 over: frame 19, tick 3.
    struct Case {
        int32_t frameCount, frameDelay, draws, frame, tick;
    } cases[] = {
        {2, 8, 1, 0, 1},   {2, 8, 9, 1, 0},    {2, 8, 18, 0, 0}, {3, 0, 1, 1, 0},
        {1, 0, 1, 0, 0},   {1, 9999, 500, 0, 500}, {20, 3, 79, 19, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.frameCount << " frames, delay " << c.frameDelay
                                        << ", " << c.draws << " draws");
        Sprite s;
        game->initSprite(s, SpriteKind::Exp, c.frameCount, c.frameDelay, 90, 43);
        for (int i = 0; i < c.draws; ++i) game->drawSprite(s, 10, 10);
        EXPECT_EQ(s.frame, c.frame);
        EXPECT_EQ(s.tick, c.tick);
    }
}

TEST_F(DrawTest, SpriteIsClippedToTheScreen) {
    // The Exp strip's frame 1 (90 x 43 cells) at various places.
    struct Case {
        const char* name;
        int32_t x, y;
        // Cutting on the left or top moves the source as well as shrinking it: at x = -30 the part
        // starts at column 90 + 30 = 120, is 60 wide and lands at 0. On the right only the width
        // shrinks: 800 - 750 = 50.
        int32_t left, top, w, h;  // the visible part of frame 1 and where it lands
        int32_t atX, atY;
    } cases[] = {
        {"inside", 100, 100, 90, 0, 90, 43, 100, 100},
        {"touching right and bottom", 710, 557, 90, 0, 90, 43, 710, 557},
        {"past the right edge", 750, 100, 90, 0, 50, 43, 750, 100},
        {"left of the screen", -30, 100, 120, 0, 60, 43, 0, 100},
        {"past the bottom", 100, 580, 90, 0, 90, 20, 100, 580},
        {"above the screen", 100, -13, 90, 13, 90, 30, 100, 0},
        {"top-left corner", -10, -5, 100, 5, 80, 38, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game->backSurface->colorFill(marker);
        Sprite s;
        game->initSprite(s, SpriteKind::Exp, 20, 0, 90, 43);  // first draw shows frame 1
        game->drawSprite(s, c.x, c.y);
        EXPECT_TRUE(shows(TextureId::Exp, c.left, c.top, c.w, c.h, c.atX, c.atY));
        // shows() has looked only at the visible part. If as many pixels changed as that part has
        // opaque ones, nothing was drawn elsewhere, such as a cut-off part wrapped round to the
        // next row.
        EXPECT_EQ(changedPixels(), [&] {
            int n = 0;
            const sys::Surface& t = *game->textures[TextureId::Exp];
            for (int32_t y = 0; y < c.h; ++y)
                for (int32_t x = 0; x < c.w; ++x)
                    n += t.pixels()[size_t(c.top + y) * t.width() + c.left + x] != t.colorKey();
            return n;
        }());
    }
}

TEST_F(DrawTest, SpriteOffTheScreenOrOfNoKindDrawsNothingButAnimates) {
    // Each place for Exp is the first that leaves no column or row visible: at x = -90 the 90-wide
    // cell ends just before column 0.
    const struct {
        int32_t kind, x, y;
    } cases[] = {{SpriteKind::Exp, 800, 0}, {SpriteKind::Exp, 0, 600},   {SpriteKind::Exp, -90, 0},
                 {SpriteKind::Exp, 0, -43}, {SpriteKind::Count, 10, 10}, {-1, 10, 10}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kind << " at " << c.x << ", " << c.y);
        Sprite s;
        game->initSprite(s, c.kind, 20, 0, 90, 43);
        game->drawSprite(s, c.x, c.y);
        EXPECT_EQ(s.frame, 1);
        EXPECT_EQ(changedPixels(), 0);
    }
}

// Where each glyph of a text should stand, checked on the columns no later glyph covers.
struct Glyph {
    int32_t texture, cellLeft, cellWidth, height, x, yOffset;
};

class TextTest : public DrawTest {
protected:
    bool drawn(const std::vector<Glyph>& glyphs, int32_t y) const {
        // The next glyph starts 22 columns on, so of a 31-wide letter only the first 22 are sure
        // to be uncovered; a 16-wide digit is checked whole. Overlapping is on because the glyph
        // before may show through transparent pixels.
        for (const Glyph& g : glyphs)
            if (!shows(g.texture, g.cellLeft, 0, std::min(g.cellWidth, 22), g.height, g.x,
                       y + g.yOffset, true))
                return false;
        return true;
    }
    static Glyph letter(int32_t cell, int32_t x, bool bright = true) {
        // A letter strip holds 52 cells of 31 columns: A to Z, then a to z from cell 26.
        return {bright ? TextureId::BrightLetters : TextureId::DarkLetters, cell * 31, 31, 40, x, 0};
    }
};

TEST_F(TextTest, WideLettersShiftThemselvesAndTheRest) {
    // The result is the start plus the shifts, without the steps: 100 + 7 + 5 = 112. M stands at
    // 107, a at 107 + 22 = 129, m at 129 + 22 + 5 = 156.
    EXPECT_EQ(game->drawText("Mam", 100, 50, 1), 112);
    EXPECT_TRUE(drawn({letter('M' - 'A', 107), letter(26 + 'a' - 'a', 129),
                       letter(26 + 'm' - 'a', 156)}, 50));

    game->backSurface->colorFill(marker);
    EXPECT_EQ(game->drawText("AW", 0, 0, 1), 11);
    EXPECT_TRUE(drawn({letter(0, 2), letter('W' - 'A', 33)}, 0));
}

TEST_F(TextTest, EveryLetterHasItsOwnShift) {
    // Only these letters are wide; every other letter of both cases moves nothing.
    const struct {
        char ch;
        int32_t shift;
    } wide[] = {{'A', 2}, {'M', 7}, {'W', 9}, {'m', 5}, {'w', 9}};
    for (const char* letters : {"ABCDEFGHIJKLMNOPQRSTUVWXYZ", "abcdefghijklmnopqrstuvwxyz"}) {
        for (const char* p = letters; *p; ++p) {
            const char ch = *p;
            SCOPED_TRACE(testing::Message() << "letter " << ch);
            int32_t shift = 0;
            for (const auto& w : wide)
                if (w.ch == ch) shift = w.shift;
            const int32_t cell = ch >= 'a' ? ch - 'a' + 26 : ch - 'A';
            game->backSurface->colorFill(marker);
            const char text[] = {ch, 'b', 0};
            EXPECT_EQ(game->drawText(text, 100, 50, 1), 100 + shift);
            // The letter and the one after it both move.
            EXPECT_TRUE(drawn({letter(cell, 100 + shift), letter(27, 122 + shift)}, 50));
        }
    }
    // The shifts add up along the line.
    game->backSurface->colorFill(marker);
    // 10 + 2 + 7 + 9 + 5 + 9 = 42. W, the third letter, stands two steps and three shifts on: 10 +
    // 44 + 18 = 72.
    EXPECT_EQ(game->drawText("AMWmw", 10, 50, 1), 42);
    EXPECT_TRUE(drawn({letter(0, 12), letter('M' - 'A', 41), letter('W' - 'A', 72),
                       letter(26 + 'm' - 'a', 99), letter(26 + 'w' - 'a', 130)}, 50));
}

TEST_F(TextTest, DashThenDigitAndTheDarkLetters) {
    // The dash itself stays at 0 while the digit stands at 22 + 9 = 31, and the 9 is in the
    // result.
    EXPECT_EQ(game->drawText("-5", 0, 0, 1), 9);
    EXPECT_TRUE(drawn({{TextureId::Blinker, 0, 31, 10, 0, 10}, {TextureId::Digit, 80, 16, 26, 31, 4}}, 0));

    for (const int32_t bright : {0, 2, -1}) {
        game->backSurface->colorFill(marker);
        game->drawText("b", 300, 300, bright);
        EXPECT_TRUE(drawn({letter(27, 300, false)}, 300));
    }
}

TEST_F(TextTest, EmptyTextSpacesAndOtherCharactersDrawNothing) {
    EXPECT_EQ(game->drawText("", 40, 40, 1), 40);
    EXPECT_EQ(game->drawText(" .!?", 40, 40, 1), 40);
    EXPECT_EQ(changedPixels(), 0);
    // A space draws nothing but takes a step, so b stands at 2 * 22 = 44.
    EXPECT_EQ(game->drawText("a b", 0, 0, 1), 0);
    EXPECT_TRUE(drawn({letter(26, 0), letter(27, 44)}, 0));
}

TEST_F(TextTest, GlyphPastTheEdgeIsDroppedWhole) {
    game->drawText("ab", 770, 0, 1);  // 'a' at 770 would need 801 columns
    EXPECT_EQ(changedPixels(), 0);
}

TEST_F(TextTest, NumbersHaveLeadingZerosAndAreClamped) {
    struct Case {
        // The value is clamped to what the places can show: 12345 in 4 places gives 9999. With
        // digits at 0 or below, one place is left and it shows 0. The negative value shows zeros
        // with the last place empty.
        int32_t value, digits;
        std::vector<int32_t> shown;  // -1: nothing in that place
    } cases[] = {
        {7, 3, {0, 0, 7}},  {12345, 4, {9, 9, 9, 9}}, {0, 2, {0, 0}},     {99, 2, {9, 9}},
        {5, 0, {0}},        {123, -1, {0}},           {-5, 3, {0, 0, -1}}, {150, 4, {0, 1, 5, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " with " << c.digits << " digits");
        game->backSurface->colorFill(marker);
        game->drawNumber(c.value, 200, 100, c.digits);
        int32_t x = 200;
        int expectedChanged = 0;
        for (const int32_t d : c.shown) {
            if (d >= 0) {
                EXPECT_TRUE(shows(TextureId::Digit, d * 16, 0, 16, 26, x, 100)) << "at " << x;
                // Counts the opaque pixels by the rule of the test art, so the total also exposes
                // a digit drawn in a place that should be empty.
                for (int32_t yy = 0; yy < 26; ++yy)
                    for (int32_t xx = 0; xx < 16; ++xx)
                        expectedChanged += !test::testArtTransparent(d * 16 + xx, yy);
            }
            // Digits are 16 wide and stand 18 apart, so none overlap and their counts can be added
            // up.
            x += 18;
        }
        EXPECT_EQ(changedPixels(), expectedChanged);
    }
}

}  // namespace
