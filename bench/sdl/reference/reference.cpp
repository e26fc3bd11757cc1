// gallery-sdl-reference first|still|idle: the plainest SDL program that opens the window the game opens
// under the same display (full screen: a borderless window over the display, as where no window
// manager runs), the floor the game's own figures are held against.
//
// first: shows one 800 x 600 16-bit frame, enlarged to the largest 4:3 rectangle that fits, and
//        ends: prints the time from $GALLERY_LAUNCH_NS (the wall clock in nanoseconds when the
//        program was started) to that frame.
// still: shows the same frame (SDL's nearest-neighbour stretch) every 20 ms for 500 frames after 50 of warm-up, pumping events,
//        and prints its own CPU share of one core and the X server's (from /proc of the process
//        $GALLERY_XSERVER_PID).
// idle:  shows the frame once, then only pumps events every 20 ms for as long, and prints the
//        same shares: the floor of a game whose picture does not change.
// Both print one line of "name value" pairs, as gallery-frame-bench does.
#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "../cpu_time.h"

namespace {

constexpr int width = 800, height = 600;
constexpr int warmUpFrames = 50, measuredFrames = 500;
constexpr Uint32 framePeriodMs = 20;

using bench::cpuSeconds;
using bench::processCpuSeconds;
using bench::wallSeconds;

// The largest 4:3 rectangle that fits, centred.
SDL_Rect pictureIn(const SDL_Surface* window) {
    const int w = std::min(window->w, window->h * width / height);
    const int h = w * height / width;
    return {(window->w - w) / 2, (window->h - h) / 2, w, h};
}

// The frame, converted once to the window's own pixels, so each showing is only SDL's stretch.
void show(SDL_Window* window, SDL_Surface* frame) {
    static SDL_Surface* converted = nullptr;
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    if (!surface) return;
    if (!converted) converted = SDL_ConvertSurface(frame, surface->format, 0);
    SDL_Rect target = pictureIn(surface);
    SDL_BlitScaled(converted, nullptr, surface, &target);
    SDL_UpdateWindowSurface(window);
}

}  // namespace

int main(int argc, char** argv) {
    const bool still = argc > 1 && std::strcmp(argv[1], "still") == 0;
    const bool idle = argc > 1 && std::strcmp(argv[1], "idle") == 0;
    const char* launched = std::getenv("GALLERY_LAUNCH_NS");
    const char* xServer = std::getenv("GALLERY_XSERVER_PID");
    // The window's own memory, as the game draws where no graphics card does: no OpenGL behind it.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Rect display{0, 0, width, height};
    SDL_GetDisplayBounds(0, &display);
    SDL_Window* window = SDL_CreateWindow("reference", display.x, display.y, display.w, display.h,
                                          SDL_WINDOW_BORDERLESS);
    SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormat(0, width, height, 16, SDL_PIXELFORMAT_RGB565);
    if (!window || !frame) return 1;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            static_cast<Uint16*>(frame->pixels)[y * frame->pitch / 2 + x] = Uint16(x * 7 + y * 13);
    show(window, frame);
    if (!still && !idle) {
        const double ms = launched ? (wallSeconds(CLOCK_REALTIME) - std::atof(launched) * 1e-9) * 1e3 : -1;
        std::printf("first_frame_ms %.0f\n", ms);
    } else {
        const long x = xServer ? std::atol(xServer) : 0;
        double cpuStart = 0, xStart = 0, wallStart = 0;
        for (int shown = 1; shown <= warmUpFrames + measuredFrames; ++shown) {
            const Uint32 start = SDL_GetTicks();
            SDL_Event event;
            while (SDL_PollEvent(&event)) {
            }
            if (still) show(window, frame);
            if (shown == warmUpFrames) {
                cpuStart = cpuSeconds();
                xStart = processCpuSeconds(x);
                wallStart = wallSeconds();
            }
            const Uint32 spent = SDL_GetTicks() - start;
            if (spent < framePeriodMs) SDL_Delay(framePeriodMs - spent);
        }
        const double wall = wallSeconds() - wallStart;
        std::printf("game_cpu %.2f x_cpu %.2f\n", (cpuSeconds() - cpuStart) / wall * 100.0,
                    (processCpuSeconds(x) - xStart) / wall * 100.0);
    }
    SDL_FreeSurface(frame);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
