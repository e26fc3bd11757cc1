// The F9 screen capture. Each capture copies the screen, packs it as a 24-bit image in one block
// of memory, writes it to the next "GAME%d.bmp" and frees everything it made.
#include "capture/capture.h"

#include <cstdio>
#include <cstring>
#include <new>

#include "game/game.h"
#include "platform/bytes.h"
#include "platform/files.h"
#include "platform/process.h"

using sys::BI_RGB;
using sys::BI_RLE4;
using sys::BI_RLE8;
using sys::BitmapInfoHeader;
using sys::CoreHeaderBytes;
using sys::FileHeaderBytes;
using sys::InfoHeaderBytes;
using sys::ScreenCopy;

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

// Fills the image's pixel rows from the screen copy through the display's conversion, right
// after the header and its colour table.
bool fillPixelRows(const ScreenCopy& bitmap, PackedImage& image) {
    const BitmapInfoHeader header = sys::loadInfoHeader(image.bytes.get());
    const size_t offset = header.biSize + colorTableBytes(image.bytes.get());
    return offset <= image.size &&
           sys::getDIBits(bitmap, header, image.bytes.get() + offset, image.size - offset);
}

}  // namespace

uint16_t colorTableEntries(const uint8_t* header) {
    uint16_t bitCount = 0;
    if (sys::le32(header) == CoreHeaderBytes) {
        bitCount = sys::le16(header + coreBitCountAt);
    } else {
        const uint32_t used = sys::le32(header + infoClrUsedAt);
        if (used != 0) return uint16_t(used);
        bitCount = sys::le16(header + infoBitCountAt);
    }
    for (const TableSize& size : tableSizes)
        if (size.bitCount == bitCount) return size.entries;
    return 0;
}

uint32_t colorTableBytes(const uint8_t* header) {
    // A core header's table holds 3-byte RGB triples, an info header's 4-byte RGB quads.
    const uint32_t entryBytes = sys::le32(header) == CoreHeaderBytes ? 3 : 4;
    return colorTableEntries(header) * entryBytes;
}

std::unique_ptr<ScreenCopy> grabDisplay() {
    auto bitmap = std::make_unique<ScreenCopy>();
    if (!sys::grabScreen(*bitmap) || bitmap->width != sys::ScreenWidth ||
        bitmap->height != sys::ScreenHeight)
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
    sys::storeInfoHeader(header, headerBytes);
    const size_t tableBytes = colorTableBytes(headerBytes);
    PackedImage block = allocBlock(InfoHeaderBytes + tableBytes);
    if (!block) return {};

    if (header.biSizeImage == 0) {
        const int64_t size = uncompressedSize(header.biBitCount, header.biWidth, header.biHeight);
        if (size < 0 || size > int64_t(UINT32_MAX)) return {};
        header.biSizeImage = uint32_t(size);
    }
    sys::storeInfoHeader(header, block.bytes.get());

    // Grown to hold the pixel rows too; the header and colour table move with it.
    PackedImage image = allocBlock(InfoHeaderBytes + tableBytes + header.biSizeImage);
    if (!image) return {};
    std::memcpy(image.bytes.get(), block.bytes.get(), block.size);
    return image;
}

PackedImage convertToPackedImage(const ScreenCopy* bitmap, uint16_t bitCount,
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
    const BitmapInfoHeader header = sys::loadInfoHeader(bytes);
    if (header.biSize != InfoHeaderBytes) return 3;

    const bool runLength = header.biCompression == BI_RLE8 || header.biCompression == BI_RLE4;
    const int64_t imageSize =
        runLength ? int64_t(header.biSizeImage)
                  : uncompressedSize(header.biBitCount, header.biWidth, header.biHeight);
    const uint32_t tableBytes = colorTableBytes(bytes);
    const int64_t length = int64_t(InfoHeaderBytes) + tableBytes + imageSize;
    if (imageSize < 0 || length > int64_t(image.size) || length + FileHeaderBytes > UINT32_MAX)
        return 3;
    if (!runLength) sys::putLe32(bytes + infoSizeImageAt, uint32_t(imageSize));

    uint8_t fileHeader[FileHeaderBytes];
    sys::putLe16(fileHeader + 0, 0x4D42);  // "BM"
    sys::putLe32(fileHeader + 2, uint32_t(length) + FileHeaderBytes);
    sys::putLe16(fileHeader + 6, 0);
    sys::putLe16(fileHeader + 8, 0);
    sys::putLe32(fileHeader + 10, FileHeaderBytes + InfoHeaderBytes + tableBytes);
    if (file->write(fileHeader, sizeof fileHeader) == sizeof fileHeader &&
        file->write(bytes, size_t(length)) == size_t(length))
        return 0;
    // A capture cut short, by a full disk say, leaves nothing behind that could fill it more.
    file->discard();
    return 4;
}

void captureScreen() {
    char fileName[32];
    std::snprintf(fileName, sizeof fileName, "GAME%d.bmp", captureCount);
    std::unique_ptr<ScreenCopy> bitmap = grabDisplay();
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
