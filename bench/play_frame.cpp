// One frame of the play screen in Fethard with a busy street: every window taken, walkers,
// explosions and barrel flashes, the gun firing. It times the game's frame alone: the headless
// back end is told not to copy every presented frame for the tests.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <map>
#include <thread>
#include <utility>
#include <vector>

#include "bench_art.h"
#include "sdl_picture.h"
#include "support/harness.h"

namespace {

constexpr int32_t teethPlaces[][2] = {{194, 138}, {304, 130}, {349, 111}, {459, 111}, {600, 159},
                                      {426, 249}, {222, 405}, {445, 333}, {328, 298}};

// Fills the street again: 9 pop-ups, 2 walkers, 4 explosions, 2 barrel flashes.
void fillStreet(Game& game) {
    game.clearActors();
    sys::srand(12345);
    for (const auto& p : teethPlaces)
        game.spawnActor(p[0], p[1], Heading::Still, SpriteKind::TeethMonster, 2, 10, 102, 106);
    game.spawnActor(500, 396, Heading::Left, SpriteKind::AxeMonster, 2, 6, 120, 147);
    game.spawnActor(100, 396, Heading::Right, SpriteKind::AxeMonster, 2, 6, 120, 147);
    for (int i = 0; i < 4; ++i)
        game.spawnActor(150 + 140 * i, 250, Heading::Still, SpriteKind::Exp, 20, 3, 90, 43);
    game.spawnActor(300, 200, Heading::Still, SpriteKind::BarrelFire, 2, 3, 17, 16);
    game.spawnActor(560, 260, Heading::Still, SpriteKind::BarrelFire, 2, 3, 17, 16);
    headless::clearSoundEvents();
}

// The game booted in the middle of a busy level; null when the art could not be written.
Game* startBusyStreet() {
    if (!bench::enterDefaultArt()) return nullptr;
    headless::reset();
    Game* game = test::bootGame();
    headless::keepPresentedFrames(false);
    game->screen = Screen::Playing;
    game->level = 1;
    game->frags = 0;
    headless::setPointer(400, 250);
    headless::setKeyDown(sys::KeyLeftButton, true);
    fillStreet(*game);
    return game;
}

// One more frame of the busy street, refilled well before the explosions run out, so every
// frame is as busy.
void drawBusyFrame(Game& game, int frame) {
    if (frame % 60 == 0) fillStreet(game);
    game.health = 100;
    game.lives = 3;
    game.screen = Screen::Playing;
    game.drawPlayScreen();
}

void BM_PlayFrameBusyFethard(benchmark::State& state) {
    Game* game = startBusyStreet();
    if (!game) {
        state.SkipWithError("the default art could not be written");
        return;
    }
    int frame = 0;
    for (auto _ : state) drawBusyFrame(*game, ++frame);
    test::shutDownGame();
    headless::reset();
}
BENCHMARK(BM_PlayFrameBusyFethard)->Unit(benchmark::kMicrosecond);

using Clock = std::chrono::steady_clock;
double milliseconds(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// Bytes a second that one core moves in a copy far larger than the caches, reading and writing
// counted alike: the quickest of a few copies of 64 MB.
double copyBandwidth() {
    constexpr size_t size = size_t(64) << 20;
    std::vector<uint8_t> from(size, 1), to(size, 2);
    double best = 1e300;
    for (int i = 0; i < 5; ++i) {
        const Clock::time_point start = Clock::now();
        std::memcpy(to.data(), from.data(), size);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
        best = std::min(best, milliseconds(Clock::now() - start));
    }
    return 2.0 * double(size) / (best * 1e-3);
}

// The bytes a frame must read: the source pixels its blits copy (a keyed blit reads only the
// pixels that are not the key).
double bytesRead(const std::vector<sys::Surface::Command>& frame) {
    double bytes = 0;
    for (const sys::Surface::Command& c : frame) {
        if (!c.source) continue;
        const sys::Surface& s = *c.source;
        for (int32_t y = c.rect.top; y < c.rect.bottom; ++y)
            for (int32_t x = c.rect.left; x < c.rect.right; ++x)
                bytes += !c.keyed || s.pixels()[size_t(y) * s.width() + x] != s.colorKey() ? 2 : 0;
    }
    return bytes;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The busy frame as the player's machine sees it: after an 18 ms sleep, as between two real
// frames, when the caches have let go of it. Beside it, in the same run and after a sleep each,
// the same blits through SDL (the keyed ones run-length encoded, as SDL does best), and the floor
// of any way to draw it: the bytes it must read and write (every pixel of the frame once) at the
// copy bandwidth this machine reaches. Each time is the median of the run's frames.
void BusyFrameAfterSleep(benchmark::State& state) {
    Game* game = startBusyStreet();
    if (!game) {
        state.SkipWithError("the default art could not be written");
        return;
    }
    game->drawPlayScreen();
    const std::vector<sys::Surface::Command> frame = game->backSurface->shownCommands();
    std::map<std::pair<const sys::Surface*, bool>, SDL_Surface*> pictures;
    for (const sys::Surface::Command& c : frame)
        if (c.source && !pictures[{c.source, c.keyed}])
            pictures[{c.source, c.keyed}] = bench::sdlCopy(*c.source, c.keyed);
    SDL_Surface* back = SDL_CreateRGBSurfaceWithFormat(0, sys::ScreenWidth, sys::ScreenHeight, 16,
                                                       SDL_PIXELFORMAT_RGB565);
    const double bytes = bytesRead(frame) + double(sys::ScreenWidth) * sys::ScreenHeight * 2;
    const double limitMs = bytes / copyBandwidth() * 1e3;
    std::vector<double> ours, sdl;
    int count = 0;
    for (auto _ : state) {
        std::this_thread::sleep_for(std::chrono::milliseconds(18));
        const Clock::time_point start = Clock::now();
        drawBusyFrame(*game, ++count);
        const Clock::duration drawn = Clock::now() - start;
        std::this_thread::sleep_for(std::chrono::milliseconds(18));
        const Clock::time_point sdlStart = Clock::now();
        for (const sys::Surface::Command& c : frame) {
            if (!c.source) {
                SDL_FillRect(back, nullptr, c.fill);
                continue;
            }
            SDL_Rect from{c.rect.left, c.rect.top, c.rect.right - c.rect.left, c.rect.bottom - c.rect.top};
            SDL_Rect to{c.x, c.y, 0, 0};
            SDL_BlitSurface(pictures[{c.source, c.keyed}], &from, back, &to);
        }
        benchmark::ClobberMemory();
        sdl.push_back(milliseconds(Clock::now() - sdlStart));
        ours.push_back(milliseconds(drawn));
        state.SetIterationTime(std::chrono::duration<double>(drawn).count());
    }
    state.counters["blits"] = double(frame.size());
    state.counters["frame_mb"] = bytes / 1e6;
    state.counters["ours_ms"] = median(ours);
    state.counters["sdl_ms"] = median(sdl);
    state.counters["limit_ms"] = limitMs;
    state.counters["per_limit"] = median(ours) / limitMs;
    state.counters["per_sdl"] = median(ours) / median(sdl);
    for (const auto& picture : pictures) SDL_FreeSurface(picture.second);
    SDL_FreeSurface(back);
    test::shutDownGame();
    headless::reset();
}
BENCHMARK(BusyFrameAfterSleep)->UseManualTime()->Iterations(60)->Unit(benchmark::kMicrosecond);

}  // namespace

