// The header checks every picture passes before any pixel memory is allocated: the size they
// find is the size the platform's decoder will read, so a header cannot pass as a small picture
// and then be decoded as a huge one.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/image.h"
#include "support/bytes.h"

namespace {

using test::put16;
using test::put32;

// A 24-bit picture with the old 12-byte core header, its sizes as stored, and `pixelBytes` of
// pixels after it.
std::vector<uint8_t> coreHeaderPicture(uint16_t width, uint16_t height, size_t pixelBytes) {
    std::vector<uint8_t> file{'B', 'M'};
    put32(file, uint32_t(14 + 12 + pixelBytes));
    put32(file, 0);
    put32(file, 14 + 12);
    put32(file, 12);
    put16(file, width);
    put16(file, height);
    put16(file, 1);
    put16(file, 24);
    file.resize(file.size() + pixelBytes, 0x40);
    return file;
}

// A 24-bit picture with the 40-byte header; a negative height stores the rows top first.
std::vector<uint8_t> infoHeaderPicture(int32_t width, int32_t height, size_t pixelBytes) {
    std::vector<uint8_t> file{'B', 'M'};
    put32(file, uint32_t(14 + 40 + pixelBytes));
    put32(file, 0);
    put32(file, 14 + 40);
    put32(file, 40);
    put32(file, uint32_t(width));
    put32(file, uint32_t(height));
    put16(file, 1);
    put16(file, 24);
    for (int i = 0; i < 6; ++i) put32(file, 0);
    file.resize(file.size() + pixelBytes, 0x40);
    return file;
}

size_t rowBytes(size_t width) { return (width * 3 + 3) / 4 * 4; }

TEST(PictureHeader, TheCheckedLayoutIsTheOneTheDecoderReads) {
    struct Case {
        const char* what;
        std::vector<uint8_t> file;
        bool plausible;
        sys::BitmapLayout layout;
    };
    const Case cases[] = {
        {"core header, 10 x 10", coreHeaderPicture(10, 10, rowBytes(10) * 10), true, {10, 10, 26}},
        // Stored as 65535 rows; read as a signed -1 it would pass as one row of 4096.
        {"core header, 65535 rows", coreHeaderPicture(4096, 0xFFFF, rowBytes(4096)), false, {}},
        {"core header, 32768 rows", coreHeaderPicture(16, 0x8000, rowBytes(16) * 2), false, {}},
        {"core header, 65535 columns", coreHeaderPicture(0xFFFF, 1, rowBytes(0xFFFF)), false, {}},
        {"info header, rows top first", infoHeaderPicture(10, -7, rowBytes(10) * 7), true, {10, 7, 54}},
        {"info header, one byte short", infoHeaderPicture(10, 7, rowBytes(10) * 7 - 1), false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sys::BitmapLayout layout;
        ASSERT_EQ(sys::plausibleBitmap(c.file, layout), c.plausible);
        if (!c.plausible) {
            EXPECT_EQ(sys::decodeImage(c.file), nullptr);
            continue;
        }
        EXPECT_EQ(layout.width, c.layout.width);
        EXPECT_EQ(layout.height, c.layout.height);
        EXPECT_EQ(layout.pixelsOffset, c.layout.pixelsOffset);
        const std::unique_ptr<sys::Bitmap> decoded = sys::decodeImage(c.file);
        ASSERT_NE(decoded, nullptr);
        EXPECT_EQ(decoded->width, layout.width);
        EXPECT_EQ(decoded->height, layout.height);
    }
}

}  // namespace
