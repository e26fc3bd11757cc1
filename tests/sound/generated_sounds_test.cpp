// The default sounds the art generator writes: every file the game reads, decodable, clean, and a
// music loop that joins without a click.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <string>

#include "platform/wave.h"

namespace {

// One row of the effects table: a file name under the generator's Audio directory, and the longest
// length in seconds that still passes.
struct SoundFile {
    const char* name;
    float longestSeconds;
};

// The effects are short; the longest ones are the groans and the growl.
constexpr SoundFile effectFiles[] = {
    {"Timeout.Aud", 1.0f},     {"Button.Aud", 0.2f},  {"Type.Aud", 0.1f},
    {"MouseOver.Aud", 0.2f},   {"Brask1.Aud", 1.0f},  {"Brask2.Aud", 1.0f},
    {"Brask3.Aud", 1.0f},      {"GunFire.Aud", 0.8f}, {"EnemyGunFire.Aud", 0.8f},
    {"InnocentCry.Aud", 0.8f}, {"VokCry.Aud", 1.5f},  {"MonsterDies.Aud", 1.5f},
};
// The largest 16-bit sample. The peaks compared with it are held in 32 bits, so a sample of -32768
// counts as 32768 and fails the clipping check like 32767 does.
constexpr int32_t fullScale = 32767;

class GeneratedSounds : public ::testing::Test {
protected:
    // Runs the generator once for the whole suite; the tests then only read what it wrote in dir.
    static void SetUpTestSuite() {
        // A writable array, because mkdtemp replaces the X characters in place.
        char pattern[] = "/tmp/gallery-sounds-XXXXXX";
        const char* made = ::mkdtemp(pattern);
        ASSERT_NE(made, nullptr);
        dir = made;
        // The single quotes keep a path with spaces in it one shell argument.
        const std::string command = std::string("'") + GALLERY_ART_TOOL + "' '" + dir + "'";
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
    }
    static void TearDownTestSuite() {
        // If mkdtemp failed, dir is still empty and the prefix doesn't match, so rm -rf never runs
        // on a path the suite didn't make.
        if (dir.rfind("/tmp/gallery-sounds-", 0) == 0)
            (void)std::system(("rm -rf '" + dir + "'").c_str());
    }
    // The file decoded, once per run.
    static const sys::DecodedSound& sound(const std::string& name) {
        // References handed out stay good as more sounds are added, since a map doesn't move its
        // elements. A failed decode is stored too, so it is reported on the first request only.
        static std::map<std::string, sys::DecodedSound> decoded;
        auto found = decoded.find(name);
        if (found == decoded.end()) {
            sys::DecodedSound s;
            EXPECT_TRUE(sys::decodeSound((dir + "/Audio/" + name).c_str(), s)) << name;
            found = decoded.emplace(name, std::move(s)).first;
        }
        return found->second;
    }
    static std::string dir;
};
std::string GeneratedSounds::dir;

float seconds(const sys::DecodedSound& s) {
    // Samples of all channels are counted together: 88200 samples in 2 channels at 44100 Hz are
    // 44100 frames, or 1 second.
    return float(s.samples.size()) / float(s.channels) / float(s.frequency);
}

TEST_F(GeneratedSounds, EffectsAreShortCleanMonoSounds) {
    for (const SoundFile& file : effectFiles) {
        SCOPED_TRACE(file.name);
        const sys::DecodedSound& s = sound(file.name);
        ASSERT_FALSE(s.samples.empty());
        EXPECT_EQ(s.frequency, 44100);
        EXPECT_EQ(s.channels, 1);
        EXPECT_LE(seconds(s), file.longestSeconds);
        EXPECT_GE(seconds(s), 0.03f);

        int32_t loudest = 0;
        double sum = 0.0;
        for (int16_t v : s.samples) {
            // Widened before abs, as 32768 doesn't fit in 16 bits.
            loudest = std::max(loudest, std::abs(int32_t(v)));
            sum += v;
        }
        EXPECT_LT(loudest, fullScale) << "clipped";
        EXPECT_GT(loudest, fullScale / 4) << "too quiet to hear";
        // The mean may stray from zero by about 65 steps of 32767.
        EXPECT_LT(std::fabs(sum / double(s.samples.size())), 0.002 * fullScale) << "offset";
        // Faded in and out: no click where the sound starts or stops.
        EXPECT_LT(std::abs(s.samples.front()), fullScale / 100);
        EXPECT_LT(std::abs(s.samples.back()), fullScale / 100);
    }
}

TEST_F(GeneratedSounds, MusicIsALongStereoLoopThatJoinsWithoutAClick) {
    const sys::DecodedSound& music = sound("BkGnd.mus");
    // Fatal, because the frame count and the indexing below assume two interleaved channels.
    ASSERT_EQ(music.channels, 2);
    EXPECT_EQ(music.frequency, 44100);
    EXPECT_GE(seconds(music), 20.0f);

    const size_t frames = music.samples.size() / 2;
    // Keeps the two windows of 2000 frames below apart, and frames - around from wrapping below
    // zero.
    ASSERT_GT(frames, 8000u);
    for (size_t channel = 0; channel < 2; ++channel) {
        SCOPED_TRACE(channel == 0 ? "left" : "right");
        auto at = [&](size_t frame) { return int32_t(music.samples[frame * 2 + channel]); };
        int32_t loudest = 0;
        double sum = 0.0, power = 0.0;
        for (size_t f = 0; f < frames; ++f) {
            loudest = std::max(loudest, std::abs(at(f)));
            sum += at(f);
            // Summed as double, since a few full-scale squares would overflow 32 bits.
            power += double(at(f)) * at(f);
        }
        EXPECT_LT(loudest, fullScale) << "clipped";
        EXPECT_LT(std::fabs(sum / double(frames)), 0.002 * fullScale) << "offset";
        EXPECT_GT(std::sqrt(power / double(frames)), 0.05 * fullScale) << "too quiet";

        // The step from the last sample to the first is no bigger than the steps around it.
        constexpr size_t around = 2000;
        double stepSum = 0.0;
        int32_t biggestStep = 0;
        for (size_t f = frames - around; f + 1 < frames; ++f) {
            const int32_t step = std::abs(at(f + 1) - at(f));
            stepSum += step;
            biggestStep = std::max(biggestStep, step);
        }
        for (size_t f = 0; f + 1 < around; ++f) {
            const int32_t step = std::abs(at(f + 1) - at(f));
            stepSum += step;
            biggestStep = std::max(biggestStep, step);
        }
        // Each window of 2000 frames gives 1999 steps, 3998 in all; the join itself is left out of
        // the average.
        const double typicalStep = stepSum / double(2 * around - 2);
        const int32_t joinStep = std::abs(at(0) - at(frames - 1));
        EXPECT_LE(joinStep, biggestStep);
        // With a typical step of 40 the join may be at most 121.
        EXPECT_LE(joinStep, 3.0 * typicalStep + 1.0);
        RecordProperty(channel == 0 ? "joinStepLeft" : "joinStepRight", joinStep);
    }
}

}  // namespace
