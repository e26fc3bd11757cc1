/*
 * Produces bitmap and wave files whose content follows from simple arithmetic, so that tests can
 * predict it. writeBmp asks a callback with testArtColor's signature for each pixel, writeWave
 * computes a 16-bit mono sine, and both build the complete file in memory before writeBytes stores
 * it, failing the test if the file can't be opened.
 */
#include "support/harness.h"

#include <cmath>
#include <cstdio>

#include "support/bytes.h"

namespace test {

namespace {

void writeBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr) << path;
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}

}  // namespace

void writeBmp(const std::string& path, int32_t width, int32_t height,
              uint32_t (*colorAt)(int32_t, int32_t, int32_t), int32_t id) {
    // Bitmap rows are padded to a multiple of four bytes: 5 pixels take 15 bytes, stored as 16.
    const uint32_t rowBytes = (uint32_t(width) * 3 + 3) & ~3u;
    std::vector<uint8_t> out;
    out.push_back('B');
    out.push_back('M');
    put32(out, 54 + rowBytes * height);
    put32(out, 0);
    put32(out, 54);
    put32(out, 40);
    put32(out, uint32_t(width));
    put32(out, uint32_t(height));
    put16(out, 1);
    put16(out, 24);
    for (int i = 0; i < 6; ++i) put32(out, 0);
    // A positive height means the bottom row is stored first.
    for (int32_t y = height - 1; y >= 0; --y) {
        for (int32_t x = 0; x < width; ++x) {
            const uint32_t c = colorAt(id, x, y);
            out.push_back(uint8_t(c));
            out.push_back(uint8_t(c >> 8));
            out.push_back(uint8_t(c >> 16));
        }
        for (uint32_t pad = uint32_t(width) * 3; pad < rowBytes; ++pad) out.push_back(0);
    }
    writeBytes(path, out);
}

void writeWave(const std::string& path, int32_t frequency, int32_t samples) {
    Bytes sound;
    for (int32_t i = 0; i < samples; ++i)
        put16(sound, uint16_t(int16_t(8000 * std::sin(i * 0.1))));
    writeBytes(path,
               riffFile({{"fmt ", formatBody(pcm, 1, uint32_t(frequency), 16)}, {"data", sound}}));
}

bool testArtTransparent(int32_t x, int32_t y) { return (x + y) % 7 == 0; }

uint32_t testArtColor(int32_t id, int32_t x, int32_t y) {
    if (testArtTransparent(x, y)) return 0x00FF00;
    const uint32_t r = 0x40 + uint32_t(id) * 3;
    // The mask keeps green at 0xBF or less, so no opaque pixel can equal the transparent 0x00FF00.
    const uint32_t g = uint32_t(x * 5 + y) & 0xBF;
    const uint32_t b = uint32_t(y * 3 + x) & 0xFF;
    return r << 16 | g << 8 | b;
}

}  // namespace test
