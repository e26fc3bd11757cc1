// The limiter at the end of the game's mix: the ceiling it keeps, and how it moves its gain.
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
        EXPECT_LE(peakOf(out), sys::mix::ceiling);
        // Noise's wave rises further between its samples than tones' do: its samples come down
        // further.
        EXPECT_GT(peakOf(out), 0.7f * sys::mix::ceiling) << "brought down too far";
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
    EXPECT_LE(peakOf(out, at(burstStart), at(burstEnd)), sys::mix::ceiling);
    // A quarter of a second after, the tone is back to within 0.1 dB of its level.
    EXPECT_NEAR(peakOf(out, at(burstEnd + 0.25f), at(burstEnd + 0.3f)), 0.5f, 0.5f * 0.0116f);
}

// The wave a converter rebuilds between two frames, as a sum of sincs over many frames around.
float waveBetween(const std::vector<float>& s, size_t frame, size_t side, float t) {
    double v = 0;
    for (int k = -32; k <= 32; ++k) {
        const int64_t at = int64_t(frame) + k;
        if (at < 0 || size_t(at) * 2 + side >= s.size()) continue;
        const double x = double(t) - k;
        const double w = 0.5 + 0.5 * std::cos(double(pi) * x / 33);
        v += s[size_t(at) * 2 + side] * (x == 0 ? 1.0 : std::sin(double(pi) * x) / (double(pi) * x)) * w;
    }
    return float(v);
}

// The ceiling holds to the last bit, however loud or sharp the mix: not one sample a float step
// over; and the wave between the samples, as a converter rebuilds it, under it within a tenth of
// a decibel wherever the wave is made of tones (white noise's wave between its samples depends
// on samples too far off to foresee).
TEST(Limiter, HoldsTheCeilingExactlyBetweenTheSamplesToo) {
    uint32_t seed = 99;
    auto noise = [&seed](float) {
        seed = seed * 1664525u + 1013904223u;
        return (float(seed >> 8) / float(1 << 23) - 1.0f) * 3.0f;
    };
    // Alternate samples at full scale: the wave between them overshoots far.
    auto fastEdges = [](float t) {
        const int i = int(t * rate + 0.5f);
        return (i / 2) % 2 ? 0.9f : -0.9f;
    };
    auto quarterRateSine = [](float t) { return 0.99f * std::sin(2 * pi * (rate / 4.0f) * t + pi / 4); };
    auto silent = [](float) { return 0.0f; };
    // Lone samples of the heights whose gain down to the ceiling, rounded, would bring them back
    // a float step over it.
    std::vector<float> lone(2 * 3000 * 200, 0.0f);
    size_t found = 0;
    for (float p = 1.0f; found < 200 && p < 4.0f; p = std::nextafter(p, 8.0f))
        if (p * (sys::mix::ceiling / p) > sys::mix::ceiling) lone[2 * 3000 * found++ + 2 * 1500] = p;
    ASSERT_EQ(found, 200u);
    struct Case {
        const char* what;
        std::vector<float> mix;
        bool tones;
    } cases[] = {
        {"lone samples of heights that round over", lone, false},
        {"loud noise", frames(1.0f, noise, noise), false},
        {"noise in bursts of every loudness", frames(8.0f, [&](float t) { return noise(t) * (0.2f + std::fmod(t * 7.3f, 1.0f)); }, noise), false},
        {"pairs of samples switching sign", frames(0.3f, fastEdges, silent), true},
        {"a tone at a quarter of the rate between its peaks", frames(0.3f, silent, quarterRateSine), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<float> out = limited(c.mix, 1);
        size_t over = 0;
        for (float v : out) over += std::fabs(v) > sys::mix::ceiling;
        EXPECT_EQ(over, 0u);
        if (!c.tones) continue;
        float wave = 0;
        for (size_t f = Limiter::delayFrames + 64; f + 64 < out.size() / 2; ++f)
            for (size_t side = 0; side < 2; ++side)
                for (float t : {0.25f, 0.5f, 0.75f}) wave = std::max(wave, std::fabs(waveBetween(out, f, side, t)));
        EXPECT_LE(wave, sys::mix::ceiling * 1.0116f) << "the wave between the samples";
    }
}

// After a burst the gain comes back to exactly 1, so that every quiet stretch later is let
// through untouched, bit for bit, as it was before the first loud moment.
TEST(Limiter, TheGainComesBackToExactlyOneAfterABurst) {
    auto tone = [](float amplitude) {
        return [amplitude](float t) { return amplitude * std::sin(2 * pi * 440 * t); };
    };
    std::vector<float> mix = frames(0.2f, tone(2.5f), tone(2.5f));
    const std::vector<float> quiet = frames(2.0f, tone(0.3f), tone(-0.3f));
    mix.insert(mix.end(), quiet.begin(), quiet.end());
    Limiter limiter(rate);
    limiter.process(mix.data(), mix.size() / 2, 1.0f);
    EXPECT_LT(limiter.reduction().least, 0.5f) << "the burst was not limited";
    // The last half second comes out exactly as it went in, one look-ahead later.
    const size_t delay = 2 * Limiter::delayFrames, from = mix.size() - size_t(rate);
    for (size_t i = from; i < mix.size(); ++i)
        ASSERT_EQ(mix[i], quiet[i - delay - (mix.size() - quiet.size())]) << "sample " << i;
}

}  // namespace
