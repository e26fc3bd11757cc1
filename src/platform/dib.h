// The screen as a device-independent picture, the form a capture writes: the header of the
// published bitmap format and the display's conversion of a screen copy into its pixel rows.
// Shared code (dib.cpp) defines it. Not part of platform.h: Windows' own headers spell the
// compression values as macros, so only the capture includes this.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/display.h"

namespace sys {

// Compression values of a bitmap header.
constexpr uint32_t BI_RGB = 0;
constexpr uint32_t BI_RLE8 = 1;
constexpr uint32_t BI_RLE4 = 2;

constexpr uint32_t InfoHeaderBytes = 40;  // BITMAPINFOHEADER
constexpr uint32_t CoreHeaderBytes = 12;  // BITMAPCOREHEADER
constexpr uint32_t FileHeaderBytes = 14;  // BITMAPFILEHEADER

// The fields of a BITMAPINFOHEADER; in a file or a packed image they are stored little-endian.
struct BitmapInfoHeader {
    uint32_t biSize = InfoHeaderBytes;
    int32_t biWidth = 0;
    int32_t biHeight = 0;
    uint16_t biPlanes = 1;
    uint16_t biBitCount = 0;
    uint32_t biCompression = BI_RGB;
    uint32_t biSizeImage = 0;
    int32_t biXPelsPerMeter = 0;
    int32_t biYPelsPerMeter = 0;
    uint32_t biClrUsed = 0;
    uint32_t biClrImportant = 0;
};
void storeInfoHeader(const BitmapInfoHeader& header, uint8_t* out);
BitmapInfoHeader loadInfoHeader(const uint8_t* bytes);

// The display's conversion of a screen copy to a device-independent picture: the pixel rows of
// the format `header` asks for, lowest screen row first, each padded to whole 32-bit words,
// written to `bits`, which holds `size` bytes. The display produces 24-bit uncompressed rows
// only: false for any other format, for a header of another size than the copy, and when the
// rows do not fit.
bool getDIBits(const ScreenCopy& screen, const BitmapInfoHeader& header, uint8_t* bits,
               size_t size);

}  // namespace sys
