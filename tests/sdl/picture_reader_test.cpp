// The picture reader narrows 24-bit pictures, the kind the default art is made of, to the
// screen's 16 bits by itself: exactly what SDL's general conversion of the same file gives, for
// every value of every channel, rows padded to four bytes, stored bottom-up or top-down.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>
#include <vector>

#include "platform/image.h"
#include "support/bytes.h"

namespace {

// Every value of red, green and blue alone in the first three rows, mixtures below.
uint32_t colourAt(int32_t x, int32_t y) {
    const uint32_t v = uint32_t(x) & 0xFF;
    switch (y) {
        case 0: return v << 16;
        case 1: return v << 8;
        case 2: return v;
        default:
            return (uint32_t(x * 37 + y * 101) & 0xFF) << 16 |
                   (uint32_t(x * 11 + y * 7) & 0xFF) << 8 | (uint32_t(x * 5 + y * 59) & 0xFF);
    }
}

test::Bytes bmp24(int32_t width, int32_t height, bool topDown) {
    const uint32_t rowBytes = (uint32_t(width) * 3 + 3) & ~3u;
    test::Bytes out;
    test::putTag(out, "BM");
    test::put32(out, 54 + rowBytes * uint32_t(height));
    test::put32(out, 0);
    test::put32(out, 54);
    test::put32(out, 40);
    test::put32(out, uint32_t(width));
    test::put32(out, uint32_t(topDown ? -height : height));
    test::put16(out, 1);
    test::put16(out, 24);
    for (int i = 0; i < 6; ++i) test::put32(out, 0);
    for (int32_t row = 0; row < height; ++row) {
        const int32_t y = topDown ? row : height - 1 - row;
        for (int32_t x = 0; x < width; ++x) {
            const uint32_t c = colourAt(x, y);
            out.push_back(uint8_t(c));
            out.push_back(uint8_t(c >> 8));
            out.push_back(uint8_t(c >> 16));
        }
        // Padding that is not zero, so a reader that takes it for pixels shows it.
        for (uint32_t pad = uint32_t(width) * 3; pad < rowBytes; ++pad) out.push_back(0xA5);
    }
    return out;
}

// What SDL's own reader and its general conversion make of the file.
std::vector<uint16_t> sdlConverted(const test::Bytes& file, int32_t& width, int32_t& height) {
    SDL_Surface* decoded = SDL_LoadBMP_RW(SDL_RWFromConstMem(file.data(), int(file.size())), 1);
    if (!decoded) return {};
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGB565, 0);
    SDL_FreeSurface(decoded);
    if (!converted) return {};
    width = converted->w;
    height = converted->h;
    std::vector<uint16_t> pixels(size_t(width) * size_t(height));
    for (int32_t y = 0; y < height; ++y)
        std::memcpy(&pixels[size_t(y) * size_t(width)],
                    static_cast<const uint8_t*>(converted->pixels) + size_t(y) * converted->pitch,
                    size_t(width) * sizeof(uint16_t));
    SDL_FreeSurface(converted);
    return pixels;
}

TEST(PictureReader, NarrowsTwentyFourBitPicturesExactlyAsSdlConvertsThem) {
    struct Case {
        int32_t width, height;
        bool topDown;
    } cases[] = {{256, 4, false}, {256, 4, true}, {257, 5, false},
                 {1, 3, true},    {3, 7, false},   {802, 9, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height
                                        << (c.topDown ? " top-down" : ""));
        const test::Bytes file = bmp24(c.width, c.height, c.topDown);
        int32_t width = 0, height = 0;
        const std::vector<uint16_t> expected = sdlConverted(file, width, height);
        ASSERT_EQ(expected.size(), size_t(c.width) * size_t(c.height));
        const std::unique_ptr<sys::Bitmap> bitmap = sys::decodeImage(file);
        ASSERT_NE(bitmap, nullptr);
        EXPECT_EQ(bitmap->width, width);
        EXPECT_EQ(bitmap->height, height);
        EXPECT_EQ(bitmap->pixels, expected);
        // Full red and full green (the key colour) stay whole.
        if (c.width > 0xFF) {
            EXPECT_EQ(bitmap->pixels[0xFF], 0xF800);
            EXPECT_EQ(bitmap->pixels[size_t(c.width) + 0xFF], 0x07E0);
        }
    }
}

}  // namespace
