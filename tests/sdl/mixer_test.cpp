// The SDL back end's sound, heard for real: SDL's disk audio driver writes what the mixer plays
// to a file, and the file shows where each effect sat between the speakers.
#include <gtest/gtest.h>
#include <unistd.h>

#include <SDL.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "support/harness.h"

namespace {

struct Loudness {
    double left = 0, right = 0;
};

// Plays the tone at each x in turn, 20 ms apart, and returns the energy that reached each side.
Loudness playAt(std::vector<float> xs) {
    char dir[] = "/tmp/gallery-mixer-XXXXXX";
    if (!::mkdtemp(dir)) return {};
    const std::string out = std::string(dir) + "/out.raw";
    const std::string tone = std::string(dir) + "/tone.wav";
    test::writeWave(tone, 44100, 8820);
    ::setenv("SDL_AUDIODRIVER", "disk", 1);
    ::setenv("SDL_DISKAUDIOFILE", out.c_str(), 1);
    {
        std::unique_ptr<sys::Loader> loader = sys::createLoader();
        std::unique_ptr<sys::Performance> performance = sys::createPerformance();
        EXPECT_TRUE(performance->initAudio(64));
        std::unique_ptr<sys::Segment> segment = loader->loadSegment(tone.c_str());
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
        SDL_Delay(500);
        performance->closeDown();
    }
    std::ifstream in(out, std::ios::binary);
    std::vector<int16_t> samples;
    int16_t frame[2];
    while (in.read(reinterpret_cast<char*>(frame), sizeof frame)) samples.insert(samples.end(), frame, frame + 2);
    Loudness l;
    for (size_t i = 0; i + 1 < samples.size(); i += 2) {
        l.left += double(samples[i]) * samples[i];
        l.right += double(samples[i + 1]) * samples[i + 1];
    }
    (void)std::system(("rm -rf '" + std::string(dir) + "'").c_str());
    return l;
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
    char dir[] = "/tmp/gallery-mixer-XXXXXX";
    ASSERT_NE(::mkdtemp(dir), nullptr);
    const std::string tone = std::string(dir) + "/tone.wav";
    test::writeWave(tone);
    ::setenv("SDL_AUDIODRIVER", "no-such-device", 1);
    std::unique_ptr<sys::Loader> loader = sys::createLoader();
    std::unique_ptr<sys::Performance> performance = sys::createPerformance();
    EXPECT_FALSE(performance->initAudio(64));
    std::unique_ptr<sys::Segment> segment = loader->loadSegment(tone.c_str());
    ASSERT_NE(segment, nullptr);
    EXPECT_EQ(loader->loadSegment((std::string(dir) + "/missing.wav").c_str()), nullptr);
    std::unique_ptr<sys::AudioPath> path = performance->createAudioPath3D(64);
    segment->download(*performance);
    EXPECT_FALSE(performance->playSegment(*segment, sys::PlayKind::Secondary, path.get()));
    EXPECT_TRUE(performance->stop());
    performance->closeDown();
    (void)std::system(("rm -rf '" + std::string(dir) + "'").c_str());
}

TEST(Mixer, ASecondEffectDoesNotCutTheFirst) {
    const Loudness left = playAt({-0.5f});
    const Loudness both = playAt({-0.5f, 0.5f});
    EXPECT_NEAR(both.left / left.left, 1.0, 0.05);
    EXPECT_NEAR(both.right / left.left, 1.0, 0.05);
}

}  // namespace
