// The default sounds the art generator writes: every file the game reads, decodable, clean, and a
// music loop that joins without a click.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "platform/wave.h"
#include "support/default_art.h"

namespace {

struct SoundFile {
    const char* name;
    float longestSeconds;
};

// The effects are short; the longest ones are the groans and the growl.
constexpr SoundFile effectFiles[] = {
    {"Timeout.Aud", 1.0f},     {"Button.Aud", 0.2f},  {"Type.Aud", 0.1f},
    {"MouseOver.Aud", 0.2f},   {"Brask1.Aud", 1.0f},  {"Brask2.Aud", 1.0f},
    {"Brask3.Aud", 1.0f},      {"GunFire.Aud", 0.8f}, {"EnemyGunFire.Aud", 1.2f},
    {"InnocentCry.Aud", 0.8f}, {"VokCry.Aud", 1.5f},  {"MonsterDies.Aud", 1.5f},
};
constexpr int32_t fullScale = 32767;


// ---- measures of a sound as a listener would meet it

// The channels mixed to one, in -1 .. 1.
std::vector<double> mono(const sys::DecodedSound& s) {
    std::vector<double> out(s.samples.size() / size_t(s.channels), 0.0);
    for (size_t i = 0; i < s.samples.size(); ++i)
        out[i / size_t(s.channels)] += s.samples[i] / double(fullScale) / s.channels;
    return out;
}

double decibels(double power) { return 10.0 * std::log10(std::max(power, 1e-12)); }

// The level of the loudest stretch of the given length, in dB of full scale: the mean power
// over the channels, so a full-scale square wave is 0 dB.
double loudestDb(const sys::DecodedSound& s, double seconds) {
    const size_t frames = s.samples.size() / size_t(s.channels);
    const size_t window = std::min(frames, size_t(seconds * s.frequency));
    std::vector<double> power(frames, 0.0);
    for (size_t i = 0; i < s.samples.size(); ++i) {
        const double v = s.samples[i] / double(fullScale);
        power[i / size_t(s.channels)] += v * v / s.channels;
    }
    double sum = 0.0, best = 0.0;
    for (size_t i = 0; i < frames; ++i) {
        sum += power[i];
        if (i >= window) sum -= power[i - window];
        if (i + 1 >= window) best = std::max(best, sum);
    }
    return decibels(best / double(window));
}

// The power at each frequency of `n` (a power of two) samples from `start`, through a Hann
// window.
std::vector<double> powerByFrequency(const std::vector<double>& x, size_t start, size_t n) {
    std::vector<std::complex<double>> a(n);
    for (size_t i = 0; i < n; ++i) {
        const double hann = 0.5 - 0.5 * std::cos(2.0 * M_PI * double(i) / double(n));
        a[i] = start + i < x.size() ? x[start + i] * hann : 0.0;
    }
    for (size_t i = 1, j = 0; i < n; ++i) {  // bit-reversed order, then butterflies
        size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(a[i], a[j]);
    }
    for (size_t len = 2; len <= n; len <<= 1) {
        const std::complex<double> step = std::polar(1.0, -2.0 * M_PI / double(len));
        for (size_t i = 0; i < n; i += len) {
            std::complex<double> w = 1.0;
            for (size_t k = 0; k < len / 2; ++k, w *= step) {
                const std::complex<double> u = a[i + k], v = a[i + k + len / 2] * w;
                a[i + k] = u + v;
                a[i + k + len / 2] = u - v;
            }
        }
    }
    std::vector<double> power(n / 2);
    for (size_t k = 0; k < n / 2; ++k) power[k] = std::norm(a[k]);
    return power;
}

// Where the sound's energy sits: the power-weighted mean frequency of the whole sound.
double centroidHz(const sys::DecodedSound& s) {
    const std::vector<double> x = mono(s);
    constexpr size_t n = 2048;
    std::vector<double> total(n / 2, 0.0);
    for (size_t start = 0; start < x.size(); start += n / 2) {
        const std::vector<double> p = powerByFrequency(x, start, n);
        for (size_t k = 0; k < p.size(); ++k) total[k] += p[k];
    }
    double weighted = 0.0, sum = 0.0;
    for (size_t k = 1; k < total.size(); ++k) {
        weighted += total[k] * double(k) * s.frequency / double(n);
        sum += total[k];
    }
    return weighted / sum;
}

// A stretch of 1024 samples between 500 Hz and 10 kHz, where a shot's crack lies: its power
// there, and how much it sounds like noise rather than tones, 0 .. 1 (the geometric over the
// arithmetic mean of its power at each frequency there).
struct Band {
    double power, flatness;
};
Band band(const std::vector<double>& x, size_t start, int32_t frequency) {
    constexpr size_t n = 1024;
    const std::vector<double> p = powerByFrequency(x, start, n);
    const size_t lo = size_t(500.0 * n / frequency), hi = size_t(10000.0 * n / frequency);
    double sum = 0.0;
    for (size_t k = lo; k < hi; ++k) sum += p[k];
    const double count = double(hi - lo), mean = sum / count;
    if (mean <= 0.0) return {0.0, 0.0};
    double logSum = 0.0;
    for (size_t k = lo; k < hi; ++k) logSum += std::log(p[k] + 1e-9 * mean);
    return {sum, std::exp(logSum / count) / mean};
}

// The envelope in steps of 5 ms: the mean power of each step.
struct Envelope {
    static constexpr double step = 0.005;
    std::vector<double> power;
    size_t loudest = 0;

