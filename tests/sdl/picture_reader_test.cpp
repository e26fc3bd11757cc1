// The portable picture reader against SDL's reader and SDL's conversion to the screen's 16 bits:
// every variant of the format the header checks let through gives the same pixels, or is refused
// by both. A table of variants, a seeded sweep of arbitrary headers, and the whole default art.
#include <gtest/gtest.h>

#include <SDL.h>

#include <array>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "platform/image.h"
#include "support/bytes.h"
#include "support/default_art.h"

namespace {

using test::Bytes;
using test::put16;
using test::put32;

enum : uint32_t { Uncompressed = 0, RunLength8 = 1, RunLength4 = 2, BitFields = 3 };

// A BMP file described field by field. The pixels are values (indices or packed colours) packed
// into rows of the bit count, padded with bytes that are not zero; run-length pictures take
// their bytes as given.
struct Bmp {
    uint32_t headerSize = 40;
    int32_t width, height;  // a negative height stores the rows top first
    uint32_t bitCount;
    uint32_t compression = Uncompressed;
    std::array<uint32_t, 4> masks{};  // after a 40-byte header, or inside a longer one
    uint32_t colorsUsed = 0;
    uint32_t tableEntries = 0;
    std::function<uint32_t(int32_t x, int32_t y)> value;
    Bytes runs;
    int32_t gap = 0;  // bytes between the colour table and the pixels; negative overlaps them
    size_t cut = 0;   // bytes cut off the end

    Bmp(uint32_t bits, int32_t w, int32_t h) : width(w), height(h), bitCount(bits) {}
    Bmp& header(uint32_t size) { headerSize = size; return *this; }
    Bmp& topDown() { height = -height; return *this; }
    Bmp& bitFields(uint32_t r, uint32_t g, uint32_t b, uint32_t a = 0) {
        compression = BitFields;
        masks = {r, g, b, a};
        return *this;
    }
    Bmp& as(uint32_t kind) { compression = kind; return *this; }
    // A colour table of `entries` colours, `used` of them named in the header.
    Bmp& table(uint32_t entries, uint32_t used) {
        tableEntries = entries;
        colorsUsed = used;
        return *this;
    }
    Bmp& pixels(std::function<uint32_t(int32_t, int32_t)> f) { value = std::move(f); return *this; }
    Bmp& runLength(uint32_t kind, Bytes bytes) {
        compression = kind;
        runs = std::move(bytes);
        return *this;
    }
    Bmp& pixelsAt(int32_t bytesAfterTable) { gap = bytesAfterTable; return *this; }
    Bmp& cutOff(size_t bytes) { cut = bytes; return *this; }

