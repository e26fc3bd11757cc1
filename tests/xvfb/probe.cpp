// gallery-probe FRAMES: the real game on the SDL back end, as build/gallery runs it, that prints
// "clock MS" for every read of the seed clock and asks to quit after FRAMES presented frames.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>

#include "platform/control.h"
#include "platform/platform.h"
#include "platform/sdl/sdl_backend.h"

int main(int argc, char** argv) {
    if (argc != 2 || std::atoi(argv[1]) <= 0) {
        std::fprintf(stderr, "usage: gallery-probe FRAMES\n");
        return 2;
    }
    if (SDL_Init(SDL_INIT_TIMER | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "SDL: %s\n", SDL_GetError());
        return 1;
    }
    sys::control::onTimeGetTime([](uint32_t ms) {
        std::printf("clock %u\n", ms);
        std::fflush(stdout);
    });
    sys::control::quitAfterFrames(std::atoi(argv[1]));
    const int status = sys::gameMain();
    sys::sdl::shutDown();
    return status;
}
