// How long set-up takes to decode and load the 13 default sounds through the headless loader.
// The sounds are written by the art generator that is built beside this program.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <string>

#include "app/game.h"
#include "platform/headless/control.h"
#include "sound/sound_files.h"

namespace {

// Writes the default sounds into a fresh directory and makes it the current one; false when the
// generator is missing or fails.
bool enterDefaultSounds() {
    char self[PATH_MAX] = {};
    const ssize_t length = ::readlink("/proc/self/exe", self, sizeof self - 1);
    if (length <= 0) return false;
    std::string tool(self, size_t(length));
    tool = tool.substr(0, tool.rfind('/') + 1) + "gallery-art";
    char pattern[] = "/tmp/gallery-bench-XXXXXX";
    const char* dir = ::mkdtemp(pattern);
    if (!dir) return false;
    const std::string command = "'" + tool + "' '" + dir + "'";
    return std::system(command.c_str()) == 0 && ::chdir(dir) == 0;
}

void loadTheThirteenSounds(benchmark::State& state) {
    static const bool ready = enterDefaultSounds();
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

