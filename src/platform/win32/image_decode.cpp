// Pictures decoded by GDI, which reads every variant of the format (core and newer headers, colour
// tables, bit fields, run-length rows): the checked bytes are drawn into a 5-6-5 DIB section.
#include <windows.h>

#include <cstring>
#include <new>

#include "platform/image.h"
#include "platform/win32/win32.h"

namespace sys {

namespace {

uint32_t le32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

}  // namespace

std::unique_ptr<Bitmap> decodeCheckedBitmap(const std::vector<uint8_t>& file) {
    const auto* info = reinterpret_cast<const BITMAPINFO*>(file.data() + sizeof(BITMAPFILEHEADER));
    const uint32_t headerSize = le32(file.data() + 14);
    int32_t width = 0, height = 0;
    if (headerSize == sizeof(BITMAPCOREHEADER)) {
        width = reinterpret_cast<const BITMAPCOREHEADER*>(info)->bcWidth;
        height = reinterpret_cast<const BITMAPCOREHEADER*>(info)->bcHeight;
    } else {
        width = int32_t(le32(file.data() + 18));
        height = int32_t(le32(file.data() + 22));
    }
    if (height < 0) height = -height;

    const win32::Rgb565Info target = win32::rgb565Info(width, height);

    HDC screen = GetDC(nullptr);
    if (!screen) return nullptr;
    void* bits = nullptr;
    HBITMAP section = CreateDIBSection(screen, target.get(),
                                       DIB_RGB_COLORS, &bits, nullptr, 0);
    const uint32_t offBits = le32(file.data() + 10);
    const int rows = section ? SetDIBits(screen, section, 0, UINT(height), file.data() + offBits,
                                         info, DIB_RGB_COLORS)
                             : 0;
    ReleaseDC(nullptr, screen);
    if (rows != height) {
        if (section) DeleteObject(section);
        return nullptr;
    }
    GdiFlush();

    // Short of memory, the picture is refused like an unreadable one.
    std::unique_ptr<Bitmap> bitmap(new (std::nothrow) Bitmap);
    if (!bitmap || !resizeBuffer(bitmap->pixels, size_t(width) * size_t(height))) {
        DeleteObject(section);
        return nullptr;
    }
    bitmap->width = width;
    bitmap->height = height;
    // Rows of a 16-bit DIB are padded to whole 32-bit words.
    const size_t stride = (size_t(width) * 2 + 3) & ~size_t(3);
    for (int32_t y = 0; y < height; ++y)
        std::memcpy(&bitmap->pixels[size_t(y) * width], static_cast<const uint8_t*>(bits) + y * stride,
                    size_t(width) * sizeof(uint16_t));
    DeleteObject(section);
    return bitmap;
}

}  // namespace sys
