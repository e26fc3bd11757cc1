// Pictures decoded by SDL's BMP reader, which reads every variant of the format.
#include <SDL.h>

#include <cstring>
#include <new>

#include "platform/image.h"

namespace sys {

namespace {

// Bytes blue, green, red, as a 24-bit BMP holds them: narrowed to RGB565 by dropping the low
// bits, as SDL's own conversion does, only several times faster than its general one.
void narrowBgr24(const SDL_Surface& decoded, uint16_t* out) {
    const auto* rows = static_cast<const uint8_t*>(decoded.pixels);
    for (int y = 0; y < decoded.h; ++y) {
        const uint8_t* p = rows + size_t(y) * size_t(decoded.pitch);
        uint16_t* to = out + size_t(y) * size_t(decoded.w);
        for (int x = 0; x < decoded.w; ++x, p += 3)
            to[x] = uint16_t((p[2] >> 3) << 11 | (p[1] >> 2) << 5 | p[0] >> 3);
    }
}

// Any other variant (palettes, bit fields, 16 and 32 bits) through SDL's conversion.
bool convertWithSdl(SDL_Surface* decoded, uint16_t* out) {
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGB565, 0);
    if (!converted) return false;
    SDL_LockSurface(converted);
    for (int y = 0; y < converted->h; ++y)
        std::memcpy(out + size_t(y) * size_t(converted->w),
                    static_cast<const uint8_t*>(converted->pixels) + size_t(y) * converted->pitch,
                    size_t(converted->w) * sizeof(uint16_t));
    SDL_UnlockSurface(converted);
    SDL_FreeSurface(converted);
    return true;
}

}  // namespace

// SDL reads the header again itself, the same way the checks did.
std::unique_ptr<Bitmap> decodeCheckedBitmap(const std::vector<uint8_t>& file,
                                            const BitmapLayout&) {
    SDL_RWops* stream = SDL_RWFromConstMem(file.data(), int(file.size()));
    if (!stream) return nullptr;
    SDL_Surface* decoded = SDL_LoadBMP_RW(stream, 1);
    if (!decoded) return nullptr;

    std::unique_ptr<Bitmap> bitmap(new (std::nothrow) Bitmap);
    bool done = bitmap && resizeBuffer(bitmap->pixels, size_t(decoded->w) * size_t(decoded->h));
    if (done) {
        bitmap->width = decoded->w;
        bitmap->height = decoded->h;
        if (decoded->format->format == SDL_PIXELFORMAT_BGR24 && !SDL_MUSTLOCK(decoded))
            narrowBgr24(*decoded, bitmap->pixels.data());
        else
            done = convertWithSdl(decoded, bitmap->pixels.data());
    }
    SDL_FreeSurface(decoded);
    return done ? std::move(bitmap) : nullptr;
}

}  // namespace sys
