// The portable BMP reader, for a system without a reader of its own. It reads every variant the
// header checks let through and converts it to RGB565 exactly as SDL's reader and SDL's
// conversion do, refusing what SDL refuses, so a picture looks the same whichever of the two a
// back end decodes with.
#include <algorithm>
#include <array>
#include <new>

#include "platform/bytes.h"
#include "platform/file_limits.h"
#include "platform/image.h"

namespace sys {

namespace {

enum Compression : uint32_t { Uncompressed = 0, RunLength8 = 1, RunLength4 = 2, BitFields = 3 };

// A byte of the file, or `missing` past its end: a colour table or masks that run past the end
// of a short file keep what they had.
uint8_t byteAt(const std::vector<uint8_t>& file, size_t at, uint8_t missing) {
    return at < file.size() ? file[at] : missing;
}

uint32_t field32(const std::vector<uint8_t>& file, size_t at) {
    uint32_t value = 0;
    for (size_t i = 0; i < 4; ++i) value |= uint32_t(byteAt(file, at + i, 0)) << (8 * i);
    return value;
}

// How the pixels of a picture lie once read: a byte of one index into the colour table, or
// red, green and blue packed in 1 to 4 little-endian bytes.
struct Packing {
    uint32_t bytes;
    uint32_t red, green, blue, alpha;
    bool indexed() const { return bytes == 1 && red == 0; }
};

constexpr Packing indexed8{1, 0, 0, 0, 0};
constexpr Packing rgb555{2, 0x7C00, 0x03E0, 0x001F, 0};
constexpr Packing rgb565{2, 0xF800, 0x07E0, 0x001F, 0};
constexpr Packing bgr24{3, 0xFF0000, 0x00FF00, 0x0000FF, 0};
constexpr Packing rgb24{3, 0x0000FF, 0x00FF00, 0xFF0000, 0};
constexpr Packing xrgb32{4, 0x00FF0000, 0x0000FF00, 0x000000FF, 0};
constexpr Packing argb32{4, 0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000};

// Every layout SDL makes a surface of for masks of these four values; others are refused.
constexpr Packing knownPackings[] = {
    {1, 0xE0, 0x1C, 0x03, 0},  // 3-3-2
    rgb555,
    {2, 0x001F, 0x03E0, 0x7C00, 0},  // 5-5-5, blue high
    {2, 0x7C00, 0x03E0, 0x001F, 0x8000},  // 1-5-5-5
    {2, 0x001F, 0x03E0, 0x7C00, 0x8000},  // 1-5-5-5, blue high
    {2, 0xF800, 0x07C0, 0x003E, 0x0001},  // 5-5-5-1
    {2, 0x003E, 0x07C0, 0xF800, 0x0001},  // 5-5-5-1, blue high
    {2, 0x0F00, 0x00F0, 0x000F, 0xF000},  // 4-4-4-4
    {2, 0x000F, 0x00F0, 0x0F00, 0xF000},  // 4-4-4-4, blue high
    {2, 0xF000, 0x0F00, 0x00F0, 0x000F},  // 4-4-4-4, alpha low
    {2, 0x00F0, 0x0F00, 0xF000, 0x000F},  // 4-4-4-4, blue high, alpha low
    rgb565,
    {2, 0x001F, 0x07E0, 0xF800, 0},  // 5-6-5, blue high
    xrgb32,
    {4, 0x000000FF, 0x0000FF00, 0x00FF0000, 0},  // blue high
    {4, 0xFF000000, 0x00FF0000, 0x0000FF00, 0},  // red in the top byte
    {4, 0x0000FF00, 0x00FF0000, 0xFF000000, 0},  // blue in the top byte
    argb32,
    {4, 0x000000FF, 0x0000FF00, 0x00FF0000, 0xFF000000},  // blue high
    {4, 0xFF000000, 0x00FF0000, 0x0000FF00, 0x000000FF},  // alpha low
    {4, 0x0000FF00, 0x00FF0000, 0xFF000000, 0x000000FF},  // blue high, alpha low
    {4, 0x3FF00000, 0x000FFC00, 0x000003FF, 0xC0000000},  // 2-10-10-10
};

// The header as the reader takes it.
struct Header {
    uint32_t size = 0;
    bool topDown = false;
    uint32_t bitCount = 0;
    uint32_t compression = Uncompressed;
    uint32_t colorsUsed = 0;
    uint32_t masks[4] = {};  // red, green, blue, alpha

