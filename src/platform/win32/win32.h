// What the Windows services share with the Windows back end. Game code never includes this.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

namespace sys::win32 {

// The game's 8-bit text in the machine's wide characters, as the "A" functions would read it.
std::wstring widen(const std::string& text);

// A 16-bit DIB in the surfaces' 5-6-5 layout, top row first, as GDI reads and writes it.
struct Rgb565Info {
    BITMAPINFOHEADER header;
    DWORD masks[3];
    const BITMAPINFO* get() const { return reinterpret_cast<const BITMAPINFO*>(this); }
};
inline Rgb565Info rgb565Info(int32_t width, int32_t height) {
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

}  // namespace sys::win32
