// surface-probe.exe: the Windows back end writes the game's 5-6-5 picture into DirectDraw
// surfaces of both 16-bit formats a display mode may have, 5-6-5 and 5-5-5, made by DirectDraw
// itself. Every one of the 65536 pixel values must land as the format wants it, and colours read
// back through the surface's own device context (the system's reading of its format) must be the
// picture's within the format's steps. Prints what it found; ends with 0 when all is right.
#include <windows.h>
#include <ddraw.h>

#include <cstdio>
#include <cstdlib>

#include "platform/platform.h"
#include "platform/windows/windows_backend.h"

namespace {

struct Format {
    const char* name;
    DWORD red, green, blue;  // the masks
};
constexpr Format formats[] = {
    {"5-6-5", 0xF800, 0x07E0, 0x001F},
    {"5-5-5", 0x7C00, 0x03E0, 0x001F},
};

// A game pixel as a surface of the format holds it: each channel's top bits at the mask's place.
uint16_t inFormat(uint16_t pixel, const Format& f) {
    const uint32_t r = pixel >> 11, g = (pixel >> 5) & 0x3F, b = pixel & 0x1F;
    if (f.green == 0x07E0) return uint16_t(r << 11 | g << 5 | b);
    return uint16_t(r << 10 | (g >> 1) << 5 | b);
}

IDirectDrawSurface7* makeSurface(IDirectDraw7* directDraw, const Format& f) {
    DDSURFACEDESC2 desc{};
    desc.dwSize = sizeof desc;
    desc.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT | DDSD_PIXELFORMAT;
    desc.dwWidth = sys::ScreenWidth;
    desc.dwHeight = sys::ScreenHeight;
    desc.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN | DDSCAPS_SYSTEMMEMORY;
    desc.ddpfPixelFormat.dwSize = sizeof desc.ddpfPixelFormat;
    desc.ddpfPixelFormat.dwFlags = DDPF_RGB;
    desc.ddpfPixelFormat.dwRGBBitCount = 16;
    desc.ddpfPixelFormat.dwRBitMask = f.red;
    desc.ddpfPixelFormat.dwGBitMask = f.green;
    desc.ddpfPixelFormat.dwBBitMask = f.blue;
    IDirectDrawSurface7* surface = nullptr;
    if (FAILED(directDraw->CreateSurface(&desc, &surface, nullptr))) return nullptr;
    return surface;
}

// Every stored pixel against the format's; the count of those that differ.
int wrongPixels(IDirectDrawSurface7* surface, const sys::Surface& picture, const Format& f) {
    DDSURFACEDESC2 desc{};
    desc.dwSize = sizeof desc;
    if (FAILED(surface->Lock(nullptr, &desc, DDLOCK_WAIT | DDLOCK_READONLY, nullptr))) return -1;
    int wrong = 0;
    for (int32_t y = 0; y < picture.height(); ++y) {
        const auto* row = reinterpret_cast<const uint16_t*>(static_cast<const uint8_t*>(desc.lpSurface) +
                                                            size_t(y) * size_t(desc.lPitch));
        for (int32_t x = 0; x < picture.width(); ++x) {
            const uint16_t want = inFormat(picture.pixels()[size_t(y) * picture.width() + x], f);
            if (row[x] != want && wrong++ == 0)
                std::printf("%s: pixel (%d, %d) is %04x, not %04x\n", f.name, x, y, row[x], want);
        }
    }
    surface->Unlock(nullptr);
    return wrong;
}

// Colours as the surface's device context reads them, against the picture's, each channel within
// the format's step; the count of those that differ.
int wrongColours(IDirectDrawSurface7* surface, const sys::Surface& picture, const Format& f) {
    HDC dc = nullptr;
    if (FAILED(surface->GetDC(&dc))) return -1;
    int wrong = 0;
    for (int32_t i = 0; i < 4096; ++i) {
        const int32_t x = (i * 97) % picture.width(), y = (i * 61) % picture.height();
        const sys::Rgb8 want = sys::fromRgb565(picture.pixels()[size_t(y) * picture.width() + x]);
        const COLORREF seen = GetPixel(dc, x, y);
        const int step = 8;
        if (std::abs(int(GetRValue(seen)) - want.r) >= step ||
            std::abs(int(GetGValue(seen)) - want.g) >= step ||
            std::abs(int(GetBValue(seen)) - want.b) >= step) {
            if (wrong++ == 0)
                std::printf("%s: (%d, %d) shows %02x%02x%02x, not %02x%02x%02x\n", f.name, x, y,
                            GetRValue(seen), GetGValue(seen), GetBValue(seen), want.r, want.g,
                            want.b);
        }
    }
    surface->ReleaseDC(dc);
    return wrong;
}

}  // namespace

int main() {
    IDirectDraw7* directDraw = nullptr;
    if (FAILED(DirectDrawCreateEx(nullptr, reinterpret_cast<void**>(&directDraw), IID_IDirectDraw7,
                                  nullptr)) ||
        FAILED(directDraw->SetCooperativeLevel(nullptr, DDSCL_NORMAL))) {
        std::printf("no DirectDraw\n");
        return 1;
    }
    // Every 16-bit value, over and over.
    sys::Surface picture(sys::ScreenWidth, sys::ScreenHeight, false);
    uint16_t* pixels = picture.pixels();
    for (size_t i = 0; i < size_t(sys::ScreenWidth) * sys::ScreenHeight; ++i)
        pixels[i] = uint16_t(i * 40503u);
    int status = 0;
    for (const Format& f : formats) {
        IDirectDrawSurface7* surface = makeSurface(directDraw, f);
        if (!surface) {
            std::printf("%s: DirectDraw made no surface\n", f.name);
            status = 1;
            continue;
        }
        const bool written = sys::windows::writePicture(surface, picture);
        const int pixelsWrong = written ? wrongPixels(surface, picture, f) : -1;
        const int coloursWrong = written ? wrongColours(surface, picture, f) : -1;
        std::printf("%s: written %d, pixels wrong %d, colours wrong %d\n", f.name, written,
                    pixelsWrong, coloursWrong);
        if (!written || pixelsWrong != 0 || coloursWrong != 0) status = 1;
        surface->Release();
    }
    directDraw->Release();
    return status;
}
