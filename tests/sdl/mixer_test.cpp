// The SDL back end's sound, heard for real: SDL's disk audio driver writes what the mixer plays
// to a file, and the file shows where each effect sat between the speakers and how long it
// sounded.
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
#include <string>
#include <system_error>
#include <vector>

#include "platform/mix.h"
#include "platform/platform.h"
#include "platform/wave.h"
#include "support/bytes.h"
#include "support/default_art.h"
#include "support/harness.h"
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
// 44100 Hz stereo frames, full scale 1. `play` closes the performance down before the sounds it
// played are gone.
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
    return samples;
}

// Plays the sound in `wave` at each x in turn, 20 ms apart, and returns what the mixer played.
std::vector<float> playAt(const std::string& wave, std::vector<float> xs, uint32_t waitMs = 500) {
    return heardWhile(
        [&](sys::Loader& loader, sys::Performance& performance) {
            std::unique_ptr<sys::Segment> segment = loader.loadSegment(wave.c_str());
            ASSERT_NE(segment, nullptr);
            std::unique_ptr<sys::AudioPath> path = performance.createAudioPath3D(64);
            std::unique_ptr<sys::Buffer3D> buffer = path->buffer3D();
            for (const float x : xs) {
                segment->download(performance);
                buffer->setPosition(x, 0.0f, 0.0f);
                EXPECT_TRUE(performance.playSegment(*segment, sys::PlayKind::Secondary, path.get()));
                SDL_Delay(20);
            }
            SDL_Delay(waitMs);
            performance.closeDown();
        });
}

struct Loudness {
    double left = 0, right = 0;
};

// The energy a 0.2 s tone played at each x in turn brought to each side.
Loudness playAt(std::vector<float> xs) {
    ScratchDir dir;
    const std::string tone = dir.file("tone.wav");
    test::writeWave(tone, 44100, 8820);
    const std::vector<float> samples = playAt(tone, std::move(xs));
    Loudness l;
    for (size_t i = 0; i + 1 < samples.size(); i += 2) {
        l.left += double(samples[i]) * samples[i];
        l.right += double(samples[i + 1]) * samples[i + 1];
    }
    return l;
}

// A 16-bit RIFF WAVE of `frames` frames: a square wave of +-8000 switching every 20 frames,
// on every channel.
void writeSquareWave(const std::string& path, int32_t frequency, int32_t channels, int32_t frames) {
    test::Bytes samples;
    for (int32_t i = 0; i < frames; ++i)
        for (int32_t c = 0; c < channels; ++c)
            test::put16(samples, uint16_t(int16_t(i / 20 % 2 ? 8000 : -8000)));
    const test::Bytes out = test::riffFile(
        {{"fmt ", test::formatBody(test::pcm, uint32_t(channels), uint32_t(frequency), 16)},
         {"data", samples}});
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(out.data()), std::streamsize(out.size()));
}

TEST(Mixer, PansEachEffectByItsPositionWithConstantPower) {
    struct Case {
        float x;
        double leftShare;  // of the energy: cos^2 of the pan angle
    } cases[] = {{-0.5f, 1.0}, {-0.25f, 0.854}, {0.0f, 0.5}, {0.25f, 0.146}, {0.5f, 0.0}};
    double total = -1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        const Loudness l = playAt({c.x});
        const double sum = l.left + l.right;
        ASSERT_GT(sum, 0.0) << "nothing was heard";
        EXPECT_NEAR(l.left / sum, c.leftShare, 0.02);
        // The same loudness wherever the effect sits.
        if (total < 0) total = sum;
        EXPECT_NEAR(sum / total, 1.0, 0.05);
    }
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

TEST(Mixer, ASecondEffectDoesNotCutTheFirst) {
    const Loudness left = playAt({-0.5f});
    const Loudness both = playAt({-0.5f, 0.5f});
    EXPECT_NEAR(both.left / left.left, 1.0, 0.05);
    EXPECT_NEAR(both.right / left.left, 1.0, 0.05);
}

