// The F9 screen capture. Each capture copies the screen, packs it as a 24-bit image in one block
// of memory, writes it to the next "GAME%d.bmp" and frees everything it made.
#include "capture/capture.h"

#include <cstdio>
#include <cstring>
#include <new>

#include "app/game.h"

int32_t captureCount = 0;
std::unique_ptr<CapturePalette> systemPalette;

namespace {

// A format the conversion accepts, and the bit count the image then gets. Pairs not listed are
// refused (16 and 32 bits among them).
struct AcceptedFormat {
    uint16_t bitCountAsked;
    uint32_t compression;
    uint16_t bitCountUsed;
};
constexpr AcceptedFormat acceptedFormats[] = {
    {0, BI_RLE4, 4}, {0, BI_RLE8, 8}, {1, BI_RGB, 1},  {4, BI_RGB, 4},
    {4, BI_RLE4, 4}, {8, BI_RGB, 8},  {8, BI_RLE8, 8}, {24, BI_RGB, 24},
};

// Colour table entries of the palettized bit counts; every other bit count has none.
struct TableSize {
    uint16_t bitCount;
    uint16_t entries;
};
constexpr TableSize tableSizes[] = {{1, 2}, {4, 16}, {8, 256}};

// Byte offsets of the header fields the capture reads.
constexpr size_t coreBitCountAt = 10;
constexpr size_t infoBitCountAt = 14;
constexpr size_t infoSizeImageAt = 20;
constexpr size_t infoClrUsedAt = 32;

uint16_t get16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }
uint32_t get32(const uint8_t* p) { return uint32_t(get16(p)) | uint32_t(get16(p + 2)) << 16; }
void put16(uint8_t* p, uint16_t v) {
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
}
void put32(uint8_t* p, uint32_t v) {
    put16(p, uint16_t(v));
    put16(p + 2, uint16_t(v >> 16));
}

// Uncompressed size of the pixel rows, each padded to whole 32-bit words.
int64_t uncompressedSize(uint16_t bitCount, int32_t width, int32_t height) {
    return (int64_t(bitCount) * width + 31) / 32 * 4 * height;
}

// A zero-filled block; no block when memory is short.
PackedImage allocBlock(size_t size) {
    PackedImage image;
    image.bytes.reset(new (std::nothrow) uint8_t[size]());
    if (image.bytes) image.size = size;
    return image;
}

// Fills the image's pixel rows from the screen copy: the stand-in for the display's conversion
// to a device-independent image. It produces 24-bit uncompressed rows, lowest screen row first,
// each 16-bit channel widened by repeating its high bits so that full stays full. Palettized and
// run-length formats are not produced: false, as for a failed conversion.
bool fillPixelRows(const CaptureBitmap& bitmap, PackedImage& image) {
    const BitmapInfoHeader header = loadInfoHeader(image.bytes.get());
    if (header.biBitCount != 24 || header.biCompression != BI_RGB) return false;
    const int32_t width = bitmap.width;
    const int32_t height = bitmap.height;
    if (header.biWidth != width || header.biHeight != height ||
        bitmap.pixels.size() != size_t(width) * size_t(height))
        return false;
    const size_t offset = header.biSize + colorTableBytes(image.bytes.get());
    const size_t stride = size_t(uncompressedSize(24, width, 1));
    if (offset + stride * size_t(height) > image.size) return false;

    for (int32_t row = 0; row < height; ++row) {
        const uint16_t* source = bitmap.pixels.data() + size_t(height - 1 - row) * width;
        uint8_t* out = image.bytes.get() + offset + size_t(row) * stride;
        for (int32_t x = 0; x < width; ++x) {
            const uint32_t pixel = source[x];
            const uint32_t r = pixel >> 11;
            const uint32_t g = (pixel >> 5) & 0x3F;
            const uint32_t b = pixel & 0x1F;
            out[0] = uint8_t(b << 3 | b >> 2);
            out[1] = uint8_t(g << 2 | g >> 4);
            out[2] = uint8_t(r << 3 | r >> 2);
            out += 3;
        }
        std::memset(out, 0, stride - size_t(width) * 3);
    }
    return true;
}

}  // namespace

void storeInfoHeader(const BitmapInfoHeader& header, uint8_t* out) {
    put32(out + 0, header.biSize);
    put32(out + 4, uint32_t(header.biWidth));
    put32(out + 8, uint32_t(header.biHeight));
    put16(out + 12, header.biPlanes);
    put16(out + 14, header.biBitCount);
    put32(out + 16, header.biCompression);
    put32(out + 20, header.biSizeImage);
    put32(out + 24, uint32_t(header.biXPelsPerMeter));
    put32(out + 28, uint32_t(header.biYPelsPerMeter));
    put32(out + 32, header.biClrUsed);
    put32(out + 36, header.biClrImportant);
}

BitmapInfoHeader loadInfoHeader(const uint8_t* bytes) {
    BitmapInfoHeader header;
    header.biSize = get32(bytes + 0);
    header.biWidth = int32_t(get32(bytes + 4));
    header.biHeight = int32_t(get32(bytes + 8));
    header.biPlanes = get16(bytes + 12);
    header.biBitCount = get16(bytes + 14);
    header.biCompression = get32(bytes + 16);
    header.biSizeImage = get32(bytes + 20);
    header.biXPelsPerMeter = int32_t(get32(bytes + 24));
    header.biYPelsPerMeter = int32_t(get32(bytes + 28));
    header.biClrUsed = get32(bytes + 32);
    header.biClrImportant = get32(bytes + 36);
    return header;
}

