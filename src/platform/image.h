// Pictures decoded from the bytes of a BMP file, shared by both back ends. Game code uses
// sys::loadImage instead.
#pragma once

#include "platform/platform.h"

namespace sys {

// Null for anything that is not a plausible, complete bitmap.
std::unique_ptr<Bitmap> decodeImage(const std::vector<uint8_t>& file);

}  // namespace sys