    // 1 and 4 bits are read as a byte of one index each.
    uint32_t pixelBytes() const { return bitCount < 8 ? 1 : bitCount / 8; }
};

Header readHeader(const std::vector<uint8_t>& file) {
    Header h;
    h.size = le32(&file[14]);
    if (h.size == 12) {
        h.bitCount = le16(&file[24]);
    } else {
        h.topDown = int32_t(le32(&file[22])) < 0;
        h.bitCount = le16(&file[28]);
        h.compression = le32(&file[30]);
        h.colorsUsed = le32(&file[46]);
    }
    // Only uncompressed pixels have default masks: 5-5-5 for 16 bits, alpha in the top byte for
    // 32. Bit fields have masks after a 40-byte header, or in a longer one at the same place,
    // but none in the 64-byte header of OS/2; run-length pixels have none.
    if (h.compression == Uncompressed) {
        const Packing defaults[] = {indexed8, rgb555, bgr24, argb32};
        const Packing& p = defaults[h.pixelBytes() - 1];
        h.masks[0] = p.red;
        h.masks[1] = p.green;
        h.masks[2] = p.blue;
        h.masks[3] = p.alpha;
    } else if (h.compression == BitFields && h.size != 64) {
        for (int i = 0; i < 3; ++i) h.masks[i] = field32(file, 14 + 40 + 4 * size_t(i));
        if (h.size >= 56) h.masks[3] = le32(&file[14 + 52]);
    }
    return h;
}

// The layout of pixels of `bytes` with these masks: no red mask means the default layout, and
// of three bytes only the red mask counts. False for masks no layout has.
bool packingFor(uint32_t bytes, const uint32_t masks[4], Packing& out) {
    if (masks[0] == 0) {
        const Packing defaults[] = {indexed8, rgb565, bgr24, xrgb32};
        out = defaults[bytes - 1];
        return true;
    }
    if (bytes == 3) {
        if (masks[0] != bgr24.red && masks[0] != rgb24.red) return false;
        out = masks[0] == bgr24.red ? bgr24 : rgb24;
        return true;
    }
    for (const Packing& p : knownPackings) {
        if (p.bytes == bytes && p.red == masks[0] && p.green == masks[1] && p.blue == masks[2] &&
            p.alpha == masks[3]) {
            out = p;
            return true;
        }
    }
    return false;
}

// What each pixel value becomes: through the colour table, or through one table per channel
// that holds that channel's part of the 16-bit value.
struct Conversion {
    Packing packing{};
    uint32_t colorCount = 0;
    std::array<uint16_t, 256> colors{};  // indices past the colour table are black
    struct Channel {
        uint32_t shift = 0;
        uint32_t mask = 0;
        std::array<uint16_t, 1024> part{};
    } channels[3];