    explicit Envelope(const sys::DecodedSound& s) {
        const std::vector<double> x = mono(s);
        const size_t n = size_t(step * s.frequency);
        for (size_t start = 0; start + n <= x.size(); start += n) {
            double sum = 0.0;
            for (size_t i = start; i < start + n; ++i) sum += x[i] * x[i];
            power.push_back(sum / double(n));
            if (power.back() > power[loudest]) loudest = power.size() - 1;
        }
    }
    // Seconds from the start until the sound first comes within `db` of its loudest step.
    double attack(double db) const {
        for (size_t i = 0; i < power.size(); ++i)
            if (decibels(power[i]) >= decibels(power[loudest]) - db) return double(i) * step;
        return 0.0;
    }
    // Seconds from the loudest step until the sound stays more than `db` below it.
    double ring(double db) const {
        size_t last = loudest;
        for (size_t i = loudest; i < power.size(); ++i)
            if (decibels(power[i]) >= decibels(power[loudest]) - db) last = i;
        return double(last - loudest) * step;
    }
};

class GeneratedSounds : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        const test::DefaultArt& art = test::defaultArt();
        ASSERT_TRUE(art.written) << art.dir;
        dir = art.dir;
    }
    // The file decoded, once per run.
    static const sys::DecodedSound& sound(const std::string& name) {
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
            loudest = std::max(loudest, std::abs(int32_t(v)));
            sum += v;
        }
        // 1 dB of headroom: a shot, a hit and the music may sound at once.
        EXPECT_LT(loudest, 0.9 * fullScale) << "clipped, or too close to it";
        EXPECT_GT(loudestDb(s, 0.05), -24.0) << "too quiet to hear";
        EXPECT_LT(std::fabs(sum / double(s.samples.size())), 0.002 * fullScale) << "offset";
        // Faded in and out: no click where the sound starts or stops.
        EXPECT_LT(std::abs(s.samples.front()), fullScale / 100);
        EXPECT_LT(std::abs(s.samples.back()), fullScale / 100);
    }
}

