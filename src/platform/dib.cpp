// The screen as a device-independent picture, as the display converts it for a capture.
#include "platform/bytes.h"
#include "platform/dib.h"

namespace sys {

// Each field goes to its fixed offset byte by byte, so the result doesn't depend on the host's
// byte order or struct padding. The caller provides 40 bytes at out.
void storeInfoHeader(const BitmapInfoHeader& header, uint8_t* out) {
    putLe32(out + 0, header.biSize);
    putLe32(out + 4, uint32_t(header.biWidth));
    putLe32(out + 8, uint32_t(header.biHeight));
    putLe16(out + 12, header.biPlanes);
    putLe16(out + 14, header.biBitCount);
    putLe32(out + 16, header.biCompression);
    putLe32(out + 20, header.biSizeImage);
    putLe32(out + 24, uint32_t(header.biXPelsPerMeter));
    putLe32(out + 28, uint32_t(header.biYPelsPerMeter));
    putLe32(out + 32, header.biClrUsed);
    putLe32(out + 36, header.biClrImportant);
}

// Reads back the layout storeInfoHeader writes, from at least 40 bytes. No value is checked here.
BitmapInfoHeader loadInfoHeader(const uint8_t* bytes) {
    BitmapInfoHeader header;
    header.biSize = le32(bytes + 0);
    header.biWidth = int32_t(le32(bytes + 4));
    // The cast keeps the sign: stored 0xFFFFFDA8 comes back as -600.
    header.biHeight = int32_t(le32(bytes + 8));
    header.biPlanes = uint16_t(le16(bytes + 12));
    header.biBitCount = uint16_t(le16(bytes + 14));
    header.biCompression = le32(bytes + 16);
    header.biSizeImage = le32(bytes + 20);
    header.biXPelsPerMeter = int32_t(le32(bytes + 24));
    header.biYPelsPerMeter = int32_t(le32(bytes + 28));
    header.biClrUsed = le32(bytes + 32);
    header.biClrImportant = le32(bytes + 36);
    return header;
}

// Rows of blue, green, red bytes, each 16-bit channel widened so that full stays full.
bool getDIBits(const ScreenCopy& screen, const BitmapInfoHeader& header, uint8_t* bits,
               size_t size) {
    if (header.biBitCount != 24 || header.biCompression != BI_RGB) return false;
    const int32_t width = screen.width;
    const int32_t height = screen.height;
    // A negative height, which marks a top-down picture, never equals the copy's and is refused
    // too.
    if (header.biWidth != width || header.biHeight != height ||
        screen.pixels.size() != size_t(width) * size_t(height))
        return false;
    // Rounds the row up to a multiple of 4 bytes: 5 pixels take 15 bytes and become 16, while 800
    // pixels take exactly 2400.
    const size_t stride = (size_t(width) * 3 + 3) / 4 * 4;
    if (stride * size_t(height) > size) return false;

    for (int32_t row = 0; row < height; ++row) {
        // The copy has its top row first, so the source is read backwards: with 600 rows, output
        // row 0 comes from screen row 599.
        const uint16_t* source = screen.pixels.data() + size_t(height - 1 - row) * width;
        uint8_t* out = bits + size_t(row) * stride;
        for (int32_t x = 0; x < width; ++x) {
            const Rgb8 c = fromRgb565(source[x]);
            out[0] = c.b;
            out[1] = c.g;
            out[2] = c.r;
            out += 3;
        }
        // Zeroes the bytes left up to the stride, one for a 5-pixel row, so no old buffer contents
        // remain in them.
        for (size_t pad = size_t(width) * 3; pad < stride; ++pad) *out++ = 0;
    }
    return true;
}

}  // namespace sys
