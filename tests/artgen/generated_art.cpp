/*
 * Loads every picture listed in textureFiles on the first picture() call and serves it from memory
 * afterwards; the colour measures are pure functions of their arguments.
 */
#include "artgen/generated_art.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "display/texture_table.h"
#include "support/default_art.h"

namespace art_test {

namespace {

struct GeneratedArt {
    std::unique_ptr<sys::Bitmap> pictures[TextureCount];

    GeneratedArt() {
        for (const TextureFile& file : textureFiles) {
            std::string path = test::defaultArt().dir + "/" + file.path;
            // The table's paths separate folders with backslashes, which POSIX file calls take as
            // part of a name.
            std::replace(path.begin(), path.end(), '\\', '/');
            pictures[file.id] = sys::loadImage(path.c_str());
        }
    }
};

// Built on first use rather than at static initialisation; pointers from picture() stay valid
// until exit.
GeneratedArt& generated() {
    static GeneratedArt art;
    return art;
}

// Undoes the sRGB curve: 16 of 31 is 0.516, which gives about 0.23.
double linear(uint32_t channel, uint32_t top) {
    const double v = double(channel) / double(top);
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}

}  // namespace

const std::string& artDir() { return test::defaultArt().dir; }
bool artWritten() { return test::defaultArt().written; }
const sys::Bitmap* picture(int32_t textureId) { return generated().pictures[textureId].get(); }

double luminance(uint16_t pixel) {
    return 0.2126 * linear((pixel >> 11) & 31, 31) + 0.7152 * linear((pixel >> 5) & 63, 63) +
           0.0722 * linear(pixel & 31, 31);
}

// Either order of arguments works; white on black is 1.05 / 0.05 = 21.
double contrast(double a, double b) {
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

}  // namespace art_test
