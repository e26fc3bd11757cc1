// The F9 screen capture: the visible screen copied, packed as a device-independent image
// (header, colour table, pixel rows in one block) and written as a numbered BMP file.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "platform/dib.h"
#include "platform/display.h"

// The 16 colours of the display's system palette.
struct CapturePalette {
    std::array<sys::ColorRef, 16> entries{};
};

// A packed image: one block holding the header, the colour table and the pixel rows. An image
// without a block stands for "no image".
struct PackedImage {
    std::unique_ptr<uint8_t[]> bytes;
    size_t size = 0;
    explicit operator bool() const { return bytes != nullptr; }
};

// The palette of the capture in progress; null between captures.
extern std::unique_ptr<CapturePalette> systemPalette;

// A copy of the screen; null when the screen cannot be read.
std::unique_ptr<sys::ScreenCopy> grabDisplay();
// The system palette, kept in `systemPalette`; null when it cannot be read.
const CapturePalette* buildCapturePalette();
// The bitmap packed in the asked format; no image for a refused format or a failed conversion.
PackedImage convertToPackedImage(const sys::ScreenCopy* bitmap, uint16_t bitCount,
                                 uint32_t compression, const CapturePalette* palette);
// A block sized for the header, its colour table and its pixel rows, the header at its start.
PackedImage allocPackedImage(sys::BitmapInfoHeader header);
// Colour table of a header stored as bytes, a 12-byte core header or a 40-byte info header:
// its entries, and its size in bytes (wider than 16 bits: 65,535 quads do not fit in them).
uint16_t colorTableEntries(const uint8_t* header);
uint32_t colorTableBytes(const uint8_t* header);
// Writes the image as a BMP file: 0 written, 20 no image, 4 the file cannot be created or not
// all of it was written, 3 the image is not a whole packed image (the file is left empty).
uint16_t writeBmpFile(PackedImage& image, const char* fileName);
