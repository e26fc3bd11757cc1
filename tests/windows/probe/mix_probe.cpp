// mix-probe.exe AUDIO CASE: the Windows back end's sound, for the tests under Wine: the music
// from the folder AUDIO loops, and after half a second the effects of CASE start together with
// the pointer at the right edge, as the game starts them in one frame. Ends with 0 once they
// have died away, with 1 when a sound could not be loaded or played.
//   kill:  the shot and the monster's death
//   eight: the shot, the death, four volleys, the bystander's cry and the player's groan
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/platform.h"

int main(int argc, char** argv) {
    if (argc != 3 || (std::strcmp(argv[2], "kill") != 0 && std::strcmp(argv[2], "eight") != 0)) {
        std::fprintf(stderr, "usage: mix-probe AUDIO kill|eight\n");
        return 2;
    }
    const std::string audio = std::string(argv[1]) + "/";
    std::vector<std::string> effects = {"GunFire.Aud", "MonsterDies.Aud"};
    if (std::strcmp(argv[2], "eight") == 0)
        effects.insert(effects.end(), {"EnemyGunFire.Aud", "EnemyGunFire.Aud", "EnemyGunFire.Aud",
                                       "EnemyGunFire.Aud", "InnocentCry.Aud", "VokCry.Aud"});
    const float rightEdge = (799 - 400) * 0.00125f;

    std::unique_ptr<sys::Loader> loader = sys::createLoader();
    std::unique_ptr<sys::Performance> performance = sys::createPerformance();
    if (!performance->initAudio(64)) return 1;
    std::unique_ptr<sys::Segment> music = loader->loadSegment((audio + "BkGnd.mus").c_str());
    std::unique_ptr<sys::AudioPath> musicPath = performance->createAudioPath3D(64);
    std::vector<std::unique_ptr<sys::Segment>> segments;
    std::vector<std::unique_ptr<sys::AudioPath>> paths;
    for (const std::string& name : effects) {
        segments.push_back(loader->loadSegment((audio + name).c_str()));
        paths.push_back(performance->createAudioPath3D(64));
        if (!segments.back()) return 1;
        paths.back()->buffer3D()->setPosition(rightEdge, 0.0f, 0.0f);
    }
    if (!music || !music->download(*performance) || !music->setRepeats(true) ||
        !performance->playSegment(*music, sys::PlayKind::Primary, musicPath.get()))
        return 1;
    Sleep(500);
    for (size_t i = 0; i < segments.size(); ++i)
        if (!segments[i]->download(*performance) ||
            !performance->playSegment(*segments[i], sys::PlayKind::Secondary, paths[i].get()))
            return 1;
    Sleep(1500);
    performance->closeDown();
    return 0;
}
