// Pictures decoded by SDL's BMP reader, which reads every variant of the format.
#include <SDL.h>

#include <cstring>
#include <new>

#include "platform/image.h"

namespace sys {

std::unique_ptr<Bitmap> decodeCheckedBitmap(const std::vector<uint8_t>& file) {
    SDL_RWops* stream = SDL_RWFromConstMem(file.data(), int(file.size()));
    if (!stream) return nullptr;
    SDL_Surface* decoded = SDL_LoadBMP_RW(stream, 1);
    if (!decoded) return nullptr;
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGB565, 0);
    SDL_FreeSurface(decoded);
    if (!converted) return nullptr;

    std::unique_ptr<Bitmap> bitmap(new (std::nothrow) Bitmap);
    if (!bitmap || !resizeBuffer(bitmap->pixels, size_t(converted->w) * converted->h)) {
        SDL_FreeSurface(converted);
        return nullptr;
    }
    bitmap->width = converted->w;
    bitmap->height = converted->h;
    SDL_LockSurface(converted);
    for (int y = 0; y < converted->h; ++y)
        std::memcpy(&bitmap->pixels[size_t(y) * converted->w],
                    static_cast<const uint8_t*>(converted->pixels) + size_t(y) * converted->pitch,
                    size_t(converted->w) * sizeof(uint16_t));
    SDL_UnlockSurface(converted);
    SDL_FreeSurface(converted);
    return bitmap;
}

}  // namespace sys
