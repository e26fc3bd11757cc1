// A picture of the game copied into an SDL surface of the same 16-bit pixels, keyed (with SDL's
// run-length acceleration) or not, for SDL's blitter to do the game's work beside ours.
#pragma once

#include <SDL.h>

#include <cstring>

#include "platform/display.h"

namespace bench {

inline SDL_Surface* sdlCopy(const sys::Surface& s, bool keyed) {
    SDL_Surface* out =
        SDL_CreateRGBSurfaceWithFormat(0, s.width(), s.height(), 16, SDL_PIXELFORMAT_RGB565);
    for (int32_t y = 0; y < s.height(); ++y)
        std::memcpy(static_cast<uint8_t*>(out->pixels) + y * out->pitch,
                    s.pixels() + size_t(y) * s.width(), size_t(s.width()) * 2);
    if (keyed) {
        SDL_SetColorKey(out, SDL_TRUE, s.colorKey());
        SDL_SetSurfaceRLE(out, 1);
    }
    return out;
}

}  // namespace bench
