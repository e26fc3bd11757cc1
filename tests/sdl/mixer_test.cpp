// The SDL back end's sound, heard for real: SDL's disk audio driver writes what the mixer plays
// to a file, and the file shows where each effect sat between the speakers and how long it
// sounded.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <SDL.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include "platform/platform.h"
#include "support/bytes.h"
#include "support/harness.h"

namespace {

// A folder of its own for each test's files, removed with it.
struct ScratchDir {
    ScratchDir() { EXPECT_NE(::mkdtemp(path), nullptr); }
    ~ScratchDir() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    std::string file(const char* name) const { return std::string(path) + "/" + name; }
    char path[32] = "/tmp/gallery-mixer-XXXXXX";
};

// Plays the sound in `wave` at each x in turn, 20 ms apart, and returns what the mixer played:
// 44100 Hz, 16-bit stereo frames.
std::vector<int16_t> playAt(const std::string& wave, std::vector<float> xs, uint32_t waitMs = 500) {
    ScratchDir dir;
    const std::string out = dir.file("out.raw");
    ::setenv("SDL_AUDIODRIVER", "disk", 1);
    ::setenv("SDL_DISKAUDIOFILE", out.c_str(), 1);
    {
        std::unique_ptr<sys::Loader> loader = sys::createLoader();
        std::unique_ptr<sys::Performance> performance = sys::createPerformance();
        EXPECT_TRUE(performance->initAudio(64));
        std::unique_ptr<sys::Segment> segment = loader->loadSegment(wave.c_str());
        EXPECT_NE(segment, nullptr);
        if (!segment) return {};
        std::unique_ptr<sys::AudioPath> path = performance->createAudioPath3D(64);
        std::unique_ptr<sys::Buffer3D> buffer = path->buffer3D();
        for (const float x : xs) {
            segment->download(*performance);
            buffer->setPosition(x, 0.0f, 0.0f);
            EXPECT_TRUE(performance->playSegment(*segment, sys::PlayKind::Secondary, path.get()));
            SDL_Delay(20);
        }
        SDL_Delay(waitMs);
        performance->closeDown();
    }
    std::ifstream in(out, std::ios::binary);
    std::vector<int16_t> samples;
    int16_t frame[2];
    while (in.read(reinterpret_cast<char*>(frame), sizeof frame)) samples.insert(samples.end(), frame, frame + 2);
    return samples;
}

struct Loudness {
    double left = 0, right = 0;
};

// The energy a 0.2 s tone played at each x in turn brought to each side.
Loudness playAt(std::vector<float> xs) {
    ScratchDir dir;
    const std::string tone = dir.file("tone.wav");
    test::writeWave(tone, 44100, 8820);
    const std::vector<int16_t> samples = playAt(tone, std::move(xs));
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
        const std::vector<int16_t> heard = playAt(wave, {0.0f}, 400);
        // The frames from the first to the last that sound on each side.
        for (size_t side = 0; side < 2; ++side) {
            size_t first = 0, last = 0;
            bool any = false;
            for (size_t i = side; i < heard.size(); i += 2)
                if (std::abs(heard[i]) > 1000) {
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
    std::_Exit(wasLoaded == loaded ? 0 : 1);
}

// A sound whose conversion needs more memory than there is is refused as it is loaded, and the
// game goes on; with room enough it is loaded.
TEST(MixerDeathTest, ASoundWithoutMemoryForItsConversionIsRefusedNotAnAbort) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    ScratchDir dir;
    const std::string wave = dir.file("long.wav");
    // 4 MB at 8000 Hz mono, 44 MB at the mixer's 44100 Hz stereo.
    writeSquareWave(wave, 8000, 1, 2'000'000);
    EXPECT_EXIT(loadWithRoom(wave, 30, false), testing::ExitedWithCode(0), "");
    EXPECT_EXIT(loadWithRoom(wave, 160, true), testing::ExitedWithCode(0), "");
}

}  // namespace
