// One F9 capture to a file: copy of the screen, 24-bit conversion, two writes. It runs inside a
// frame, so it should stay well under the 20 ms frame period (aim: 5 ms).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "bench_art.h"
#include "capture/capture.h"
#include "support/harness.h"

namespace {

// A booted game with one frame on the screen.
struct CaptureScene {
    bool ready = bench::enterDefaultArt();
    CaptureScene() {
        headless::reset();
        if (ready) test::runTurns(*test::bootGame(), 1);
    }
    ~CaptureScene() {
        test::shutDownGame();
        headless::reset();
    }
};

// Holding F9: every capture makes a new file.
void BM_CaptureToNewFile(benchmark::State& state) {
    CaptureScene scene;
    if (!scene.ready) {
        state.SkipWithError("the default art could not be written");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        ::unlink("GAME0.bmp");
        captureCount = 0;
        state.ResumeTiming();
        captureScreen();
    }
}
BENCHMARK(BM_CaptureToNewFile)->Unit(benchmark::kMillisecond);

// A new run: the capture replaces a file of an earlier run.
void BM_CaptureOverExistingFile(benchmark::State& state) {
    CaptureScene scene;
    if (!scene.ready) {
        state.SkipWithError("the default art could not be written");
        return;
    }
    for (auto _ : state) {
        captureCount = 0;
        captureScreen();
    }
}
BENCHMARK(BM_CaptureOverExistingFile)->Unit(benchmark::kMillisecond);

}  // namespace

