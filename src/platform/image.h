// Pictures decoded from the bytes of a BMP file. The header checks are shared by every back end,
// so the same files are refused everywhere; the decoding itself is the platform's own reader.
// Game code uses sys::loadImage instead.
#pragma once

#include "platform/platform.h"

namespace sys {

// True for a complete bitmap of a size some picture of the game could have: checked before any
// pixel memory is allocated.
bool plausibleBitmap(const std::vector<uint8_t>& file);

// Null for anything that is not a plausible, complete bitmap.
std::unique_ptr<Bitmap> decodeImage(const std::vector<uint8_t>& file);

// The platform's own reader, for a file that passed plausibleBitmap; converts to RGB565.
std::unique_ptr<Bitmap> decodeCheckedBitmap(const std::vector<uint8_t>& file);

}  // namespace sys
