// The whole set-up the game runs at start and at every focus return: the display, the 61
// pictures and the 13 sounds read and decoded again.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>

#include "support/harness.h"

namespace {

void SetUpResources(benchmark::State& state) {
    headless::reset();
    const char* art = std::getenv("GALLERY_BENCH_ART");  // a folder of real art, if given
    if (art)
        benchmark::DoNotOptimize(::chdir(art));
    else
        test::enterFreshArtDir();
    Game* game = test::bootGame();
    for (auto _ : state) {
        game->releaseResources();
        game->setUpResources();
    }
    test::shutDownGame();
}
BENCHMARK(SetUpResources)->Unit(benchmark::kMillisecond);

}  // namespace