TEST_F(GeneratedSounds, MusicIsALongStereoLoopThatJoinsWithoutAClick) {
    const sys::DecodedSound& music = sound("BkGnd.mus");
    ASSERT_EQ(music.channels, 2);
    EXPECT_EQ(music.frequency, 44100);
    EXPECT_GE(seconds(music), 20.0f);

    const size_t frames = music.samples.size() / 2;
    ASSERT_GT(frames, 8000u);
    for (size_t channel = 0; channel < 2; ++channel) {
        SCOPED_TRACE(channel == 0 ? "left" : "right");
        auto at = [&](size_t frame) { return int32_t(music.samples[frame * 2 + channel]); };
        int32_t loudest = 0;
        double sum = 0.0, power = 0.0;
        for (size_t f = 0; f < frames; ++f) {
            loudest = std::max(loudest, std::abs(at(f)));
            sum += at(f);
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
        const double typicalStep = stepSum / double(2 * around - 2);
        const int32_t joinStep = std::abs(at(0) - at(frames - 1));
        EXPECT_LE(joinStep, biggestStep);
        EXPECT_LE(joinStep, 3.0 * typicalStep + 1.0);
        RecordProperty(channel == 0 ? "joinStepLeft" : "joinStepRight", joinStep);
    }
}

// ---- the mix

// Levels in the game are what the files hold: one sound must stand enough over another.
TEST_F(GeneratedSounds, EachSoundStandsOverWhatItMustBeHeardAbove) {
    struct Louder {
        const char* louder;
        const char* quieter;
        double byDb;
        const char* why;
    };
    const Louder cases[] = {
        {"GunFire.Aud", "BkGnd.mus", 6.0, "the player's shot over the music's loudest moment"},
        {"EnemyGunFire.Aud", "BkGnd.mus", 3.0, "the enemy's fire over the music"},
        {"MonsterDies.Aud", "BkGnd.mus", 3.0, "a hit over the music"},
        {"Button.Aud", "MouseOver.Aud", 0.0, "a click at least as loud as the hover blip"},
        {"MouseOver.Aud", "BkGnd.mus", 2.0, "the hover blip over the music"},
        {"Type.Aud", "BkGnd.mus", 1.5, "a typed key over the music of the name entry"},
        {"GunFire.Aud", "MouseOver.Aud", 6.0, "the player's shot well over the hover blip"},
        {"GunFire.Aud", "Type.Aud", 6.0, "the player's shot well over a typed key"},
    };
    for (const Louder& c : cases) {
        const double louder = loudestDb(sound(c.louder), 0.05);
        const double quieter = loudestDb(sound(c.quieter), 0.05);
        EXPECT_GE(louder - quieter, c.byDb)
            << c.why << ": loudest 50 ms " << louder << " dB against " << quieter << " dB";
    }
    RecordProperty("musicLoudest50msDb", std::to_string(loudestDb(sound("BkGnd.mus"), 0.05)));
    RecordProperty("gunLoudest50msDb", std::to_string(loudestDb(sound("GunFire.Aud"), 0.05)));
}

// A shot is a burst of noise; the music is made of tones only, so no beat of it is heard or
// seen on a plot of its frequencies over time as a shot.
TEST_F(GeneratedSounds, NothingInTheMusicSoundsLikeAShot) {
    auto noisiest = [](const sys::DecodedSound& s, double& loudestBand) {
        const std::vector<double> x = mono(s);
        loudestBand = 0.0;
        for (size_t start = 0; start + 1024 <= x.size(); start += 512)
            loudestBand = std::max(loudestBand, band(x, start, s.frequency).power);
        // Every stretch that carries sound where a crack would, the quiet ones left out.
        double most = 0.0;
        for (size_t start = 0; start + 1024 <= x.size(); start += 512) {
            const Band b = band(x, start, s.frequency);
            if (b.power >= loudestBand * 1e-3) most = std::max(most, b.flatness);
        }
        return most;
    };
    double gunBand = 0.0, musicBand = 0.0;
    const double shot = noisiest(sound("GunFire.Aud"), gunBand);
    const double music = noisiest(sound("BkGnd.mus"), musicBand);
    EXPECT_GT(shot, 0.3) << "the shot itself is noise";
    EXPECT_LT(music, shot / 2) << "the music's noisiest stretch against the shot";
    RecordProperty("musicFlatness", std::to_string(music));
    RecordProperty("shotFlatness", std::to_string(shot));
}

TEST_F(GeneratedSounds, TheEnemysShotIsLowerLongerAndSwellsUnlikeThePlayers) {
    const sys::DecodedSound& player = sound("GunFire.Aud");
    const sys::DecodedSound& enemy = sound("EnemyGunFire.Aud");
    EXPECT_LE(centroidHz(enemy), 0.5 * centroidHz(player)) << "lower";
    const Envelope mine(player), theirs(enemy);
    EXPECT_GE(theirs.ring(30), 1.5 * mine.ring(30)) << "longer";
    EXPECT_LE(mine.attack(3), 0.005) << "the player's shot is there at once";
    EXPECT_GE(theirs.attack(3), 0.010) << "the enemy's swells";
}

TEST_F(GeneratedSounds, AHitStartsSharply) {
    EXPECT_LE(Envelope(sound("MonsterDies.Aud")).attack(6), 0.010);
}

// The link plays one of the three at random: they sound like one instrument at one level.
TEST_F(GeneratedSounds, TheLinkJinglesAreOneFamily) {
    const char* jingles[] = {"Brask1.Aud", "Brask2.Aud", "Brask3.Aud"};
    double centroids[3], levels[3], meanCentroid = 0.0;
    for (int i = 0; i < 3; ++i) {
        centroids[i] = centroidHz(sound(jingles[i]));
        levels[i] = loudestDb(sound(jingles[i]), 0.05);
        meanCentroid += centroids[i] / 3;
    }
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(jingles[i]);
        EXPECT_NEAR(centroids[i], meanCentroid, 0.1 * meanCentroid) << "as bright as the others";
        for (int j = 0; j < 3; ++j) EXPECT_NEAR(levels[i], levels[j], 1.5) << "as loud";
    }
}

}  // namespace
