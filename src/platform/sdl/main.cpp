// The program's entry for real play: the command line first (a bad option ends the program
// before anything is opened), what was remembered of the last run, the folder with the art, SDL's
// events and timer (the window and the sound come up when the game asks for them), the game,
// then SDL closed behind it.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>

#include "platform/art_folder.h"
#include "platform/options.h"
#include "platform/process.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/settings.h"

int main(int argc, char** argv) {
    // The game's own child that finds out how OpenGL draws here, and nothing else.
    if (std::getenv(sys::sdl::openGlProbeVariable)) return sys::sdl::probeOpenGl();
    sys::sdl::takeSignals();
    sys::DisplayOptions options;
    int status = 0;
    if (!sys::parseDisplayOptions(argc, argv, options, status)) return status;
    sys::applyRememberedSettings(options);
    sys::playWhereTheArtIs(sys::artFiles());
    sys::sdl::setDisplayOptions(options);
    if (SDL_Init(SDL_INIT_TIMER | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "SDL: %s\n", SDL_GetError());
        return 1;
    }
    status = sys::gameMain();
    sys::sdl::shutDown();
    return status;
}
