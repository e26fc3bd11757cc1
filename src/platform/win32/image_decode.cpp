// Pictures decoded by GDI, which reads every variant of the format (core and newer headers, colour
// tables, bit fields, run-length rows): the checked bytes are drawn into a 5-6-5 DIB section.
#include <windows.h>

#include <cstring>
#include <new>

#include "platform/file_limits.h"
#include "platform/image.h"

namespace sys {

namespace {

// A 16-bit DIB in the surfaces' 5-6-5 layout, top row first, as GDI reads and writes it.
struct Rgb565Info {
    BITMAPINFOHEADER header;
    DWORD masks[3];
    const BITMAPINFO* get() const { return reinterpret_cast<const BITMAPINFO*>(this); }
};

Rgb565Info rgb565Info(int32_t width, int32_t height) {
    Rgb565Info info{};
    info.header.biSize = sizeof info.header;
    info.header.biWidth = width;
    info.header.biHeight = -height;
    info.header.biPlanes = 1;
    info.header.biBitCount = 16;
    info.header.biCompression = BI_BITFIELDS;
    info.masks[0] = 0xF800;
    info.masks[1] = 0x07E0;
    info.masks[2] = 0x001F;
    return info;
}

}  // namespace

std::unique_ptr<Bitmap> decodeCheckedBitmap(const std::vector<uint8_t>& file,
                                            const BitmapLayout& layout) {
    const auto* info = reinterpret_cast<const BITMAPINFO*>(file.data() + sizeof(BITMAPFILEHEADER));
    const int32_t width = layout.width, height = layout.height;

    const Rgb565Info target = rgb565Info(width, height);

    HDC screen = GetDC(nullptr);
    if (!screen) return nullptr;
    void* bits = nullptr;
    HBITMAP section = CreateDIBSection(screen, target.get(),
                                       DIB_RGB_COLORS, &bits, nullptr, 0);
    const uint8_t* pixels = file.data() + layout.pixelsOffset;
    const int rows =
        section ? SetDIBits(screen, section, 0, UINT(height), pixels, info, DIB_RGB_COLORS) : 0;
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