uint16_t colorTableEntries(const uint8_t* header) {
    uint16_t bitCount = 0;
    if (get32(header) == CoreHeaderBytes) {
        bitCount = get16(header + coreBitCountAt);
    } else {
        const uint32_t used = get32(header + infoClrUsedAt);
        if (used != 0) return uint16_t(used);
        bitCount = get16(header + infoBitCountAt);
    }
    for (const TableSize& size : tableSizes)
        if (size.bitCount == bitCount) return size.entries;
    return 0;
}

uint32_t colorTableBytes(const uint8_t* header) {
    // A core header's table holds 3-byte RGB triples, an info header's 4-byte RGB quads.
    const uint32_t entryBytes = get32(header) == CoreHeaderBytes ? 3 : 4;
    return colorTableEntries(header) * entryBytes;
}

std::unique_ptr<CaptureBitmap> grabDisplay() {
    auto bitmap = std::make_unique<CaptureBitmap>();
    bitmap->width = sys::ScreenWidth;
    bitmap->height = sys::ScreenHeight;
    if (!sys::grabScreen(bitmap->pixels) ||
        bitmap->pixels.size() != size_t(sys::ScreenWidth) * sys::ScreenHeight)
        return nullptr;
    return bitmap;
}

const CapturePalette* buildCapturePalette() {
    auto palette = std::make_unique<CapturePalette>();
    if (!sys::getSystemPalette(palette->entries.data())) {
        systemPalette.reset();
        return nullptr;
    }
    systemPalette = std::move(palette);
    return systemPalette.get();
}

PackedImage allocPackedImage(BitmapInfoHeader header) {
    uint8_t headerBytes[InfoHeaderBytes];
    storeInfoHeader(header, headerBytes);
    const size_t tableBytes = colorTableBytes(headerBytes);
    PackedImage block = allocBlock(InfoHeaderBytes + tableBytes);
    if (!block) return {};

    if (header.biSizeImage == 0) {
        const int64_t size = uncompressedSize(header.biBitCount, header.biWidth, header.biHeight);
        if (size < 0 || size > int64_t(UINT32_MAX)) return {};
        header.biSizeImage = uint32_t(size);
    }
    storeInfoHeader(header, block.bytes.get());

    // Grown to hold the pixel rows too; the header and colour table move with it.
    PackedImage image = allocBlock(InfoHeaderBytes + tableBytes + header.biSizeImage);
    if (!image) return {};
    std::memcpy(image.bytes.get(), block.bytes.get(), block.size);
    return image;
}

PackedImage convertToPackedImage(const CaptureBitmap* bitmap, uint16_t bitCount,
                                 uint32_t compression, const CapturePalette* palette) {
    if (!bitmap || !palette) return {};
    const AcceptedFormat* format = nullptr;
    for (const AcceptedFormat& accepted : acceptedFormats)
        if (accepted.bitCountAsked == bitCount && accepted.compression == compression)
            format = &accepted;
    if (!format) return {};

    BitmapInfoHeader header;
    header.biWidth = bitmap->width;
    header.biHeight = bitmap->height;
    header.biBitCount = format->bitCountUsed;
    header.biCompression = compression;
    PackedImage image = allocPackedImage(header);
    if (!image || !fillPixelRows(*bitmap, image)) return {};
    return image;
}

uint16_t writeBmpFile(PackedImage& image, const char* fileName) {
    if (!image) return 20;
    const std::unique_ptr<sys::OutputFile> file = sys::createFile(fileName);
    if (!file) return 4;
    // Only a whole 40-byte info header with everything it announces can be written; anything
    // else leaves the file empty.
    if (image.size < InfoHeaderBytes) return 3;
    uint8_t* bytes = image.bytes.get();
    const BitmapInfoHeader header = loadInfoHeader(bytes);
    if (header.biSize != InfoHeaderBytes) return 3;

    const bool runLength = header.biCompression == BI_RLE8 || header.biCompression == BI_RLE4;
    const int64_t imageSize =
        runLength ? int64_t(header.biSizeImage)
                  : uncompressedSize(header.biBitCount, header.biWidth, header.biHeight);
    const uint32_t tableBytes = colorTableBytes(bytes);
    const int64_t length = int64_t(InfoHeaderBytes) + tableBytes + imageSize;
    if (imageSize < 0 || length > int64_t(image.size) || length + FileHeaderBytes > UINT32_MAX)
        return 3;
    if (!runLength) put32(bytes + infoSizeImageAt, uint32_t(imageSize));

    uint8_t fileHeader[FileHeaderBytes];
    put16(fileHeader + 0, 0x4D42);  // "BM"
    put32(fileHeader + 2, uint32_t(length) + FileHeaderBytes);
    put16(fileHeader + 6, 0);
    put16(fileHeader + 8, 0);
    put32(fileHeader + 10, FileHeaderBytes + InfoHeaderBytes + tableBytes);
    file->write(fileHeader, sizeof fileHeader);
    const size_t written = file->write(bytes, size_t(length));
    return written == size_t(length) ? 0 : 4;
}

void captureScreen() {
    char fileName[32];
    std::snprintf(fileName, sizeof fileName, "GAME%d.bmp", captureCount);
    std::unique_ptr<CaptureBitmap> bitmap = grabDisplay();
    const CapturePalette* palette = buildCapturePalette();
    if (!palette) {
        sys::messageBox("Error getting System Palette", "SCREEN CAPTURE");
        sys::exitProcess(-1);
    }
    PackedImage image = convertToPackedImage(bitmap.get(), 24, BI_RGB, palette);
    writeBmpFile(image, fileName);
    // Counted whether or not a file was written, so a failed capture uses up its number.
    ++captureCount;
    image.bytes.reset();
    bitmap.reset();
    systemPalette.reset();
}
