// The ceiling of the mix as every back end keeps it: the limiter that a back end runs on what it
// mixed, and the headroom of one whose system mixes out of its reach.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/mix.h"

namespace {

constexpr int32_t rate = 44100;
constexpr float pi = 3.14159265f;
using sys::mix::Limiter;

// Stereo frames of `seconds`, each side `f(t)` (in seconds) for the left and `g(t)` for the right.
template <typename F, typename G>
std::vector<float> frames(float seconds, F f, G g) {
    std::vector<float> out(2 * size_t(seconds * rate));
    for (size_t i = 0; i < out.size() / 2; ++i) {
        const float t = float(i) / rate;
        out[2 * i] = f(t);
        out[2 * i + 1] = g(t);
    }
    return out;
}

// Through a new limiter in parts of uneven sizes, as a mixer's buffers come.
std::vector<float> limited(std::vector<float> samples, float gain) {
    Limiter limiter(rate);
    const size_t parts[] = {1024, 1, 77, 4096, 512};
    size_t at = 0;
    for (size_t i = 0; at < samples.size() / 2; ++i) {
        const size_t n = std::min(parts[i % 5], samples.size() / 2 - at);
        limiter.process(samples.data() + 2 * at, n, gain);
        at += n;
    }
    return samples;
}

float peakOf(const std::vector<float>& s, size_t from = 0, size_t to = SIZE_MAX) {
    float peak = 0;
    for (size_t i = from; i < std::min(to, s.size()); ++i) peak = std::max(peak, std::fabs(s[i]));
    return peak;
}

TEST(Limiter, KeepsEveryPeakOfAnyMixUnderTheCeiling) {
    uint32_t seed = 7;
    auto noise = [&seed](float) {
        seed = seed * 1664525u + 1013904223u;
        return float(seed >> 8) / float(1 << 23) - 1.0f;
    };
    auto silent = [](float) { return 0.0f; };
    struct Case {
        const char* what;
        std::vector<float> mix;
        float gain;
    } cases[] = {
        {"eight full-scale squares at once", frames(0.5f, [](float t) { return std::fmod(t * 100, 1.0f) < 0.5f ? 8.0f : -8.0f; }, silent), 1},
        {"a shot and a hit at the edge", frames(0.5f, silent, [](float t) { return t > 0.1f && t < 0.15f ? 1.35f * std::sin(2 * pi * 120 * t) : 0.0f; }), 1},
        {"one sample far over, after silence", frames(0.1f, [](float t) { return t * rate >= 3000 && t * rate < 3001 ? 5.0f : 0.0f; }, silent), 1},
        {"loud noise on both sides", frames(0.5f, noise, noise), 4},
        {"the highest tone at full scale, brought back from a 32nd", frames(0.2f, [](float t) { return int(t * rate + 0.5f) % 2 ? 1.0f / 32 : -1.0f / 32; }, silent), 32},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_GT(peakOf(c.mix) * c.gain, sys::mix::ceiling) << "the case must go over";
        const std::vector<float> out = limited(c.mix, c.gain);
        EXPECT_LE(peakOf(out), sys::mix::ceiling * 1.000001f);
        EXPECT_GT(peakOf(out), 0.8f * sys::mix::ceiling) << "brought down too far";
    }
}

TEST(Limiter, LeavesAMixUnderTheCeilingAsItIsOnlyLater) {
    const std::vector<float> quiet =
        frames(0.3f, [](float t) { return 0.025f * std::sin(2 * pi * 440 * t); },
               [](float t) { return -0.02f * std::sin(2 * pi * 97 * t); });
    const std::vector<float> out = limited(quiet, 32);
    const size_t delay = 2 * Limiter::delayFrames;
    for (size_t i = 0; i < delay; ++i) ASSERT_EQ(out[i], 0.0f) << i;
    for (size_t i = delay; i < out.size(); ++i) ASSERT_EQ(out[i], quiet[i - delay] * 32) << i;
}

// A burst is brought down without a click: the gain falls ahead of it over the look-ahead, and
// comes back up slowly afterwards, to the full level.
TEST(Limiter, FallsAheadOfABurstAndComesBackAfterIt) {
    constexpr float burstStart = 0.1f, burstEnd = 0.12f;
    const std::vector<float> tone = frames(
        0.6f,
        [&](float t) { return (t >= burstStart && t < burstEnd ? 3.0f : 0.5f) * std::sin(2 * pi * 1000 * t); },
        [](float) { return 0.0f; });
    const std::vector<float> out = limited(tone, 1);
    auto at = [](float t) { return 2 * (size_t(t * rate) + Limiter::delayFrames); };
    // Before the look-ahead reaches the burst, the tone is untouched.
    EXPECT_NEAR(peakOf(out, at(0.05f), at(burstStart - 0.004f)), 0.5f, 1e-4f);
    // The step of the gain from one frame to the next stays small while it falls.
    float biggestStep = 0;
    for (size_t i = at(burstStart - 0.004f); i < at(burstStart + 0.001f); i += 2) {
        const float before = out[i] / tone[i - 2 * Limiter::delayFrames];
        const float after = out[i + 2] / tone[i + 2 - 2 * Limiter::delayFrames];
        if (std::fabs(tone[i - 2 * Limiter::delayFrames]) > 0.1f &&
            std::fabs(tone[i + 2 - 2 * Limiter::delayFrames]) > 0.1f)
            biggestStep = std::max(biggestStep, std::fabs(before - after));
    }
    EXPECT_LT(biggestStep, 0.02f);
    EXPECT_LE(peakOf(out, at(burstStart), at(burstEnd)), sys::mix::ceiling * 1.000001f);
    // A quarter of a second after, the tone is back to within 0.1 dB of its level.
    EXPECT_NEAR(peakOf(out, at(burstEnd + 0.25f), at(burstEnd + 0.3f)), 0.5f, 0.5f * 0.0116f);
}

// Where the system sums and clips, every sound is turned down alike so that the most that sound
// at once stay under the ceiling, and a volume in hundredths of a decibel never plays louder.
TEST(Headroom, TheMostSoundsAtOnceStayUnderTheCeiling) {
    for (int32_t sounds : {1, 2, 9, 32}) {
        SCOPED_TRACE(sounds);
        const float gain = sys::mix::headroomGain(sounds);
        EXPECT_LE(gain * float(sounds), sys::mix::ceiling);
        EXPECT_GT(gain * float(sounds), 0.99f * sys::mix::ceiling);
        const int32_t volume = sys::mix::hundredthsOfDecibel(gain);
        EXPECT_LE(std::pow(10.0f, float(volume) / 2000.0f) * float(sounds), sys::mix::ceiling);
    }
    struct Case {
        float gain;
        int32_t volume;
    } cases[] = {{1.0f, 0}, {2.0f, 0}, {0.5f, -603}, {0.1f, -2000}, {1e-6f, -10000}, {0.0f, -10000}};
    for (const Case& c : cases) EXPECT_EQ(sys::mix::hundredthsOfDecibel(c.gain), c.volume) << c.gain;
    for (float gain = 0.001f; gain < 1.0f; gain *= 1.013f) {
        const float played = std::pow(10.0f, float(sys::mix::hundredthsOfDecibel(gain)) / 2000.0f);
        ASSERT_LE(played, gain * 1.000001f) << gain;
        ASSERT_GT(played, gain * 0.9988f) << gain;  // within a hundredth of a decibel
    }
}

}  // namespace
