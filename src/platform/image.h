// Pictures decoded from the bytes of a BMP file. The header checks are shared by every back end,
// so the same files are refused everywhere; the decoding itself is the system's own reader where
// it has one, else the portable reader. Game code uses sys::loadImage instead.
#pragma once

#include "platform/display.h"

namespace sys {

// What the header checks found: the picture's size (rows in either order) and where its
// pixels start in the file.
struct BitmapLayout {
    int32_t width = 0;
    int32_t height = 0;
    uint32_t pixelsOffset = 0;
};

// True for a complete bitmap of a size some picture of the game could have, with its layout:
// checked before any pixel memory is allocated.
bool plausibleBitmap(const std::vector<uint8_t>& file, BitmapLayout& layout);

// Null for anything that is not a plausible, complete bitmap.
std::unique_ptr<Bitmap> decodeImage(const std::vector<uint8_t>& file);

// The system's reader, for a file that passed plausibleBitmap; converts to RGB565.
std::unique_ptr<Bitmap> decodeCheckedBitmap(const std::vector<uint8_t>& file,
                                            const BitmapLayout& layout);

// A picture file read and decoded now; and the one the read-ahead (read_ahead.h) holds of `path`:
// true with what reading it gave (null when it could not be read), false when it holds none.
std::unique_ptr<Bitmap> readPicture(const char* path);
bool takePictureReadAhead(const char* path, std::unique_ptr<Bitmap>& picture);

// The portable reader (bmp.cpp), for a file that passed plausibleBitmap: the pixels SDL's reader
// and its conversion to RGB565 make of every variant, and null for those SDL refuses.
std::unique_ptr<Bitmap> decodePortableBitmap(const std::vector<uint8_t>& file,
                                             const BitmapLayout& layout);

}  // namespace sys
