#include "platform/image.h"

#include "platform/bytes.h"
#include "platform/contract.h"
#include "platform/files.h"
#include "platform/process.h"

namespace sys {

namespace {

// A run-length pair of two bytes paints at most 255 pixels.
constexpr int64_t pixelsPerRunLengthByte = 128;

}  // namespace

// The header checks that come before any pixel memory is allocated: a damaged or hostile file
// must not make the decoder allocate a huge surface or read past its end.
bool plausibleBitmap(const std::vector<uint8_t>& file, BitmapLayout& layout) {
    if (file.size() < 14 + 12 || file[0] != 'B' || file[1] != 'M') return false;
    const uint32_t offBits = le32(&file[10]);
    const uint32_t headerSize = le32(&file[14]);
    int64_t width = 0, height = 0;
    uint32_t bitCount = 0, compression = 0;
    if (headerSize == 12) {
        // The old core header's sizes are unsigned 16-bit, as every decoder reads them.
        width = le16(&file[18]);
        height = le16(&file[20]);
        bitCount = le16(&file[24]);
    } else if (headerSize >= 40 && headerSize <= 124 && file.size() >= 14 + 40) {
        width = int32_t(le32(&file[18]));
        height = int32_t(le32(&file[22]));
        bitCount = le16(&file[28]);
        compression = le32(&file[30]);
    } else {
        return false;
    }
    if (height < 0) height = -height;
    if (width <= 0 || height <= 0 || width > largestPictureSide || height > largestPictureSide ||
        width * height > largestPictureArea)
        return false;
    switch (bitCount) {
        case 1: case 4: case 8: case 16: case 24: case 32: break;
        default: return false;
    }
    if (compression > 3) return false;
    if (offBits < 14 + headerSize || offBits > file.size()) return false;
    if (compression == 0 || compression == 3) {
        const uint64_t rowBytes = ((uint64_t(bitCount) * uint64_t(width) + 31) / 32) * 4;
        if (offBits + rowBytes * uint64_t(height) > file.size()) return false;
    } else if (width * height > pixelsPerRunLengthByte * int64_t(file.size() - offBits)) {
        return false;
    }
    layout = {int32_t(width), int32_t(height), offBits};
    return true;
}

std::unique_ptr<Bitmap> loadImage(const char* path) {
    // A quit asked for meanwhile (Ctrl+C in the terminal) ends the game here, as it would in the
    // loop, rather than after every picture and sound is read.
    if (backend::quitRequested()) exitProcess(0);
    std::unique_ptr<Bitmap> picture;
    if (takePictureReadAhead(path, picture)) return picture;
    return readPicture(path);
}

std::unique_ptr<Bitmap> readPicture(const char* path) {
    std::vector<uint8_t> file;
    if (!readFile(path, FileKind::Picture, file)) return nullptr;
    return decodeImage(file);
}

std::unique_ptr<Bitmap> decodeImage(const std::vector<uint8_t>& file) {
    BitmapLayout layout;
    if (file.size() > fileLimit(FileKind::Picture).largest || !plausibleBitmap(file, layout))
        return nullptr;
    return decodeCheckedBitmap(file, layout);
}

}  // namespace sys