    Bytes file() const {
        Bytes info;
        if (headerSize == 12) {
            put32(info, 12);
            put16(info, uint32_t(width));
            put16(info, uint32_t(height));
            put16(info, 1);
            put16(info, bitCount);
        } else {
            put32(info, headerSize);
            put32(info, uint32_t(width));
            put32(info, uint32_t(height));
            put16(info, 1);
            put16(info, bitCount);
            put32(info, compression);
            put32(info, 0);
            put32(info, 2835);
            put32(info, 2835);
            put32(info, colorsUsed);
            put32(info, 0);
            if (headerSize >= 52)
                for (int i = 0; i < 3; ++i) put32(info, masks[size_t(i)]);
            if (headerSize >= 56) put32(info, masks[3]);
            info.resize(headerSize, 0);
            if (headerSize == 40 && compression == BitFields)
                for (int i = 0; i < 3; ++i) put32(info, masks[size_t(i)]);
        }
        for (uint32_t i = 0; i < tableEntries; ++i) {
            // Every value of each channel over 256 entries, and the entry's own alpha byte.
            info.push_back(uint8_t(i * 37 + 11));
            info.push_back(uint8_t(255 - i));
            info.push_back(uint8_t(i));
            if (headerSize != 12) info.push_back(uint8_t(i * 3));
        }
        if (gap > 0) info.resize(info.size() + size_t(gap), 0x5A);
        const uint32_t pixelsAt = uint32_t(14 + int64_t(info.size()) + std::min(gap, 0));

        Bytes out;
        test::putTag(out, "BM");
        put32(out, 0);
        put32(out, 0);
        put32(out, pixelsAt);
        out.insert(out.end(), info.begin(), info.end());
        out.resize(pixelsAt);
        if (compression == RunLength8 || compression == RunLength4) {
            out.insert(out.end(), runs.begin(), runs.end());
        } else {
            const int32_t rows = height < 0 ? -height : height;
            const size_t rowBytes = (size_t(bitCount) * size_t(width) + 31) / 32 * 4;
            for (int32_t row = 0; row < rows; ++row) {
                const int32_t y = height < 0 ? row : rows - 1 - row;
                Bytes line(rowBytes, 0xA5);
                if (bitCount < 8) std::fill(line.begin(), line.end(), 0);
                for (int32_t x = 0; x < width; ++x) {
                    const uint32_t v = value ? value(x, y) : mixture(x, y);
                    if (bitCount < 8) {
                        const size_t bit = size_t(x) * bitCount;
                        const uint32_t field = v & ((1u << bitCount) - 1);
                        line[bit / 8] |= uint8_t(field << (8 - bitCount - bit % 8));
                    } else {
                        for (uint32_t i = 0; i < bitCount / 8; ++i)
                            line[size_t(x) * bitCount / 8 + i] = uint8_t(v >> (8 * i));
                    }
                }
                out.insert(out.end(), line.begin(), line.end());
            }
        }
        put32Into(out, 2, uint32_t(out.size()));
        out.resize(out.size() - std::min(cut, out.size()));
        return out;
    }

private:
    // A mixture of every bit of the pixel, or of the colour table's indices.
    uint32_t mixture(int32_t x, int32_t y) const {
        const uint32_t v = uint32_t(x) * 2654435761u ^ uint32_t(y) * 40503u;
        return bitCount > 8 || tableEntries == 0 ? v >> 7 : v % tableEntries;
    }
    static void put32Into(Bytes& out, size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i) out[at + size_t(i)] = uint8_t(v >> (8 * i));
    }
};

// What SDL's reader and its conversion to RGB565 make of the file; empty when SDL refuses it.
std::vector<uint16_t> sdlPixels(const Bytes& file, int32_t& width, int32_t& height) {
    SDL_Surface* decoded = SDL_LoadBMP_RW(SDL_RWFromConstMem(file.data(), int(file.size())), 1);
    if (!decoded) return {};
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGB565, 0);
    SDL_FreeSurface(decoded);
    if (!converted) return {};
    width = converted->w;
    height = converted->h;
    std::vector<uint16_t> pixels(size_t(width) * size_t(height));
    for (int32_t y = 0; y < height; ++y)
        std::memcpy(&pixels[size_t(y) * size_t(width)],
                    static_cast<const uint8_t*>(converted->pixels) + size_t(y) * converted->pitch,
                    size_t(width) * sizeof(uint16_t));
    SDL_FreeSurface(converted);
    return pixels;
}

// Both readers refuse the file, or both read the same pixels; true when they read it.
bool sameAsSdl(const Bytes& file) {
    int32_t width = 0, height = 0;
    const std::vector<uint16_t> expected = sdlPixels(file, width, height);
    const std::unique_ptr<sys::Bitmap> ours = sys::decodeImage(file);
    if (expected.empty()) {
        EXPECT_EQ(ours, nullptr) << "SDL refuses it: " << SDL_GetError();
        return false;
    }
    EXPECT_NE(ours, nullptr) << "SDL reads it";
    if (!ours) return true;
    EXPECT_EQ(ours->width, width);
    EXPECT_EQ(ours->height, height);
    if (ours->pixels == expected) return true;
    size_t i = 0;
    while (i < expected.size() && i < ours->pixels.size() && ours->pixels[i] == expected[i]) ++i;
    ADD_FAILURE() << "first different pixel (" << i % size_t(width) << ", " << i / size_t(width)
                  << "): ours " << std::hex << (i < ours->pixels.size() ? ours->pixels[i] : 0)
                  << ", SDL's " << (i < expected.size() ? expected[i] : 0);
    return true;
}

