// The CPU enlargement of the 800 x 600 picture: against a plain two-step reference (a whole
// factor of nearest-neighbour, then linear sampling down), sharp block edges, partial redraws
// that match the whole, and the finding of changed parts of the screen.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/layout.h"
#include "platform/bands.h"
#include "platform/scale.h"

namespace {

constexpr int32_t W = sys::ScreenWidth, H = sys::ScreenHeight;

std::vector<uint16_t> noise(uint32_t seed) {
    std::vector<uint16_t> p(size_t(W) * H);
    for (uint16_t& v : p) {
        seed = seed * 1103515245u + 12345u;
        v = uint16_t(seed >> 16);
    }
    return p;
}

int channel(sys::Pixel32 p, int shift) { return int(p >> shift) & 0xFF; }

// The reference: the source enlarged by the whole factor into a real picture, sampled linearly
// at each target pixel's centre in floating point.
sys::Pixel32 reference(const std::vector<uint16_t>& src, int32_t factor, int32_t tw, int32_t th,
                       int32_t x, int32_t y) {
    const int32_t ew = W * factor, eh = H * factor;
    auto enlarged = [&](int32_t ex, int32_t ey) {
        return sys::widen565(src[size_t(ey / factor) * W + size_t(ex / factor)]);
    };
    auto clampSample = [](double u, int32_t n, int32_t& i0, double& f) {
        if (u < 0) u = 0;
        i0 = int32_t(std::floor(u));
        f = u - i0;
        if (i0 >= n - 1) {
            i0 = n - 1;
            f = 0;
        }
    };
    int32_t x0 = 0, y0 = 0;
    double fx = 0, fy = 0;
    clampSample((x + 0.5) * ew / tw - 0.5, ew, x0, fx);
    clampSample((y + 0.5) * eh / th - 0.5, eh, y0, fy);
    const int32_t x1 = std::min(x0 + 1, ew - 1), y1 = std::min(y0 + 1, eh - 1);
    sys::Pixel32 out = 0;
    for (int shift : {16, 8, 0}) {
        const double top = channel(enlarged(x0, y0), shift) * (1 - fx) + channel(enlarged(x1, y0), shift) * fx;
        const double bottom = channel(enlarged(x0, y1), shift) * (1 - fx) + channel(enlarged(x1, y1), shift) * fx;
        out |= sys::Pixel32(std::lround(top * (1 - fy) + bottom * fy)) << shift;
    }
    return out;
}

std::vector<sys::Pixel32> scaleAll(sys::PictureScaler& scaler, const std::vector<uint16_t>& src) {
    std::vector<sys::Pixel32> out(size_t(scaler.width()) * scaler.height(), 0xDEADBEEF);
    scaler.scale(src.data(), {0, 0, scaler.width(), scaler.height()}, out.data(), scaler.width());
    return out;
}

struct Size {
    int32_t width, height;
};

TEST(PictureScaler, MatchesEnlargingByTheWholeFactorThenSamplingLinearly) {
    const std::vector<uint16_t> src = noise(7);
    const Size sizes[] = {{1440, 1080}, {1024, 768}, {1280, 960}, {2880, 2160}, {2133, 1600}, {640, 480}};
    for (const Size& size : sizes) {
        SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
        const sys::PictureLayout layout = sys::layoutPicture(size.width, size.height, false);
        sys::PictureScaler scaler;
        scaler.configure(size.width, size.height, layout.factor);
        const std::vector<sys::Pixel32> out = scaleAll(scaler, src);
        int worst = 0;
        for (int32_t y = 0; y < size.height; y += 7)
            for (int32_t x = 0; x < size.width; ++x) {
                const sys::Pixel32 want = reference(src, layout.factor, size.width, size.height, x, y);
                const sys::Pixel32 got = out[size_t(y) * size.width + x];
                for (int shift : {16, 8, 0})
                    worst = std::max(worst, std::abs(channel(got, shift) - channel(want, shift)));
            }
        EXPECT_LE(worst, 2);
    }
}

TEST(PictureScaler, WholeFactorsAreExactSquareBlocks) {
    const std::vector<uint16_t> src = noise(11);
    for (int32_t factor : {1, 2, 3}) {
        SCOPED_TRACE(factor);
        sys::PictureScaler scaler;
        scaler.configure(W * factor, H * factor, factor);
        const std::vector<sys::Pixel32> out = scaleAll(scaler, src);
        size_t wrong = 0;
        for (int32_t y = 0; y < H * factor; ++y)
            for (int32_t x = 0; x < W * factor; ++x)
                wrong += out[size_t(y) * W * factor + x] !=
                         sys::widen565(src[size_t(y / factor) * W + x / factor]);
        EXPECT_EQ(wrong, 0u);
    }
}

// Columns of black and white, one game pixel each: across the picture every game pixel must
// keep at least one pure column, with at most one blended column between two of them; the
// same down the picture for rows. That holds where the whole factor is close above the final
// one (1080p: 2 for 1.8; 2160p: 4 for 3.6); further apart (2 for 1.6 on 1280 x 1024) the linear
// step blends more columns, as any linear scaling would.
TEST(PictureScaler, BlocksStaySharpWithAtMostOneBlendedLineBetweenThem) {
    std::vector<uint16_t> src(size_t(W) * H);
    for (int32_t y = 0; y < H; ++y)
        for (int32_t x = 0; x < W; ++x) src[size_t(y) * W + x] = ((x + y) & 1) ? 0xFFFF : 0x0000;
    for (const Size& size : {Size{1440, 1080}, Size{2880, 2160}}) {
        SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
        sys::PictureScaler scaler;
        scaler.configure(size.width, size.height, sys::layoutPicture(size.width, size.height, false).factor);
        const std::vector<sys::Pixel32> out = scaleAll(scaler, src);
        auto check = [&](int32_t count, int32_t step, const sys::Pixel32* line) {
            int32_t blocks = 0, blendedRun = 0;
            sys::Pixel32 last = 0x1;  // neither black nor white
            for (int32_t i = 0; i < count; ++i) {
                const sys::Pixel32 p = line[size_t(i) * step];
                if (p == 0 || p == 0xFFFFFF) {
                    if (p != last) ++blocks;
                    last = p;
                    blendedRun = 0;
                } else {
                    if (++blendedRun == 2) ADD_FAILURE() << "two blended pixels side by side at " << i;
                }
            }
            return blocks;
        };
        EXPECT_EQ(check(size.width, 1, &out[size_t(size.height / 2) * size.width]), W);
        EXPECT_EQ(check(size.height, size.width, &out[size_t(size.width / 2)]), H);
    }
}

TEST(PictureScaler, PartsDrawnAloneMatchTheWholeAndNothingElse) {
    const std::vector<uint16_t> src = noise(3);
    sys::PictureScaler scaler;
    scaler.configure(1440, 1080, 2);
    const std::vector<sys::Pixel32> whole = scaleAll(scaler, src);
    const sys::Rect parts[] = {{0, 0, 1, 1}, {17, 301, 600, 302}, {1000, 5, 1440, 1080}, {3, 3, 1439, 9}};
    for (const sys::Rect& part : parts) {
        std::vector<sys::Pixel32> out(whole.size(), 0x12345678);
        scaler.scale(src.data(), part, out.data(), 1440);
        size_t wrong = 0;
        for (int32_t y = 0; y < 1080; ++y)
            for (int32_t x = 0; x < 1440; ++x) {
                const bool inside = x >= part.left && x < part.right && y >= part.top && y < part.bottom;
                const sys::Pixel32 got = out[size_t(y) * 1440 + x];
                wrong += inside ? got != whole[size_t(y) * 1440 + x] : got != 0x12345678;
            }
        EXPECT_EQ(wrong, 0u) << part.left << "," << part.top << " " << part.right << "," << part.bottom;
    }
}

// Redrawing only targetOf(what changed) gives the same picture as scaling everything again.
TEST(PictureScaler, TheTargetOfAChangeHoldsEveryPixelItMoves) {
    sys::PictureScaler scaler;
    scaler.configure(1440, 1080, 2);
    std::vector<uint16_t> src = noise(5);
    std::vector<sys::Pixel32> shown = scaleAll(scaler, src);
    const sys::Rect changes[] = {{0, 0, 1, 1}, {799, 599, 800, 600}, {400, 300, 401, 301}, {10, 200, 250, 260}};
    for (const sys::Rect& change : changes) {
        for (int32_t y = change.top; y < change.bottom; ++y)
            for (int32_t x = change.left; x < change.right; ++x) src[size_t(y) * W + x] ^= 0xA5A5;
        const sys::Rect target = scaler.targetOf(change);
        scaler.scale(src.data(), target, shown.data(), 1440);
        EXPECT_EQ(shown, scaleAll(scaler, src));
        // No more than the change's own blocks and a blended line on each side.
        EXPECT_LE(target.right - target.left, (change.right - change.left) * 9 / 5 + 3);
        EXPECT_LE(target.bottom - target.top, (change.bottom - change.top) * 9 / 5 + 3);
    }
}

TEST(ChangedBands, OneRectanglePerBandAroundTheChangedColumns) {
    const std::vector<uint16_t> before = noise(9);
    std::vector<uint16_t> after = before;
    EXPECT_TRUE(sys::changedBands(before.data(), after.data(), 40).empty());

    after[size_t(45) * W + 7] ^= 1;     // band 1
    after[size_t(70) * W + 500] ^= 1;   // band 1 too
    after[size_t(599) * W + 799] ^= 1;  // the last band, last pixel
    const std::vector<sys::Rect> bands = sys::changedBands(before.data(), after.data(), 40);
    ASSERT_EQ(bands.size(), 2u);
    EXPECT_EQ(bands[0].left, 7);
    EXPECT_EQ(bands[0].right, 501);
    EXPECT_EQ(bands[0].top, 40);
    EXPECT_EQ(bands[0].bottom, 80);
    EXPECT_EQ(bands[1].left, 799);
    EXPECT_EQ(bands[1].right, 800);
    EXPECT_EQ(bands[1].top, 560);
    EXPECT_EQ(bands[1].bottom, 600);
}

}  // namespace
