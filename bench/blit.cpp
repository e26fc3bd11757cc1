// The blits the game's frames are made of, against plain memcpy and against SDL's own blitter
// with the same colour key and run-length acceleration on the same 16-bit pixels.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "platform/platform.h"

namespace {

constexpr uint16_t key = sys::toRgb565(0, 255, 0);

// A picture whose transparent part is like the game's: a foreground with big open windows,
// or a sprite with a figure in the middle of a green cell.
void paint(sys::Surface& s, bool foreground) {
    for (int32_t y = 0; y < s.height(); ++y)
        for (int32_t x = 0; x < s.width(); ++x) {
            bool open;
            if (foreground)
                open = y < 200 || ((x / 60) % 3 == 1 && (y / 70) % 3 == 1);
            else {
                const int32_t dx = x % 102 - 51, dy = y - 53;
                open = dx * dx + dy * dy > 45 * 45;
            }
            s.pixels()[size_t(y) * s.width() + x] =
                open ? key : uint16_t(0x1234 + x * 7 + y * 13) == key ? 0 : uint16_t(0x1234 + x * 7 + y * 13);
        }
    s.setColorKey(key);
}

SDL_Surface* sdlCopy(const sys::Surface& s, bool keyed) {
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, s.width(), s.height(), 16, SDL_PIXELFORMAT_RGB565);
    for (int32_t y = 0; y < s.height(); ++y)
        std::memcpy(static_cast<uint8_t*>(out->pixels) + y * out->pitch, s.pixels() + size_t(y) * s.width(),
                    size_t(s.width()) * 2);
    if (keyed) {
        SDL_SetColorKey(out, SDL_TRUE, key);
        SDL_SetSurfaceRLE(out, 1);
    }
    return out;
}

void OpaqueFullScreenBlit(benchmark::State& state) {
    sys::Surface back(800, 600, false), picture(800, 600, false);
    paint(picture, true);
    for (auto _ : state) {
        back.bltFast(0, 0, picture, nullptr, sys::BlitNoKey);
        benchmark::DoNotOptimize(back.pixels());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * 800 * 600 * 2);
}
BENCHMARK(OpaqueFullScreenBlit);

void MemcpyFullScreen(benchmark::State& state) {
    std::vector<uint16_t> from(800 * 600, 0x1234), to(800 * 600);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), from.size() * 2);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * 800 * 600 * 2);
}
BENCHMARK(MemcpyFullScreen);

void KeyedBlit(benchmark::State& state) {
    const bool foreground = state.range(0) == 1;
    sys::Surface back(800, 600, false);
    sys::Surface picture(foreground ? 800 : 204, foreground ? 600 : 106, false);
    paint(picture, foreground);
    const sys::Rect cell{0, 0, foreground ? 800 : 102, foreground ? 600 : 106};
    for (auto _ : state) {
        back.bltFast(foreground ? 0 : 300, foreground ? 0 : 200, picture, &cell, sys::BlitSourceKey);
        benchmark::DoNotOptimize(back.pixels());
    }
}
BENCHMARK(KeyedBlit)->Arg(0)->Arg(1)->ArgName("foreground");

void SdlKeyedBlit(benchmark::State& state) {
    const bool foreground = state.range(0) == 1;
    sys::Surface picture(foreground ? 800 : 204, foreground ? 600 : 106, false);
    paint(picture, foreground);
    SDL_Surface* source = sdlCopy(picture, true);
    SDL_Surface* back = SDL_CreateRGBSurfaceWithFormat(0, 800, 600, 16, SDL_PIXELFORMAT_RGB565);
    SDL_Rect from{0, 0, foreground ? 800 : 102, foreground ? 600 : 106};
    for (auto _ : state) {
        SDL_Rect to{foreground ? 0 : 300, foreground ? 0 : 200, 0, 0};
        SDL_BlitSurface(source, &from, back, &to);
        benchmark::DoNotOptimize(back->pixels);
    }
    SDL_FreeSurface(source);
    SDL_FreeSurface(back);
}
BENCHMARK(SdlKeyedBlit)->Arg(0)->Arg(1)->ArgName("foreground");

}  // namespace