// Every index once in each row of a 256-wide picture.
uint32_t column(int32_t x, int32_t) { return uint32_t(x); }

// Every 16-bit value once, on a 256 x 256 picture.
uint32_t every16(int32_t x, int32_t y) { return uint32_t(y) << 8 | uint32_t(x); }

// Each 8-bit value of each byte of the pixel, on a 256 x 4 picture: row y sweeps byte y.
uint32_t everyByte(int32_t x, int32_t y) {
    return uint32_t(x) << (8 * y) | (uint32_t(x) * 0x9E3779B9u & ~(0xFFu << (8 * y)));
}

// Each value of each 10-bit channel, and of the 2 bits of alpha, on a 1024 x 3 picture.
uint32_t every10(int32_t x, int32_t y) {
    return uint32_t(x) << (10 * y) | (uint32_t(x) * 0x9E3779B9u & ~(0x3FFu << (10 * y)));
}

enum Outcome { Read, Refused };

struct Case {
    const char* what;
    Bmp bmp;
    Outcome outcome;
};

TEST(PictureReader, EveryVariantGivesSdlsPixelsOrIsRefusedLikeSdl) {
    const Case cases[] = {
        // Colour tables, 1, 4 and 8 bits; an index past the table refuses the picture.
        {"1 bit, 2 colours, odd width", Bmp(1, 13, 5).table(2, 2), Read},
        {"1 bit, 2 colours, 33 wide, top-down", Bmp(1, 33, 4).table(2, 2).topDown(), Read},
        {"1 bit, count 0 reads 256 entries into the pixels", Bmp(1, 9, 3).table(2, 0), Read},
        {"1 bit, 1 colour, index 1 used",
         Bmp(1, 9, 3).table(1, 1).pixels([](int32_t x, int32_t) { return x == 8 ? 1u : 0u; }),
         Refused},
        {"1 bit, 1 colour, only index 0 used", Bmp(1, 9, 3).table(1, 1), Read},
        {"4 bits, 16 colours, odd width", Bmp(4, 7, 5).table(16, 16), Read},
        {"4 bits, 16 colours, top-down", Bmp(4, 9, 4).table(16, 0).topDown(), Read},
        {"4 bits, 5 colours", Bmp(4, 11, 3).table(5, 5), Read},
        {"4 bits, 5 colours, index 5 used",
         Bmp(4, 11, 3).table(5, 5).pixels([](int32_t x, int32_t) { return x == 10 ? 5u : 1u; }),
         Refused},
        {"8 bits, every index of 256 colours", Bmp(8, 256, 2).table(256, 0).pixels(column),
         Read},
        {"8 bits, every index, top-down", Bmp(8, 256, 2).table(256, 256).pixels(column).topDown(),
         Read},
        {"8 bits, 3 colours, odd width", Bmp(8, 5, 3).table(3, 3), Read},
        {"8 bits, 3 colours, index 3 used",
         Bmp(8, 5, 3).table(3, 3).pixels([](int32_t x, int32_t y) { return uint32_t(x + y); }),
         Refused},
        {"8 bits, a count over 256", Bmp(8, 6, 2).table(256, 300), Read},
        {"8 bits, the table runs past the end of the file",
         Bmp(8, 4, 1).table(0, 0).pixels([](int32_t x, int32_t) { return 250u + uint32_t(x); }),
         Read},
        {"8 bits, the pixels overlap the table", Bmp(8, 6, 2).table(40, 40).pixelsAt(-80), Read},
        {"8 bits, a gap before the pixels", Bmp(8, 6, 2).table(4, 4).pixelsAt(31), Read},
        {"8 bits, 124-byte header", Bmp(8, 7, 3).header(124).table(20, 20), Read},
        {"8 bits, 64-byte header", Bmp(8, 7, 3).header(64).table(20, 20), Read},
        // The old 12-byte header: 3-byte colours, no compression, sizes 16 bits.
        {"core header, 1 bit", Bmp(1, 19, 3).header(12).table(2, 0), Read},
        {"core header, 4 bits", Bmp(4, 5, 3).header(12).table(16, 0), Read},
        {"core header, 8 bits", Bmp(8, 256, 2).header(12).table(256, 0).pixels(column), Read},
        {"core header, 16 bits", Bmp(16, 256, 256).header(12).pixels(every16), Read},
        {"core header, 24 bits", Bmp(24, 7, 5).header(12), Read},
        {"core header, 32 bits", Bmp(32, 7, 5).header(12), Read},
        // 16 bits: 5-5-5 uncompressed, whatever masks a longer header holds; bit fields of
        // any layout SDL knows, and 5-6-5 when the red mask is 0 or the header has no masks.
        {"16 bits, 5-5-5, every value", Bmp(16, 256, 256).pixels(every16), Read},
        {"16 bits, 5-5-5, every value, top-down", Bmp(16, 256, 256).pixels(every16).topDown(),
         Read},
        {"16 bits, odd width", Bmp(16, 7, 3), Read},
        {"16 bits, uncompressed with 5-6-5 masks in the header",
         Bmp(16, 256, 256).header(56).bitFields(0xF800, 0x07E0, 0x001F).as(Uncompressed)
             .pixels(every16),
         Read},
        {"16 bits, bit fields 5-6-5, every value",
         Bmp(16, 256, 256).bitFields(0xF800, 0x07E0, 0x001F).pixels(every16), Read},
        {"16 bits, bit fields 5-5-5, every value",
         Bmp(16, 256, 256).bitFields(0x7C00, 0x03E0, 0x001F).pixels(every16), Read},
        {"16 bits, bit fields 5-6-5 blue first, every value",
         Bmp(16, 256, 256).header(52).bitFields(0x001F, 0x07E0, 0xF800).pixels(every16), Read},
        {"16 bits, bit fields 1-5-5-5, every value",
         Bmp(16, 256, 256).header(56).bitFields(0x7C00, 0x03E0, 0x001F, 0x8000)
             .pixels(every16),
         Read},
        {"16 bits, bit fields 5-5-5-1, every value",
         Bmp(16, 256, 256).header(108).bitFields(0xF800, 0x07C0, 0x003E, 0x0001)
             .pixels(every16),
         Read},
        {"16 bits, bit fields 4-4-4-4, every value",
         Bmp(16, 256, 256).header(124).bitFields(0x0F00, 0x00F0, 0x000F, 0xF000)
             .pixels(every16),
         Read},
        {"16 bits, bit fields 4-4-4-4 blue first, every value",
         Bmp(16, 256, 256).header(56).bitFields(0x000F, 0x00F0, 0x0F00, 0xF000)
             .pixels(every16),
         Read},
        {"16 bits, bit fields 4-4-4 without alpha",
         Bmp(16, 4, 4).header(56).bitFields(0x0F00, 0x00F0, 0x000F), Refused},
        {"16 bits, bit fields 6-5-5", Bmp(16, 4, 4).bitFields(0xFC00, 0x03E0, 0x001F), Refused},
        {"16 bits, bit fields with no red mask",
         Bmp(16, 256, 256).bitFields(0, 0x03E0, 0x001F).pixels(every16), Read},
        {"16 bits, bit fields in the 64-byte header, which has no masks",
         Bmp(16, 256, 256).header(64).bitFields(0x7C00, 0x03E0, 0x001F).pixels(every16), Read},
        // 24 bits: blue, green, red unless bit fields name red the low byte; only the red mask
        // counts.
        {"24 bits, 1 wide", Bmp(24, 1, 3), Read},
        {"24 bits, 3 wide, top-down", Bmp(24, 3, 7).topDown(), Read},
        {"24 bits, every value of each byte", Bmp(24, 256, 3).pixels(everyByte), Read},
        {"24 bits, 802 wide", Bmp(24, 802, 9), Read},
        {"24 bits, bit fields red first", Bmp(24, 256, 3).bitFields(0xFF, 0xFF00, 0xFF0000)
                                              .pixels(everyByte),
         Read},
        {"24 bits, bit fields blue first with odd green and blue masks",
         Bmp(24, 256, 3).bitFields(0xFF0000, 0x1234, 0x5), Read},
        {"24 bits, bit fields red in the middle", Bmp(24, 4, 3).bitFields(0xFF00, 0xFF, 0xFF0000),
         Refused},
        // 32 bits: alpha plays no part, whether there is an alpha mask or not.
        {"32 bits, every value of each byte", Bmp(32, 256, 4).pixels(everyByte), Read},
        {"32 bits, no alpha anywhere", Bmp(32, 7, 3).pixels([](int32_t x, int32_t y) {
             return uint32_t(x * 0x351A7 + y * 0x10F) & 0xFFFFFF;
         }),
         Read},
        {"32 bits, odd width, top-down", Bmp(32, 5, 3).topDown(), Read},
        {"32 bits, bit fields without an alpha mask",
         Bmp(32, 256, 4).bitFields(0xFF0000, 0xFF00, 0xFF).pixels(everyByte), Read},
        {"32 bits, bit fields with an alpha mask",
         Bmp(32, 256, 4).header(56).bitFields(0xFF0000, 0xFF00, 0xFF, 0xFF000000)
             .pixels(everyByte),
         Read},
        {"32 bits, bit fields red first",
         Bmp(32, 256, 4).header(108).bitFields(0xFF, 0xFF00, 0xFF0000, 0xFF000000)
             .pixels(everyByte),
         Read},
        {"32 bits, bit fields alpha last",
         Bmp(32, 256, 4).header(124).bitFields(0xFF000000, 0xFF0000, 0xFF00, 0xFF)
             .pixels(everyByte),
         Read},
        {"32 bits, bit fields blue first, alpha last",
         Bmp(32, 256, 4).header(56).bitFields(0xFF00, 0xFF0000, 0xFF000000, 0xFF)
             .pixels(everyByte),
         Read},
        {"32 bits, bit fields blue first without alpha",
         Bmp(32, 256, 4).header(52).bitFields(0xFF00, 0xFF0000, 0xFF000000).pixels(everyByte),
         Read},
        {"32 bits, bit fields 2-10-10-10, every value",
         Bmp(32, 1024, 4).header(56).bitFields(0x3FF00000, 0xFFC00, 0x3FF, 0xC0000000)
             .pixels(every10),
         Read},
        {"32 bits, bit fields 10-10-10 without alpha",
         Bmp(32, 4, 4).header(56).bitFields(0x3FF00000, 0xFFC00, 0x3FF), Refused},
        {"32 bits, bit fields with no red mask",
         Bmp(32, 256, 4).bitFields(0, 0xFF, 0xFF00).pixels(everyByte), Read},
        {"32 bits, bit fields in the 64-byte header",
         Bmp(32, 256, 4).header(64).bitFields(0xFF, 0xFF00, 0xFF0000).pixels(everyByte), Read},
        // Bit fields of 8 bits and fewer: a red mask of 0 keeps the colour table (which still
        // starts where a 40-byte header ends, on the masks), 3-3-2 masks read packed colours,
        // and a 1- or 4-bit picture with no colour count then has no index in range.
        {"8 bits, bit fields 3-3-2, every value",
         Bmp(8, 256, 1).header(56).bitFields(0xE0, 0x1C, 0x03).pixels(column), Read},
        {"8 bits, bit fields with no red mask keep the colour table",
         Bmp(8, 256, 2).bitFields(0, 0x1C, 0x03).table(256, 0).pixels(column), Read},
        {"8 bits, bit fields of another layout", Bmp(8, 4, 2).bitFields(0xC0, 0x38, 0x07),
         Refused},
        {"4 bits, bit fields 3-3-2, 16 colours counted",
         Bmp(4, 9, 3).header(56).bitFields(0xE0, 0x1C, 0x03).table(0, 16), Read},
        {"1 bit, bit fields 3-3-2, no colour count",
         Bmp(1, 9, 3).header(56).bitFields(0xE0, 0x1C, 0x03), Refused},
        // Run-length pixels: drawn from the bottom row up whatever the header says, runs past
        // a row's end go on into the next row in memory, moves out of the picture draw
        // nothing, indices past the colour table are black, and a file that ends before the
        // end-of-picture mark is refused.
        {"run-length 8 bits",
         Bmp(8, 6, 4).table(4, 4).runLength(RunLength8, {3, 1, 0, 3, 2, 3, 1, 0, 0, 0,  //
                                                          6, 2, 0, 0,                    //
                                                          0, 2, 2, 1, 2, 3,              //
                                                          0, 4, 1, 2, 3, 0, 0, 1}),
         Read},
        {"run-length 8 bits, top-down in the header",
         Bmp(8, 6, 4).table(4, 4).topDown().runLength(RunLength8, {3, 1, 0, 0, 6, 2, 0, 1}),
         Read},
        {"run-length 8 bits, a run past the row's end",
         Bmp(8, 5, 3).table(4, 4).runLength(RunLength8, {0, 0, 12, 2, 0, 1}), Read},
        {"run-length 8 bits, a move out of the picture",
         Bmp(8, 5, 3).table(4, 4).runLength(RunLength8, {2, 3, 0, 2, 1, 1, 2, 1,  //
                                                          0, 2, 200, 0, 4, 3,    //
                                                          0, 2, 0, 9, 2, 1, 0, 1}),
         Read},
        {"run-length 8 bits, indices past the colour table",
         Bmp(8, 5, 3).table(4, 4).runLength(RunLength8, {5, 9, 0, 0, 0, 3, 7, 250, 8, 0, 0, 1}),
         Read},
        {"run-length 8 bits, no end-of-picture mark",
         Bmp(8, 5, 3).table(4, 4).runLength(RunLength8, {5, 1, 0, 0, 5, 2}), Refused},
        {"run-length 8 bits, cut in a row of indices",
         Bmp(8, 5, 3).table(4, 4).runLength(RunLength8, {0, 5, 1, 2, 3}), Refused},
        {"run-length 4 bits",
         Bmp(4, 7, 4).table(16, 16).runLength(RunLength4, {7, 0x12, 0, 0,                 //
                                                           0, 5, 0x34, 0x56, 0x70, 0, 0, 0,  //
                                                           0, 3, 0x9A, 0xB0, 3, 0xCD,        //
                                                           0, 2, 1, 1, 2, 0xEF, 0, 1}),
         Read},
        {"run-length 4 bits, an odd run past the row's end",
         Bmp(4, 3, 3).table(16, 16).runLength(RunLength4, {0, 0, 9, 0x5A, 0, 1}), Read},
        {"run-length 4 bits, no end-of-picture mark",
         Bmp(4, 3, 3).table(16, 16).runLength(RunLength4, {2, 0x11, 0, 0}), Refused},
        {"run-length 8 bits on a 1-bit picture",
         Bmp(1, 6, 2).table(2, 2).runLength(RunLength8, {4, 1, 0, 0, 3, 0, 0, 1}), Read},
        {"run-length 8 bits on a 16-bit picture",
         Bmp(16, 4, 2).runLength(RunLength8, {5, 0x1F, 0, 0, 0, 3, 0xE0, 0x07, 0xF8, 0, 0, 1}),
         Read},
        {"run-length 8 bits on a 24-bit picture",
         Bmp(24, 4, 2).runLength(RunLength8, {7, 0xFF, 0, 0, 0, 3, 1, 2, 3, 0, 0, 1}), Read},
        {"run-length 4 bits on a 32-bit picture",
         Bmp(32, 3, 2).runLength(RunLength4, {9, 0xF7, 0, 0, 5, 0x3C, 0, 1}), Read},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Bytes file = c.bmp.file();
        sys::BitmapLayout layout;
        ASSERT_TRUE(sys::plausibleBitmap(file, layout));
        EXPECT_EQ(sameAsSdl(file), c.outcome == Read);
    }
}

