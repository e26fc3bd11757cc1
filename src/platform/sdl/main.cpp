// The program's entry for real play: SDL's events and timer first (the window and the sound
// come up when the game asks for them), the game, then SDL closed behind it.
#include <SDL.h>

#include <cstdio>

#include "platform/platform.h"
#include "platform/sdl/sdl_backend.h"

int main(int, char**) {
    if (SDL_Init(SDL_INIT_TIMER | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "SDL: %s\n", SDL_GetError());
        return 1;
    }
    const int status = sys::gameMain();
    sys::sdl::shutDown();
    return status;
}
