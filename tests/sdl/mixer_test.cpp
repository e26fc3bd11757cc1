// The SDL back end's sound, heard for real: SDL's disk audio driver writes what the device was
// given to a file, which must hold, sample for sample, what the shared mixer renders for the same
// sounds started at the same frames; and whatever the game plays at once stays under the ceiling.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

#include "platform/mix.h"
#include "platform/platform.h"
#include "platform/wave.h"
#include "support/bytes.h"
#include "support/default_art.h"
#include "support/harness.h"
#include "support/mix_scene.h"
#include "support/temp_dir.h"

namespace {

// A folder of its own for each test's files, removed with it.
struct ScratchDir {
    ScratchDir() : path(test::makeTempDir("gallery-mixer")) { EXPECT_FALSE(path.empty()); }
    ~ScratchDir() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    std::string file(const char* name) const { return path + "/" + name; }
    std::string path;
};

// What the mixer played while `play` ran with the audio open on SDL's disk audio driver:
// 44100 Hz stereo frames, full scale 1, from the mixer's first frame on. `play` closes the
// performance down before the sounds it played are gone. SDL's audio thread writes silence while
// the device is still paused: on a busy machine a buffer or more of it can come before the
// back end lets the device play, and that silence is the device's, not the mixer's.
std::vector<float> heardWhile(const std::function<void(sys::Loader&, sys::Performance&)>& play) {
    ScratchDir dir;
    const std::string out = dir.file("out.raw");
    ::setenv("SDL_AUDIODRIVER", "disk", 1);
    ::setenv("SDL_DISKAUDIOFILE", out.c_str(), 1);
    {
        std::unique_ptr<sys::Loader> loader = sys::createLoader();
        std::unique_ptr<sys::Performance> performance = sys::createPerformance();
        EXPECT_TRUE(performance->initAudio(64));
        play(*loader, *performance);
        performance->closeDown();
    }
    std::ifstream in(out, std::ios::binary);
    std::vector<float> samples;
    float frame[2];
    while (in.read(reinterpret_cast<char*>(frame), sizeof frame)) samples.insert(samples.end(), frame, frame + 2);
    const uint64_t heardFrames = samples.size() / 2, mixed = sys::mix::Mixer::instance().rendered();
    EXPECT_GE(heardFrames, mixed) << "the device lost frames the mixer gave it";
    const size_t paused = 2 * size_t(heardFrames > mixed ? heardFrames - mixed : 0);
    EXPECT_EQ(std::count(samples.begin(), samples.begin() + long(paused), 0.0f), long(paused))
        << "sound before the device played";
    samples.erase(samples.begin(), samples.begin() + long(paused));
    return samples;
}

// The default sounds of the scene, started through the back end while its stream plays; the
// frame of the stream each started at is noted in `frames`.
std::vector<float> playScene(const std::string& audio, std::vector<uint64_t>& frames) {
    const auto& scene = test::mixScene;
    return heardWhile([&](sys::Loader& loader, sys::Performance& performance) {
        std::vector<std::unique_ptr<sys::Segment>> sounds;
        std::vector<std::unique_ptr<sys::AudioPath>> paths;
        for (const test::MixCue& cue : scene) {
            sounds.push_back(loader.loadSegment((audio + cue.file).c_str()));
            ASSERT_NE(sounds.back(), nullptr) << cue.file;
            paths.push_back(performance.createAudioPath3D(64));
            paths.back()->buffer3D()->setPosition(cue.x, 0.0f, 0.0f);
        }
        for (size_t i = 0; i < std::size(scene); ++i) {
            SDL_Delay(scene[i].afterMs);
            sounds[i]->setRepeats(scene[i].music);
            sounds[i]->download(performance);
            EXPECT_TRUE(performance.playSegment(*sounds[i], scene[i].music ? sys::PlayKind::Primary : sys::PlayKind::Secondary,
                                                paths[i].get()));
            frames.push_back(sys::mix::Mixer::instance().lastStart());
        }
        SDL_Delay(1500);
        performance.closeDown();
    });
}

// What the SDL device was given is what the mixer renders for the same sounds started at the
// same frames, to the last bit: the mix is the shared one, and SDL only streams it.
TEST(Mixer, TheDeviceIsGivenTheSharedMixSampleForSample) {
    const test::DefaultArt& art = test::defaultArt();
    ASSERT_TRUE(art.written) << art.dir;
    const std::string audio = art.dir + "/Audio/";
    const auto& scene = test::mixScene;
    std::vector<uint64_t> frames;
    const std::vector<float> heard = playScene(audio, frames);
    ASSERT_EQ(frames.size(), std::size(scene));
    ASSERT_GT(heard.size(), 2u * 44100);

    std::vector<sys::DecodedSound> sounds(std::size(scene));
    for (size_t i = 0; i < sounds.size(); ++i) ASSERT_TRUE(sys::decodeSound((audio + scene[i].file).c_str(), sounds[i]));
    sys::mix::Mixer mixer;
    mixer.start(sys::mix::preferredRate);
    std::vector<float> rendered;
    auto renderTo = [&](uint64_t frame) {
        const size_t from = rendered.size();
        rendered.resize(2 * size_t(frame));
        mixer.render(rendered.data() + from, (rendered.size() - from) / 2);
    };
    for (size_t i = 0; i < sounds.size(); ++i) {
        renderTo(frames[i]);
        mixer.play(sounds[i], scene[i].music, scene[i].music, scene[i].x);
    }
    renderTo(heard.size() / 2);
    size_t differing = 0, first = SIZE_MAX;
    for (size_t i = 0; i < heard.size(); ++i)
        if (heard[i] != rendered[i]) {
            ++differing;
            first = std::min(first, i);
        }
    EXPECT_EQ(differing, 0u) << "the first at frame " << first / 2 << " of " << heard.size() / 2;
    float peak = 0;
    for (float v : heard) peak = std::max(peak, std::fabs(v));
    EXPECT_GT(peak, 0.3f) << "the scene was hardly heard";
}

// Every focus return opens the mixer again: its first mixes must never reach the limiter of a
// mixer closed before (freed with it), whatever the timing of the audio thread.
TEST(Mixer, AMixerOpenedAgainNeverRunsTheClosedOnesLimiter) {
    ScratchDir dir;
    ::setenv("SDL_AUDIODRIVER", "disk", 1);
    ::setenv("SDL_DISKAUDIOFILE", dir.file("out.raw").c_str(), 1);
    ::setenv("SDL_DISKAUDIODELAY", "0", 1);  // the audio thread mixes as fast as it can
    for (int cycle = 0; cycle < 200; ++cycle) {
        std::unique_ptr<sys::Performance> performance = sys::createPerformance();
        ASSERT_TRUE(performance->initAudio(64)) << cycle;
        performance->closeDown();
    }
    ::unsetenv("SDL_DISKAUDIODELAY");
}

TEST(Mixer, WithoutAnAudioDeviceFilesAreStillReadAndPlaysAreSilent) {
    ScratchDir dir;
    const std::string tone = dir.file("tone.wav");
    test::writeWave(tone);
    ::setenv("SDL_AUDIODRIVER", "no-such-device", 1);
    std::unique_ptr<sys::Loader> loader = sys::createLoader();
    std::unique_ptr<sys::Performance> performance = sys::createPerformance();
    EXPECT_FALSE(performance->initAudio(64));
    std::unique_ptr<sys::Segment> segment = loader->loadSegment(tone.c_str());
    ASSERT_NE(segment, nullptr);
    EXPECT_EQ(loader->loadSegment(dir.file("missing.wav").c_str()), nullptr);
    std::unique_ptr<sys::AudioPath> path = performance->createAudioPath3D(64);
    segment->download(*performance);
    EXPECT_FALSE(performance->playSegment(*segment, sys::PlayKind::Secondary, path.get()));
    EXPECT_TRUE(performance->stop());
    performance->closeDown();
}

// ---- the ceiling of the mix, heard with the default sounds

// The loudest 50 ms of stereo frames: the mean power of both sides, in dB (a full-scale square
// wave is 0 dB).
double loudest50msDb(const std::vector<float>& s) {
    constexpr size_t window = 44100 / 20;
    auto power = [&](size_t frame) {
        return (double(s[2 * frame]) * s[2 * frame] + double(s[2 * frame + 1]) * s[2 * frame + 1]) / 2;
    };
    double sum = 0, loudest = 0;
    for (size_t i = 0; i < s.size() / 2; ++i) {
        sum += power(i);
        if (i >= window) sum -= power(i - window);
        loudest = std::max(loudest, sum / window);
    }
    return 10 * std::log10(std::max(loudest, 1e-12));
}

// Effects that the game starts in one frame, all at the pointer's x.
struct Together {
    const char* what;
    float x;
    std::vector<const char*> sounds;
    bool overMusic;
};

// The effects summed as a mixer without a limit would, each panned as the game pans, at the
// game's level.
std::vector<float> unlimitedSum(const std::string& audio, const Together& t) {
    const double angle = (t.x + 0.5) * 1.5707963267948966;
    const float gains[2] = {float(std::cos(angle) * sys::mix::level), float(std::sin(angle) * sys::mix::level)};
    std::vector<float> sum;
    for (const char* name : t.sounds) {
        sys::DecodedSound s;  // mono at 44100 Hz, as the generator writes every effect
        EXPECT_TRUE(sys::decodeSound((audio + name).c_str(), s)) << name;
        sum.resize(std::max(sum.size(), 2 * s.samples.size()));
        for (size_t i = 0; i < s.samples.size(); ++i)
            for (size_t side = 0; side < 2; ++side)
                sum[2 * i + side] += float(s.samples[i]) / 32768.0f * gains[side];
    }
    return sum;
}

float peakOf(const std::vector<float>& s) {
    float peak = 0;
    for (float v : s) peak = std::max(peak, std::fabs(v));
    return peak;
}

// However many sound at once, no sample reaches full scale, or even the ceiling of the mix; what
// stays under the ceiling is left as it is, and what would pass it keeps its loudness within
// 3 dB of what a mixer that only clips would play.
TEST(Mixer, NothingTheGamePlaysAtOnceGoesPastTheCeiling) {
    const test::DefaultArt& art = test::defaultArt();
    ASSERT_TRUE(art.written) << art.dir;
    const std::string audio = art.dir + "/Audio/";
    // Where the game puts an effect with the pointer in column `x`.
    auto at = [](int32_t x) { return float(x - 400) * 0.00125f; };
    const Together cases[] = {
        {"a shot at the centre", at(400), {"GunFire.Aud"}, false},
        {"a kill at the right edge", at(799), {"GunFire.Aud", "MonsterDies.Aud"}, false},
        {"a kill at the left edge", at(0), {"GunFire.Aud", "MonsterDies.Aud"}, false},
        {"a kill right of the centre", at(450), {"GunFire.Aud", "MonsterDies.Aud"}, false},
        {"two volleys at the centre", at(400), {"EnemyGunFire.Aud", "EnemyGunFire.Aud"}, false},
        {"eight effects at the right edge over the music",
         at(799),
         {"GunFire.Aud", "MonsterDies.Aud", "EnemyGunFire.Aud", "EnemyGunFire.Aud",
          "EnemyGunFire.Aud", "EnemyGunFire.Aud", "InnocentCry.Aud", "VokCry.Aud"},
         true},
    };
    for (const Together& t : cases) {
        SCOPED_TRACE(t.what);
        const std::vector<float> heard = heardWhile([&](sys::Loader& loader, sys::Performance& performance) {
            std::unique_ptr<sys::Segment> music;
            std::unique_ptr<sys::AudioPath> musicPath = performance.createAudioPath3D(64);
            if (t.overMusic) {
                music = loader.loadSegment((audio + "BkGnd.mus").c_str());
                ASSERT_NE(music, nullptr);
                music->setRepeats(true);
                EXPECT_TRUE(performance.playSegment(*music, sys::PlayKind::Primary, musicPath.get()));
                SDL_Delay(300);
            }
            std::vector<std::unique_ptr<sys::Segment>> effects;
            std::vector<std::unique_ptr<sys::AudioPath>> paths;
            std::vector<std::unique_ptr<sys::Buffer3D>> buffers;
            for (const char* name : t.sounds) {
                effects.push_back(loader.loadSegment((audio + name).c_str()));
                ASSERT_NE(effects.back(), nullptr) << name;
                paths.push_back(performance.createAudioPath3D(64));
                buffers.push_back(paths.back()->buffer3D());
                buffers.back()->setPosition(t.x, 0.0f, 0.0f);
            }
            for (size_t i = 0; i < effects.size(); ++i) {
                effects[i]->download(performance);
                EXPECT_TRUE(performance.playSegment(*effects[i], sys::PlayKind::Secondary, paths[i].get()));
            }
            SDL_Delay(1300);
            performance.closeDown();
        });
        ASSERT_GT(heard.size(), 2u * 44100);
        size_t clipped = 0;
        for (float v : heard) clipped += std::fabs(v) >= 32767.0f / 32768.0f;
        EXPECT_EQ(clipped, 0u) << "samples at full scale";
        EXPECT_LE(peakOf(heard), sys::mix::ceiling);
        if (t.overMusic) continue;  // the music's part is not modelled

        const std::vector<float> sum = unlimitedSum(audio, t);
        std::vector<float> clippedSum = sum;
        for (float& v : clippedSum) v = std::clamp(v, -1.0f, 1.0f);
        const double mixed = loudest50msDb(heard), unlimited = loudest50msDb(sum);
        if (peakOf(sum) <= sys::mix::ceiling) {
            EXPECT_NEAR(mixed, unlimited, 0.2) << "under the ceiling, the mix is left as it is";
        } else {
            EXPECT_GE(mixed, loudest50msDb(clippedSum) - 3.0) << "the clipped mix: " << loudest50msDb(clippedSum);
            EXPECT_LE(mixed, unlimited + 0.2);
        }
        RecordProperty(std::string(t.what) + ": loudest 50 ms, dB", std::to_string(mixed));
    }
}

}  // namespace
