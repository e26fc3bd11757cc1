// The game's icon as every platform draws it: a target on transparent, sharp at small sizes.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/icon.h"

namespace {

constexpr uint32_t opaqueRed = 0xFFD42020;
constexpr uint32_t opaqueHairs = 0xFF141414;
constexpr uint32_t opaqueHole = 0xFF240806;
constexpr uint32_t rimColour = 0x401410;

uint32_t at(const std::vector<uint32_t>& icon, int32_t size, int32_t x, int32_t y) {
    return icon[size_t(y) * size_t(size) + size_t(x)];
}

TEST(Icon, IsARedBullseyeOnTransparentAtEverySize) {
    for (int32_t size : {1, 2, 15, 16, 17, 24, 25, 32, 48, 64, 255, 256}) {
        SCOPED_TRACE(size);
        const std::vector<uint32_t> icon = sys::drawIcon(size);
        ASSERT_EQ(icon.size(), size_t(size) * size_t(size));
        if (size >= 15) {
            EXPECT_EQ(at(icon, size, size / 2, size / 2), opaqueRed);
            EXPECT_EQ(at(icon, size, 0, 0), 0u);
            EXPECT_EQ(at(icon, size, size - 1, 0), 0u);
            EXPECT_EQ(at(icon, size, 0, size - 1), 0u);
            EXPECT_EQ(at(icon, size, size - 1, size - 1), 0u);
        }
        // Transparent pixels carry no colour, so no reader shows a fringe of it.
        for (uint32_t pixel : icon) {
            if ((pixel >> 24) == 0) {
                ASSERT_EQ(pixel, 0u);
            }
        }
    }
    EXPECT_TRUE(sys::drawIcon(0).empty());
    EXPECT_TRUE(sys::drawIcon(-3).empty());
}

TEST(Icon, EdgesAreSmoothedWithStraightAlpha) {
    // Down a column a quarter of the way in, the first pixel touched is part rim, part
    // transparent: partly opaque, in the rim's own colour (not darkened by its alpha).
    for (int32_t size : {64, 128, 256}) {
        SCOPED_TRACE(size);
        const std::vector<uint32_t> icon = sys::drawIcon(size);
        int32_t y = 0;
        while (y < size && at(icon, size, size / 4, y) == 0) ++y;
        ASSERT_LT(y, size);
        const uint32_t edge = at(icon, size, size / 4, y);
        EXPECT_GT(edge >> 24, 0u);
        EXPECT_LT(edge >> 24, 255u);
        EXPECT_EQ(edge & 0xFFFFFF, rimColour);
    }
}

TEST(Icon, EdgeAlphaIsTheShareOfSamplesInside) {
    // The target's rim reaches up to 0.015 of the size below the top edge, across the middle
    // columns where the vertical hair meets it: 0.48 of a pixel down row 0 at 32, 0.92 down row 1
    // at 128, 0.84 down row 3 at 256. The circle bends by less than the gap to the next row of
    // samples across these columns, so whole rows of the 8 x 8 samples lie inside, in the hair's
    // colour.
    struct Case {
        int32_t size, x, y;
        uint32_t pixel;
    };
    constexpr Case cases[] = {
        {32, 16, 0, 0x80141414},    // 4 rows of 8: 32 of 64 samples, 127.5 to the nearest 128
        {32, 16, 1, opaqueHairs},   // every sample inside
        {128, 64, 0, 0},            // no sample inside
        {128, 64, 1, 0x20141414},   // the lowest row alone: 8 of 64, 31.875 to the nearest 32
        {256, 128, 2, 0},
        {256, 128, 3, 0x20141414},  // the lowest row alone
        {256, 131, 3, 0x20141414},
        {256, 128, 4, opaqueHairs},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.size << " at " << c.x << ", " << c.y);
        EXPECT_EQ(at(sys::drawIcon(c.size), c.size, c.x, c.y), c.pixel);
    }
}

TEST(Icon, CrossHairsStayTwoWholePixelsWideAtSmallSizes) {
    for (int32_t size : {16, 24, 32, 48, 64}) {
        SCOPED_TRACE(size);
        const std::vector<uint32_t> icon = sys::drawIcon(size);
        const int32_t row = size / 8, left = size / 2 - 1, right = size / 2;
        EXPECT_EQ(at(icon, size, left, row), opaqueHairs);
        EXPECT_EQ(at(icon, size, right, row), opaqueHairs);
        EXPECT_NE(at(icon, size, left - 1, row), opaqueHairs);
        EXPECT_NE(at(icon, size, right + 1, row), opaqueHairs);
        // The horizontal hair, the same way.
        EXPECT_EQ(at(icon, size, row, left), opaqueHairs);
        EXPECT_EQ(at(icon, size, row, right), opaqueHairs);
    }
}

TEST(Icon, TheShotHoleIsUpperRightSoAFlippedIconShows) {
    for (int32_t size : {32, 48, 64, 256}) {
        SCOPED_TRACE(size);
        const std::vector<uint32_t> icon = sys::drawIcon(size);
        const int32_t x = size * 68 / 100, y = size * 32 / 100;
        EXPECT_EQ(at(icon, size, x, y), opaqueHole);
        EXPECT_NE(at(icon, size, size - 1 - x, y), opaqueHole);
        EXPECT_NE(at(icon, size, x, size - 1 - y), opaqueHole);
    }
}

}  // namespace
