// How long set-up takes to decode and load the 13 default sounds through the headless loader.
// The sounds are written by the art generator that is built beside this program.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <string>

#include "game/game.h"
#include "bench_art.h"
#include "platform/headless/control.h"
#include "sound/sound_files.h"

namespace {

void loadTheThirteenSounds(benchmark::State& state) {
    const bool ready = bench::enterDefaultArt();
    if (!ready) {
        state.SkipWithError("the default sounds could not be written");
        return;
    }
    headless::reset();
    Game game;
    for (auto _ : state) {
        game.setUpAudio();
        bool loaded = true;
        for (const SoundFile& file : soundFiles)
            loaded = loaded && game.loadSound(file.path, game.sounds[file.id]);
        if (!loaded) {
            state.SkipWithError("a default sound did not load");
            break;
        }
        game.releaseAudio();
        headless::clearSoundEvents();
    }
    game.releaseAudio();
}
BENCHMARK(loadTheThirteenSounds)->Unit(benchmark::kMillisecond);

}  // namespace

