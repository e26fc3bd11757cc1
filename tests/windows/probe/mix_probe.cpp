// mix-probe.exe AUDIO LOG: the Windows back end's sound alone, for tests/windows/mix.sh: the scene
// of tests/support/mix_scene.h played from the folder AUDIO through the back end's stream, as
// the game plays it; LOG gets the stream's rate ("rate R"), then a line for each sound, "FRAME
// MUSIC X FILE", with the frame of the stream it started at. Ends with 0 once the sounds have died away, 1 when one could not be
// loaded or played.
#include <windows.h>

#include <cstdio>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "platform/mix.h"
#include "platform/platform.h"
#include "support/mix_scene.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: mix-probe AUDIO LOG\n");
        return 2;
    }
    const std::string audio = std::string(argv[1]) + "/";
    CoInitialize(nullptr);  // as the game starts it before its set-up
    std::unique_ptr<sys::Loader> loader = sys::createLoader();
    std::unique_ptr<sys::Performance> performance = sys::createPerformance();
    if (!performance->initAudio(64)) return 1;
    std::vector<std::unique_ptr<sys::Segment>> sounds;
    std::vector<std::unique_ptr<sys::AudioPath>> paths;
    for (const test::MixCue& cue : test::mixScene) {
        sounds.push_back(loader->loadSegment((audio + cue.file).c_str()));
        if (!sounds.back()) return 1;
        paths.push_back(performance->createAudioPath3D(64));
        paths.back()->buffer3D()->setPosition(cue.x, 0.0f, 0.0f);
    }
    FILE* log = std::fopen(argv[2], "w");
    if (!log) return 1;
    std::fprintf(log, "rate %d\n", int(sys::mix::Mixer::instance().rate()));
    for (size_t i = 0; i < std::size(test::mixScene); ++i) {
        const test::MixCue& cue = test::mixScene[i];
        Sleep(cue.afterMs);
        sounds[i]->setRepeats(cue.music);
        if (!sounds[i]->download(*performance) ||
            !performance->playSegment(*sounds[i], cue.music ? sys::PlayKind::Primary : sys::PlayKind::Secondary,
                                      paths[i].get()))
            return 1;
        std::fprintf(log, "%llu %d %.9g %s\n", (unsigned long long)sys::mix::Mixer::instance().lastStart(),
                     cue.music ? 1 : 0, double(cue.x), cue.file);
    }
    std::fclose(log);
    Sleep(1500);
    performance->closeDown();
    return 0;
}
