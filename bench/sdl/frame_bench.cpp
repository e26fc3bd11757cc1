// gallery-frame-bench [DIR]: the real game on the SDL back end, in DIR (default: here), left on
// its first screen for 500 frames. Reports the median frame period, its 5th and 95th
// percentiles, and the share of one core the whole process used meanwhile.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/platform.h"
#include "platform/sdl/control.h"
#include "platform/sdl/sdl_backend.h"

namespace {

constexpr int warmUpFrames = 50;
constexpr int measuredFrames = 500;

double cpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
}

double percentile(std::vector<double> values, double p) {
    std::sort(values.begin(), values.end());
    const size_t i = size_t(p * double(values.size() - 1) + 0.5);
    return values[i];
}

void framePeriod(benchmark::State& state) {
    for (auto _ : state) {
        std::vector<double> shownAt;  // seconds, one per presented frame from the warm-up's end
        double cpuAtStart = 0, cpuAtEnd = 0;
        const double tick = 1.0 / double(SDL_GetPerformanceFrequency());
        int frames = 0;
        sdlcontrol::onPresent([&] {
            ++frames;
            if (frames < warmUpFrames || frames > warmUpFrames + measuredFrames) return;
            if (frames == warmUpFrames) cpuAtStart = cpuSeconds();
            shownAt.push_back(double(SDL_GetPerformanceCounter()) * tick);
            if (frames == warmUpFrames + measuredFrames) cpuAtEnd = cpuSeconds();
        });
        sdlcontrol::quitAfterFrames(warmUpFrames + measuredFrames);
        const int status = sys::gameMain();
        sdlcontrol::onPresent(nullptr);
        if (status != 0 || shownAt.size() != size_t(measuredFrames) + 1) {
            state.SkipWithError("the game ended before the frames were measured");
            break;
        }
        std::vector<double> periods;
        for (size_t i = 1; i < shownAt.size(); ++i)
            periods.push_back((shownAt[i] - shownAt[i - 1]) * 1000.0);
        const double wall = shownAt.back() - shownAt.front();
        const double cpu = (cpuAtEnd - cpuAtStart) / wall;
        state.SetIterationTime(wall);
        state.counters["median_ms"] = percentile(periods, 0.5);
        state.counters["p5_ms"] = percentile(periods, 0.05);
        state.counters["p95_ms"] = percentile(periods, 0.95);
        state.counters["cpu_percent"] = cpu * 100.0;
        std::printf("frame period over %d frames: median %.2f ms, 5%% %.2f ms, 95%% %.2f ms; "
                    "CPU %.1f%% of one core\n",
                    measuredFrames, percentile(periods, 0.5), percentile(periods, 0.05),
                    percentile(periods, 0.95), cpu * 100.0);
    }
}
BENCHMARK(framePeriod)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (std::getenv(sys::sdl::openGlProbeVariable)) return sys::sdl::probeOpenGl();
    benchmark::Initialize(&argc, argv);
    if (argc > 1 && chdir(argv[1]) != 0) {
        std::fprintf(stderr, "%s: cannot enter %s\n", argv[0], argv[1]);
        return 2;
    }
    if (SDL_Init(SDL_INIT_TIMER | SDL_INIT_EVENTS) != 0) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    sys::sdl::shutDown();
    return 0;
}