// A sound at any rate and with one channel or two sounds on both sides for its whole length at
// the mixer's 44100 Hz.
TEST(Mixer, SoundsOfEveryRateAndChannelCountPlayForTheirWholeLength) {
    struct Case {
        int32_t frequency, channels;
    } cases[] = {{8000, 1}, {11025, 2}, {22050, 1}, {44100, 1}, {44100, 2}, {48000, 2}, {96000, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.frequency << " Hz, " << c.channels << " channels");
        ScratchDir dir;
        const std::string wave = dir.file("square.wav");
        writeSquareWave(wave, c.frequency, c.channels, c.frequency / 4);
        const std::vector<float> heard = playAt(wave, {0.0f}, 400);
        // The frames from the first to the last that sound on each side.
        for (size_t side = 0; side < 2; ++side) {
            size_t first = 0, last = 0;
            bool any = false;
            for (size_t i = side; i < heard.size(); i += 2)
                if (std::fabs(heard[i]) > 1000.0f / 32768) {
                    if (!any) first = i / 2;
                    any = true;
                    last = i / 2;
                }
            ASSERT_TRUE(any) << "side " << side << " was silent";
            EXPECT_NEAR(double(last + 1 - first), 44100 / 4, 40) << "side " << side;
        }
    }
}

// In a process of its own: opens the mixer, leaves the process `roomMb` of memory beyond what
// it holds then, loads the sound, and ends with 0 when it was loaded as `loaded` says.
[[noreturn]] void loadWithRoom(const std::string& wave, size_t roomMb, bool loaded) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::unique_ptr<sys::Loader> loader = sys::createLoader();
    std::unique_ptr<sys::Performance> performance = sys::createPerformance();
    if (!performance->initAudio(64)) std::_Exit(2);
    std::ifstream status("/proc/self/status");
    std::string line;
    size_t heldKb = 0;
    while (std::getline(status, line))
        if (line.rfind("VmSize:", 0) == 0) heldKb = std::stoul(line.substr(7));
    const rlimit limit{rlim_t(heldKb + roomMb * 1024) * 1024, RLIM_INFINITY};
    if (::setrlimit(RLIMIT_AS, &limit) != 0) std::_Exit(3);
    const bool wasLoaded = loader->loadSegment(wave.c_str()) != nullptr;
    // The child ran the test again up to here, with a folder of its own: it goes with the child.
    std::error_code ignored;
    std::filesystem::remove_all(std::filesystem::path(wave).parent_path(), ignored);
    std::_Exit(wasLoaded == loaded ? 0 : 1);
}

// A sound whose conversion needs more memory than there is is refused as it is loaded, and the
// game goes on; with room enough it is loaded.
TEST(MixerDeathTest, ASoundWithoutMemoryForItsConversionIsRefusedNotAnAbort) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    ScratchDir dir;
    const std::string wave = dir.file("long.wav");
    // 4 MB at 8000 Hz mono, 88 MB as the mixer's floats at 44100 Hz stereo.
    writeSquareWave(wave, 8000, 1, 2'000'000);
    EXPECT_EXIT(loadWithRoom(wave, 30, false), testing::ExitedWithCode(0), "");
    EXPECT_EXIT(loadWithRoom(wave, 160, true), testing::ExitedWithCode(0), "");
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

// The effects summed as a mixer without a limit would, each panned as the back end pans.
std::vector<float> unlimitedSum(const std::string& audio, const Together& t) {
    const float angle = (t.x + 0.5f) * 1.5707963f;
    const float gains[2] = {float(std::lround(std::cos(angle) * 255.0f)) / 255.0f,
                            float(std::lround(std::sin(angle) * 255.0f)) / 255.0f};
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
        EXPECT_LE(peakOf(heard), sys::mix::ceiling * 1.00001f);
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
