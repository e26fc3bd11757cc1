// One frame of the play screen in Fethard with a busy street: every window taken, walkers,
// explosions and barrel flashes, the gun firing. It times the game's frame alone: the headless
// back end is told not to copy every presented frame for the tests.
#include <benchmark/benchmark.h>

#include "bench_art.h"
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

void BM_PlayFrameBusyFethard(benchmark::State& state) {
    if (!bench::enterDefaultArt()) {
        state.SkipWithError("the default art could not be written");
        return;
    }
    headless::reset();
    Game* game = test::bootGame();
    headless::keepPresentedFrames(false);
    game->screen = Screen::Playing;
    game->level = 1;
    game->frags = 0;
    headless::setPointer(400, 250);
    headless::setKeyDown(sys::KeyLeftButton, true);
    fillStreet(*game);
    int frame = 0;
    for (auto _ : state) {
        // Refilled well before the explosions run out, so every frame is as busy.
        if (++frame % 60 == 0) fillStreet(*game);
        game->health = 100;
        game->lives = 3;
        game->screen = Screen::Playing;
        game->drawPlayScreen();
    }
    test::shutDownGame();
    headless::reset();
}
BENCHMARK(BM_PlayFrameBusyFethard)->Unit(benchmark::kMicrosecond);

}  // namespace

