// One F9 capture to a file: copy of the screen, 24-bit conversion, two writes. It runs inside a
// frame, so it should stay well under the 20 ms frame period (aim: 5 ms).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "capture/capture.h"
#include "support/harness.h"

namespace {

// A booted game in a fresh directory with one frame on the screen; removed afterwards.
struct CaptureScene {
    std::string dir;
    CaptureScene() {
        headless::reset();
        dir = test::enterFreshArtDir();
        Game* game = test::bootGame();
        test::runTurns(*game, 1);
    }
    ~CaptureScene() {
        test::shutDownGame();
        headless::reset();
        if (dir.rfind("/tmp/gallery-test-", 0) == 0)
            (void)std::system(("rm -rf '" + dir + "'").c_str());
    }
};

// Holding F9: every capture makes a new file.
void BM_CaptureToNewFile(benchmark::State& state) {
    CaptureScene scene;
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
    for (auto _ : state) {
        captureCount = 0;
        captureScreen();
    }
}
BENCHMARK(BM_CaptureOverExistingFile)->Unit(benchmark::kMillisecond);

}  // namespace