// Arbitrary headers, masks, colour counts, offsets and pixels, small enough to be many: every
// one the header checks let through decodes as SDL decodes it.
TEST(PictureReader, ArbitraryPicturesGiveSdlsPixels) {
    std::mt19937 random(20240611);
    auto below = [&](uint32_t n) { return uint32_t(random() % n); };
    const uint32_t headers[] = {12, 40, 40, 44, 52, 56, 64, 108, 124};
    const uint32_t bitCounts[] = {1, 4, 8, 16, 24, 32};
    const std::array<uint32_t, 4> masks[] = {
        {0, 0, 0, 0},          {0x7C00, 0x3E0, 0x1F, 0},     {0xF800, 0x7E0, 0x1F, 0},
        {0xF00, 0xF0, 0xF, 0}, {0xF00, 0xF0, 0xF, 0xF000},   {0xFF0000, 0xFF00, 0xFF, 0},
        {0xFF, 0xFF00, 0xFF0000, 0xFF000000},                {0xE0, 0x1C, 0x3, 0},
        {0, 0x7E0, 0x1F, 0},   {0x3FF00000, 0xFFC00, 0x3FF, 0xC0000000}};
    int plausible = 0, read = 0;
    for (int i = 0; i < 6000 && !HasFailure(); ++i) {
        Bmp bmp(bitCounts[below(6)], int32_t(1 + below(below(4) ? 20 : 300)),
                int32_t(1 + below(12)));
        bmp.header(headers[below(9)]);
        if (bmp.headerSize != 12 && below(2)) bmp.topDown();
        if (bmp.headerSize != 12) {
            bmp.compression = below(4);
            bmp.masks = masks[below(10)];
            if (below(10) == 0)
                bmp.masks = {uint32_t(random()), uint32_t(random()), uint32_t(random()),
                             uint32_t(random())};
            const uint32_t counts[] = {0, 1, 2, 5, 16, 255, 256, 257, uint32_t(random())};
            bmp.colorsUsed = counts[below(9)];
        }
        bmp.tableEntries = bmp.bitCount <= 8 ? below(below(3) ? 17 : 300) : below(3);
        bmp.pixels([&](int32_t, int32_t) {
            return below(2) ? uint32_t(random()) : below(bmp.tableEntries + 1);
        });
        // Run-length pixels, read only when the compression says so: runs, rows of indices (one
        // byte too many for the longer rows), ends of rows, moves, and stray bytes.
        for (uint32_t ops = below(30); ops > 0; --ops) {
            const uint8_t n = uint8_t(1 + below(below(5) ? 10 : 250));
            switch (below(5)) {
                case 0: bmp.runs.insert(bmp.runs.end(), {n, uint8_t(random())}); break;
                case 1:
                    bmp.runs.insert(bmp.runs.end(), {0, uint8_t(n + 2)});
                    for (uint32_t b = 0; b < n + 3u; ++b) bmp.runs.push_back(uint8_t(random()));
                    break;
                case 2: bmp.runs.insert(bmp.runs.end(), {0, 0}); break;
                case 3:
                    bmp.runs.insert(bmp.runs.end(), {0, 2, uint8_t(below(9)), uint8_t(below(3))});
                    break;
                default: bmp.runs.push_back(uint8_t(below(3))); break;
            }
        }
        if (below(4)) bmp.runs.insert(bmp.runs.end(), {0, 1});
        if (below(8) == 0) bmp.pixelsAt(int32_t(below(200)) - 20);
        if (below(8) == 0) bmp.cutOff(below(20));
        const Bytes file = bmp.file();
        sys::BitmapLayout layout;
        if (!sys::plausibleBitmap(file, layout)) continue;
        ++plausible;
        SCOPED_TRACE(testing::Message() << "picture " << i << ": " << bmp.bitCount << " bits, "
                                        << bmp.headerSize << "-byte header, compression "
                                        << bmp.compression);
        if (sameAsSdl(file)) ++read;
    }
    // Enough of both kinds that the sweep says something.
    EXPECT_GT(plausible, 4000);
    EXPECT_GT(read, 2000);
    EXPECT_GT(plausible - read, 1000);
}

TEST(PictureReader, TheDefaultArtGivesSdlsPixels) {
    const test::DefaultArt& art = test::defaultArt();
    ASSERT_TRUE(art.written) << art.dir;
    int pictures = 0;
    for (const auto& item : std::filesystem::recursive_directory_iterator(art.dir + "/Tex")) {
        if (item.path().extension() != ".Tex") continue;
        SCOPED_TRACE(item.path().string());
        std::ifstream in(item.path(), std::ios::binary);
        const Bytes file{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        EXPECT_TRUE(sameAsSdl(file));
        ++pictures;
    }
    EXPECT_EQ(pictures, 61);
}

}  // namespace
