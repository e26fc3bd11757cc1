// The default art as the real generator wrote it at build time, and a few
// measures of its pixels.
#pragma once

#include <cstdint>
#include <string>

#include "platform/platform.h"

namespace art_test {

// The folder holding Tex/ and Audio/ as gallery-art wrote them; whether it finished.
const std::string& artDir();
bool artWritten();

// A picture of the art as the game decodes it (RGB565), or null when it could not be read.
const sys::Bitmap* picture(int32_t textureId);

constexpr uint16_t keyValue = sys::toRgb565(0, 255, 0);

// Relative luminance of an RGB565 pixel, 0 (black) .. 1 (white), and the contrast ratio of two
// luminances, 1 .. 21.
double luminance(uint16_t pixel);
double contrast(double a, double b);

}  // namespace art_test
