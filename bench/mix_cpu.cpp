// The mixer's share of a core: one second of the mix rendered, in the stream's blocks, on the
// still menu (the music alone) and in busy play (the music and eight effects started together at
// the start of the second, across the screen), at the mixer's own rate and at one that resamples
// every sound. The time of an iteration is the share of a core: 10 ms is 1 %.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench_art.h"
#include "platform/mix.h"
#include "platform/wave.h"

namespace {

void renderOneSecond(benchmark::State& state) {
    const bool busy = state.range(0) != 0;
    const int32_t rate = int32_t(state.range(1));
    if (!bench::enterDefaultArt()) {
        state.SkipWithError("the default sounds could not be written");
        return;
    }
    const char* effects[] = {"GunFire", "MonsterDies", "EnemyGunFire", "EnemyGunFire",
                             "EnemyGunFire", "InnocentCry", "VokCry", "GunFire"};
    sys::DecodedSound music;
    std::vector<sys::DecodedSound> sounds(8);
    bool read = sys::decodeSound("Audio/BkGnd.mus", music);
    for (size_t i = 0; i < sounds.size(); ++i)
        read = read && sys::decodeSound((std::string("Audio/") + effects[i] + ".Aud").c_str(), sounds[i]);
    if (!read) {
        state.SkipWithError("a default sound did not read");
        return;
    }
    sys::mix::Mixer mixer;
    mixer.start(rate);
    mixer.play(music, true, true, 0.0f);
    constexpr size_t block = 512;
    std::vector<float> out(2 * block);
    for (auto _ : state) {
        if (busy)
            for (size_t i = 0; i < sounds.size(); ++i) mixer.play(sounds[i], false, false, float(i) / 8 - 0.5f);
        for (size_t done = 0; done < size_t(rate); done += block) mixer.render(out.data(), block);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(renderOneSecond)->ArgNames({"busy", "rate"})->ArgsProduct({{0, 1}, {44100, 48000}})->Unit(benchmark::kMillisecond);

}  // namespace