    uint16_t convert(uint32_t value) const {
        if (packing.indexed()) return colors[value];
        return uint16_t(channels[0].part[(value >> channels[0].shift) & channels[0].mask] |
                        channels[1].part[(value >> channels[1].shift) & channels[1].mask] |
                        channels[2].part[(value >> channels[2].shift) & channels[2].mask]);
    }
};

// A channel of `mask` widened to 8 bits (a narrower one spread over 0..255 rounding down, a
// wider one cut to its top 8 bits), then cut to the `bits` of the 16-bit channel at `at`. So
// 5-bit green 16 becomes 6-bit 32 and 17 becomes 34, but 18 becomes 37.
void fillChannel(Conversion::Channel& c, uint32_t mask, uint32_t bits, uint32_t at) {
    c.shift = uint32_t(__builtin_ctz(mask));
    c.mask = mask >> c.shift;
    const uint32_t width = uint32_t(__builtin_popcount(mask));
    for (uint32_t v = 0; v <= c.mask; ++v) {
        const uint32_t wide = width <= 8 ? v * 255 / c.mask : v >> (width - 8);
        c.part[v] = uint16_t((wide >> (8 - bits)) << at);
    }
}

// The colour table: as many entries as the header says (all 256 when it says none or too
// many, whatever the bit count), 3 bytes each after the core header and 4 after the others.
// It starts where the header says it ends (so on the masks that follow a 40-byte header), and is
// read even where it runs into the pixels; colours past the end of the file stay white.
void readColorTable(const std::vector<uint8_t>& file, const Header& h, Conversion& c) {
    c.colorCount = h.colorsUsed == 0 || h.colorsUsed > 256 ? 256 : h.colorsUsed;
    const size_t entry = h.size == 12 ? 3 : 4;
    for (uint32_t i = 0; i < c.colorCount; ++i) {
        const size_t at = 14 + size_t(h.size) + i * entry;
        c.colors[i] = toRgb565(byteAt(file, at + 2, 0xFF), byteAt(file, at + 1, 0xFF),
                               byteAt(file, at, 0xFF));
    }
}

// Null for masks SDL makes no surface of.
std::unique_ptr<Conversion> conversionFor(const std::vector<uint8_t>& file, const Header& h) {
    std::unique_ptr<Conversion> c(new (std::nothrow) Conversion);
    if (!c || !packingFor(h.pixelBytes(), h.masks, c->packing)) return nullptr;
    if (c->packing.indexed()) {
        readColorTable(file, h, *c);
    } else {
        // Without a colour table, the header's count is still the bound for 1- and 4-bit
        // indices: none at all refuses every picture.
        c->colorCount = h.colorsUsed;
        fillChannel(c->channels[0], c->packing.red, 5, 11);
        fillChannel(c->channels[1], c->packing.green, 6, 5);
        fillChannel(c->channels[2], c->packing.blue, 5, 0);
    }
    return c;
}

// Blue, green, red bytes narrowed by dropping their low bits: the default art's pixels, kept
// apart from the general conversion, which is several times slower.
void narrowBgr24(const uint8_t* p, int32_t width, uint16_t* out) {
    for (int32_t x = 0; x < width; ++x, p += 3)
        out[x] = uint16_t((p[2] >> 3) << 11 | (p[1] >> 2) << 5 | p[0] >> 3);
}

void convertRow(const uint8_t* p, int32_t width, const Conversion& c, uint16_t* out) {
    const uint32_t bytes = c.packing.bytes;
    if (bytes == 3 && c.packing.red == bgr24.red) return narrowBgr24(p, width, out);
    for (int32_t x = 0; x < width; ++x, p += bytes) {
        uint32_t value = 0;
        for (uint32_t i = 0; i < bytes; ++i) value |= uint32_t(p[i]) << (8 * i);
        out[x] = c.convert(value);
    }
}

// A row of 1- or 4-bit indices spread to a byte each, the leftmost pixel in the high bits;
// false when one lies past the colour table.
bool spreadIndices(const uint8_t* p, int32_t width, uint32_t bits, uint32_t colors,
                   uint8_t* out) {
    const uint32_t perByte = 8 / bits;
    for (int32_t x = 0; x < width; ++x) {
        const uint32_t shift = 8 - bits * (uint32_t(x) % perByte + 1);
        out[x] = uint8_t((p[uint32_t(x) / perByte] >> shift) & ((1u << bits) - 1));
        if (out[x] >= colors) return false;
    }
    return true;
}

// Uncompressed rows, bottom-up unless the header says top-down. An index past the colour
// table refuses the picture.
bool decodeRows(const std::vector<uint8_t>& file, const BitmapLayout& layout, const Header& h,
                const Conversion& c, uint16_t* out) {
    const int32_t width = layout.width, height = layout.height;
    const size_t rowBytes = (size_t(h.bitCount) * size_t(width) + 31) / 32 * 4;
    std::vector<uint8_t> spread;
    if (h.bitCount < 8 && !resizeBuffer(spread, size_t(width))) return false;
    for (int32_t row = 0; row < height; ++row) {
        const uint8_t* p = file.data() + layout.pixelsOffset + size_t(row) * rowBytes;
        uint16_t* to = out + size_t(h.topDown ? row : height - 1 - row) * size_t(width);
        if (h.bitCount < 8) {
            if (!spreadIndices(p, width, h.bitCount, c.colorCount, spread.data())) return false;
            p = spread.data();
        } else if (c.packing.indexed()) {
            for (int32_t x = 0; x < width; ++x)
                if (p[x] >= c.colorCount) return false;
        }
        convertRow(p, width, c, to);
    }
    return true;
}

// How often the runs of a picture may paint its bytes, with an allowance for the smallest
// pictures, before it is refused.
constexpr int64_t overpaintingAllowed = 4;
constexpr int64_t overpaintingAllowance = 1 << 16;

// Run-length pixels, drawn into the picture's bytes as they would lie in memory: rows of
// `pitch` bytes, the first drawn at the bottom whatever the header says, each byte one index
// (or one byte of a wider pixel). A run past a row's end goes on into the memory after it,
// anything outside the picture is dropped, and the end of the file before the end-of-picture
// mark refuses the picture. So does drawing the picture over and over: no picture paints its
// bytes more than once, and a file of runs that do would take the work of its runs, not of its
// pixels (seconds for a file of a picture's largest size).
bool drawRuns(const std::vector<uint8_t>& file, size_t at, bool fourBits, int64_t pitch,
              int64_t height, std::vector<uint8_t>& plane) {
    int64_t row = height - 1;
    int64_t x = 0;
    const int64_t size = pitch * height;
    int64_t paintsLeft = overpaintingAllowed * size + overpaintingAllowance;
    // Whether the bytes a run of `count` from here paints in the picture are within the budget.
    auto withinBudget = [&](uint32_t count) {
        const int64_t start = row * pitch + x;
        const int64_t inside = std::min(start + count, size) - std::max(start, int64_t(0));
        if (inside > 0) paintsLeft -= inside;
        return paintsLeft >= 0;
    };
    auto put = [&](uint8_t value) {
        const int64_t spot = row * pitch + x++;
        if (spot >= 0 && spot < size) plane[size_t(spot)] = value;
    };
    auto next = [&](uint8_t& value) {
        if (at >= file.size()) return false;
        value = file[at++];
        return true;
    };
    for (;;) {
        uint8_t count = 0, value = 0;
        if (!next(count) || !next(value)) return false;
        if (count > 0) {
            // A run of one index, or of two alternating; one wholly outside the picture only
            // moves on (a hostile file of long runs is read in moments).
            const int64_t start = row * pitch + x;
            if (start >= size || start + count <= 0) {
                x += count;
                continue;
            }
            if (!withinBudget(count)) return false;
            for (uint32_t i = 0; i < count; ++i)
                put(fourBits ? uint8_t(i % 2 ? value & 0x0F : value >> 4) : value);
            continue;
        }
        switch (value) {
            case 0:  // end of row
                x = 0;
                --row;
                break;
            case 1:  // end of picture
                return true;
            case 2: {  // move right and up
                uint8_t right = 0, up = 0;
                if (!next(right) || !next(up)) return false;
                x += right;
                row -= up;
                break;
            }
            default: {  // that many indices as they are, padded to whole pairs of bytes
                if (!withinBudget(value)) return false;
                uint8_t pixel = 0;
                for (uint32_t i = 0; i < value; ++i) {
                    if ((!fourBits || i % 2 == 0) && !next(pixel)) return false;
                    put(fourBits ? uint8_t(i % 2 ? pixel & 0x0F : pixel >> 4) : pixel);
                }
                const uint32_t bytes = fourBits ? (value + 1u) / 2 : value;
                if (bytes % 2 && !next(pixel)) return false;
                break;
            }
        }
    }
}

// Run-length pixels are converted like uncompressed ones once drawn; an index past the colour
// table is black, not refused.
bool decodeRuns(const std::vector<uint8_t>& file, const BitmapLayout& layout, const Header& h,
                const Conversion& c, uint16_t* out) {
    const int32_t width = layout.width, height = layout.height;
    const int64_t pitch = (int64_t(width) * h.pixelBytes() + 3) / 4 * 4;
    std::vector<uint8_t> plane;
    if (!resizeBuffer(plane, size_t(pitch) * size_t(height)) ||
        !drawRuns(file, layout.pixelsOffset, h.compression == RunLength4, pitch, height, plane))
        return false;
    for (int32_t y = 0; y < height; ++y)
        convertRow(&plane[size_t(y) * size_t(pitch)], width, c, out + size_t(y) * size_t(width));
    return true;
}

}  // namespace

std::unique_ptr<Bitmap> decodePortableBitmap(const std::vector<uint8_t>& file,
                                             const BitmapLayout& layout) {
    const Header h = readHeader(file);
    const std::unique_ptr<Conversion> conversion = conversionFor(file, h);
    if (!conversion) return nullptr;
    std::unique_ptr<Bitmap> bitmap(new (std::nothrow) Bitmap);
    if (!bitmap || !resizeBuffer(bitmap->pixels, size_t(layout.width) * size_t(layout.height)))
        return nullptr;
    bitmap->width = layout.width;
    bitmap->height = layout.height;
    const bool runLength = h.compression == RunLength8 || h.compression == RunLength4;
    const bool done = runLength ? decodeRuns(file, layout, h, *conversion, bitmap->pixels.data())
                                : decodeRows(file, layout, h, *conversion, bitmap->pixels.data());
    return done ? std::move(bitmap) : nullptr;
}

}  // namespace sys
