// The whole set-up the game runs at start and at every focus return: the display, the 61
// pictures and the 13 sounds read and decoded again.
#include <benchmark/benchmark.h>

#include "bench_art.h"
#include "support/harness.h"

namespace {

void SetUpResources(benchmark::State& state) {
    if (!bench::enterDefaultArt()) {
        state.SkipWithError("the default art could not be written");
        return;
    }
    headless::reset();
    Game* game = test::bootGame();
    for (auto _ : state) {
        game->releaseResources();
        game->setUpResources();
    }
    test::shutDownGame();
}
BENCHMARK(SetUpResources)->Unit(benchmark::kMillisecond);

}  // namespace
