// The blits the game's frames are made of, on the default pictures, each beside SDL's own
// blitter doing the same work on the same 16-bit pixels: the keyed ones against SDL's
// run-length accelerated keyed blit with the same key, the opaque background against SDL's
// opaque blit. One benchmark a picture or cell ("Keyed/cell/Exp:3"); scripts/bench prints the
// worst ratio of each kind of picture.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "bench_art.h"
#include "sdl_picture.h"
#include "display/texture_table.h"
#include "screens/button_table.h"

namespace {

constexpr uint16_t key = sys::toRgb565(0, 255, 0);

enum class Kind { Foreground, Whole, Cell, Letter };
constexpr const char* kindNames[] = {"foreground", "whole", "cell", "letter"};

// How the game draws a picture: whole (an empty rectangle), or cut into `cells` rectangles
// side by side, the first of them `first`.
struct Use {
    Kind kind;
    int32_t texture;
    sys::Rect first;
    int32_t cells;
};

constexpr sys::Rect whole{};
constexpr Use pictureUses[] = {
    {Kind::Foreground, TextureId::FethardFront, whole, 1},
    {Kind::Foreground, TextureId::ClonmelFront, whole, 1},

    {Kind::Whole, TextureId::LifeIndicator, whole, 1},
    {Kind::Whole, TextureId::Gun, whole, 1},
    {Kind::Whole, TextureId::GunFire, whole, 1},
    {Kind::Whole, TextureId::MousePtr, whole, 1},
    {Kind::Whole, TextureId::Ape, whole, 1},
    {Kind::Whole, TextureId::FlyingSquirrel, whole, 1},
    {Kind::Whole, TextureId::HealthBarEmpty, whole, 1},
    {Kind::Whole, TextureId::GoldMedal, whole, 1},
    {Kind::Whole, TextureId::SilverMedal, whole, 1},
    {Kind::Whole, TextureId::BronzeMedal, whole, 1},
    {Kind::Whole, TextureId::BigScore, whole, 1},
    {Kind::Whole, TextureId::SmallScore, whole, 1},
    {Kind::Whole, TextureId::Badge, whole, 1},
    {Kind::Whole, TextureId::Level, whole, 1},
    {Kind::Whole, TextureId::Wrenkalt, whole, 1},
    {Kind::Whole, TextureId::Fethard, whole, 1},
    {Kind::Whole, TextureId::Clonmel, whole, 1},
    {Kind::Whole, TextureId::Cashel, whole, 1},
    {Kind::Whole, TextureId::GameName, whole, 1},
    {Kind::Whole, TextureId::HelpPage, whole, 1},
    {Kind::Whole, TextureId::Idea_Layout, whole, 1},
    {Kind::Whole, TextureId::Prog, whole, 1},
    {Kind::Whole, TextureId::Wanted, whole, 1},
    {Kind::Whole, TextureId::GameOver, whole, 1},
    {Kind::Whole, TextureId::Success, whole, 1},
    {Kind::Whole, TextureId::LevelWon, whole, 1},

    // Animation frames, digits and indicators; the buttons' two cells come from their table.
    {Kind::Cell, TextureId::TeethMonster, {0, 0, 102, 106}, 2},
    {Kind::Cell, TextureId::AxeMonster, {0, 0, 120, 147}, 2},
    {Kind::Cell, TextureId::Evil, {0, 0, 121, 144}, 4},
    {Kind::Cell, TextureId::FireMonsterL, {0, 0, 75, 102}, 10},
    {Kind::Cell, TextureId::FireMonsterR, {0, 0, 75, 102}, 10},
    {Kind::Cell, TextureId::Exp, {0, 0, 90, 43}, 20},
    {Kind::Cell, TextureId::Barrel, {0, 0, 28, 28}, 6},
    {Kind::Cell, TextureId::PeaceFlag, {0, 0, 86, 86}, 4},
    {Kind::Cell, TextureId::BarrelFire, {0, 0, 17, 16}, 2},
    {Kind::Cell, TextureId::Bullet, {0, 0, 12, 11}, 3},
    {Kind::Cell, TextureId::Blinker, {0, 0, 31, 10}, 2},
    {Kind::Cell, TextureId::Digit, {0, 0, 16, 26}, 10},
    {Kind::Cell, TextureId::LevelDigits, {0, 0, 50, 42}, 3},
    {Kind::Cell, TextureId::Indicator, {0, 0, 24, 24}, 2},
    {Kind::Cell, TextureId::HealthBarFull, {4, 3, 9, 38}, 1},
    {Kind::Cell, TextureId::Wanted, {103, 168, 254, 356}, 1},

    {Kind::Letter, TextureId::BrightLetters, {0, 0, 31, 40}, 52},
    {Kind::Letter, TextureId::DarkLetters, {0, 0, 31, 40}, 52},
};

// A default picture as the game keys it, and a copy of it as an SDL surface with the same key
// and run-length acceleration.
struct Picture {
    std::unique_ptr<sys::Surface> surface;
    SDL_Surface* sdl = nullptr;
};

std::string stem(int32_t texture) {
    for (const TextureFile& file : textureFiles) {
        if (file.id != texture) continue;
        const std::string path = file.path;
        const size_t start = path.rfind('\\') + 1;
        return path.substr(start, path.rfind('.') - start);
    }
    return "?";
}

// Loaded once from the default art and kept for the whole run; null if it cannot be read.
const Picture* picture(int32_t texture) {
    static Picture pictures[TextureCount];
    Picture& p = pictures[texture];
    if (!p.surface) {
        if (!bench::enterDefaultArt()) return nullptr;
        for (const TextureFile& file : textureFiles) {
            if (file.id != texture) continue;
            const std::unique_ptr<sys::Bitmap> bitmap = sys::loadImage(file.path);
            if (!bitmap) return nullptr;
            p.surface = std::make_unique<sys::Surface>(bitmap->width, bitmap->height, false);
            p.surface->copyBitmap(*bitmap);
            if (file.keyed) p.surface->setColorKey(key);
            p.sdl = bench::sdlCopy(*p.surface, p.surface->hasColorKey());
        }
    }
    return &p;
}

sys::Rect sourceRect(const sys::Surface& s, const sys::Rect& r) {
    return r.right > r.left ? r : sys::Rect{0, 0, s.width(), s.height()};
}

// Where a picture lands: around the middle of the screen, at eight places a few pixels apart
// (as far as it fits). How fast a copy runs depends a little on where its source and its
// destination lie in memory; over eight places that evens out.
constexpr int32_t placeCount = 8;
std::vector<sys::Point> places(const sys::Rect& r) {
    constexpr sys::Point offsets[placeCount] = {{0, 0},   {13, 7},  {29, 3}, {5, 17},
                                                {21, 11}, {37, 23}, {3, 29}, {45, 1}};
    const int32_t w = r.right - r.left, h = r.bottom - r.top;
    std::vector<sys::Point> out;
    for (const sys::Point& d : offsets)
        out.push_back({std::min((sys::ScreenWidth - w) / 2 + d.x, sys::ScreenWidth - w),
                       std::min((sys::ScreenHeight - h) / 2 + d.y, sys::ScreenHeight - h)});
    return out;
}

using Clock = std::chrono::steady_clock;

double nanoseconds(Clock::duration d) {
    return std::chrono::duration<double, std::nano>(d).count();
}

// Our blit and SDL's of the same picture and rectangle to the same places, timed in turns of a
// few microseconds each (at least one blit at each place). Each reports the time per blit of
// its quickest turn, what the blit costs when nothing else on the machine gets in its way, and
// the ratio of the two: a busy neighbour or a moment of contention then counts for neither.
void blitPair(benchmark::State& state, int32_t texture, sys::Rect rect) {
    const Picture* p = picture(texture);
    if (!p) {
        state.SkipWithError("the default art could not be read");
        return;
    }
    const sys::Rect r = sourceRect(*p->surface, rect);
    const std::vector<sys::Point> at = places(r);
    const uint32_t flags = p->surface->hasColorKey() ? sys::BlitSourceKey : sys::BlitNoKey;
    // Both draw onto the same back buffer.
    sys::Surface back(sys::ScreenWidth, sys::ScreenHeight, false);
    SDL_Surface* sdlBack =
        SDL_CreateRGBSurfaceWithFormatFrom(back.pixels(), sys::ScreenWidth, sys::ScreenHeight, 16,
                                           sys::ScreenWidth * 2, SDL_PIXELFORMAT_RGB565);
    const SDL_Rect from{r.left, r.top, r.right - r.left, r.bottom - r.top};
    const auto ours = [&](int64_t i) {
        const sys::Point& place = at[size_t(i % placeCount)];
        return back.bltFast(place.x, place.y, *p->surface, &r, flags);
    };
    const auto theirs = [&](int64_t i) {
        SDL_Rect to{at[size_t(i % placeCount)].x, at[size_t(i % placeCount)].y, 0, 0};
        return SDL_BlitSurface(p->sdl, &from, sdlBack, &to) == 0;
    };
    // The first blits find the picture's runs, as the first frame that draws it does.
    if (!ours(0) || !theirs(0)) {
        state.SkipWithError("a blit was refused");
    } else if (p->surface->hasColorKey() && !SDL_HasSurfaceRLE(p->sdl)) {
        state.SkipWithError("SDL did not encode the picture's runs");
    } else {
        const Clock::time_point start = Clock::now();
        for (int64_t i = 0; i < 2 * placeCount; ++i) ours(i);
        const double once = nanoseconds(Clock::now() - start) / (2 * placeCount);
        const int64_t turn =
            placeCount * std::clamp(int64_t(500 / std::max(once, 1.0)), int64_t(1), int64_t(125));
        double oursBest = 1e300, sdlBest = 1e300;
        for (auto _ : state) {
            const Clock::time_point t0 = Clock::now();
            for (int64_t i = 0; i < turn; ++i) ours(i);
            benchmark::ClobberMemory();
            const Clock::time_point t1 = Clock::now();
            for (int64_t i = 0; i < turn; ++i) theirs(i);
            benchmark::ClobberMemory();
            oursBest = std::min(oursBest, nanoseconds(t1 - t0) / double(turn));
            sdlBest = std::min(sdlBest, nanoseconds(Clock::now() - t1) / double(turn));
        }
        state.counters["ours_ns"] = oursBest;
        state.counters["sdl_ns"] = sdlBest;
        state.counters["ratio"] = oursBest / sdlBest;
    }
    SDL_FreeSurface(sdlBack);
}

std::string cellName(const Use& use, int32_t cell) {
    std::string name = stem(use.texture);
    if (use.kind == Kind::Letter)
        return name + ":" + char(cell < 26 ? 'A' + cell : 'a' + cell - 26);
    if (use.cells > 1) name += ":" + std::to_string(cell);
    return name;
}

void registerPair(Kind kind, const std::string& name, int32_t texture, const sys::Rect& rect) {
    const std::string full = std::string("Keyed/") + kindNames[int(kind)] + "/" + name;
    // A blit takes a microsecond or so: a short run still counts many thousands of them.
    benchmark::RegisterBenchmark(full.c_str(), blitPair, texture, rect)->MinTime(0.02);
}

[[maybe_unused]] const bool registered = [] {
    for (const Use& use : pictureUses)
        for (int32_t cell = 0; cell < use.cells; ++cell) {
            const int32_t width = use.first.right - use.first.left;
            const sys::Rect r{use.first.left + cell * width, use.first.top,
                              use.first.right + cell * width, use.first.bottom};
            registerPair(use.kind, cellName(use, cell), use.texture, r);
        }
    // Each button's picture: the normal cell, and beside it the hovered one.
    std::vector<int32_t> seen;
    for (const ButtonSpot& spot : buttonSpots) {
        bool done = false;
        for (const int32_t texture : seen) done = done || texture == spot.texture;
        if (done) continue;
        seen.push_back(spot.texture);
        const int32_t width = spot.right - spot.left, height = spot.bottom - spot.top;
        for (int32_t cell = 0; cell < 2; ++cell)
            registerPair(Kind::Cell, stem(spot.texture) + ":" + std::to_string(cell), spot.texture,
                         {cell * width, 0, (cell + 1) * width, height});
    }
    return true;
}();

// The background every play frame starts with, our opaque blit and SDL's, each on its own back
// buffer and not in turns: taken in turns, the two copies of 960 KB slow each other down several
// times over.
template <bool sdl>
void opaqueBackground(benchmark::State& state) {
    const Picture* p = picture(TextureId::FethardBackGnd);
    if (!p) {
        state.SkipWithError("the default art could not be read");
        return;
    }
    sys::Surface back(sys::ScreenWidth, sys::ScreenHeight, false);
    SDL_Surface* sdlBack = SDL_CreateRGBSurfaceWithFormat(0, sys::ScreenWidth, sys::ScreenHeight,
                                                          16, SDL_PIXELFORMAT_RGB565);
    for (auto _ : state) {
        if (sdl) {
            SDL_Rect to{0, 0, 0, 0};
            SDL_BlitSurface(p->sdl, nullptr, sdlBack, &to);
        } else {
            back.bltFast(0, 0, *p->surface, nullptr, sys::BlitNoKey);
        }
        benchmark::ClobberMemory();
    }
    SDL_FreeSurface(sdlBack);
}
void OpaqueBackground(benchmark::State& state) { opaqueBackground<false>(state); }
BENCHMARK(OpaqueBackground);
void SdlOpaqueBackground(benchmark::State& state) { opaqueBackground<true>(state); }
BENCHMARK(SdlOpaqueBackground);

// The yardstick of the play frame: one copy of a whole frame.
void MemcpyFullScreen(benchmark::State& state) {
    std::vector<uint16_t> from(size_t(sys::ScreenWidth) * sys::ScreenHeight, 0x1234);
    std::vector<uint16_t> to(from.size());
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), from.size() * 2);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(from.size()) * 2);
}
BENCHMARK(MemcpyFullScreen);

// The same copy after an 18 ms sleep, as the real game makes it between two frames: by then the
// caches have let go of both frames, and a still menu's three passes over a frame (the clear,
// the background, the change test) cost this much each.
void MemcpyFullScreenAfterSleep(benchmark::State& state) {
    std::vector<uint16_t> from(size_t(sys::ScreenWidth) * sys::ScreenHeight, 0x1234);
    std::vector<uint16_t> to(from.size());
    for (auto _ : state) {
        std::this_thread::sleep_for(std::chrono::milliseconds(18));
        const auto start = std::chrono::steady_clock::now();
        std::memcpy(to.data(), from.data(), from.size() * 2);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
        const std::chrono::duration<double> copied = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(copied.count());
    }
}
BENCHMARK(MemcpyFullScreenAfterSleep)
    ->UseManualTime()
    ->Iterations(50)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
