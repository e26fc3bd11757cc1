// The game's mix as the headless back end renders it, sample by sample: where each effect sits
// between the speakers, effects that sound at once, the Music switch stopping everything, the
// music's loop, and the ceiling. Every sound here is written by the test, and the device's rate
// chosen, so that each expected sample follows from the file.
#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/mix.h"
#include "support/bytes.h"
#include "support/harness.h"

namespace {

using test::GameTest;

constexpr double pi = 3.14159265358979323846;
constexpr size_t delay = sys::mix::Limiter::delayFrames;

// A 16-bit mono RIFF WAVE of `frames` frames at `rate`, sample i being f(i).
void writeSound(const std::string& path, int32_t rate, int32_t frames, const std::function<int16_t(int32_t)>& f) {
    test::Bytes samples;
    for (int32_t i = 0; i < frames; ++i) test::put16(samples, uint16_t(f(i)));
    const test::Bytes file =
        test::riffFile({{"fmt ", test::formatBody(test::pcm, 1, uint32_t(rate), 16)}, {"data", samples}});
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(file.data()), std::streamsize(file.size()));
}

std::function<int16_t(int32_t)> tone(double amplitude, double period) {
    return [=](int32_t i) { return int16_t(std::lround(amplitude * std::sin(2 * pi * i / period))); };
}

// The gains of the game's pan at a column of the pointer: constant power across the screen.
struct Sides {
    double left, right;
};
Sides panAt(int32_t column) {
    const double x = std::max(-0.5, std::min(0.5, (column - 400) * 0.00125));
    const double angle = (x + 0.5) * pi / 2;
    return {std::cos(angle), std::sin(angle)};
}

class MixTest : public GameTest {
protected:
    // The sounds as the test wrote them, read again by a set-up on a device at `rate`, with
    // the music started by it.
    void reload(int32_t rate) {
        headless::setSoundRate(rate);
        headless::post({sys::MessageKind::KillFocus, 0});
        test::runTurns(*game, 1);
        headless::post({sys::MessageKind::SetFocus, 0});
        test::runTurns(*game, 1);
        ASSERT_TRUE(game->musicPerformance);
    }
    // What the stream played over the next `ms` milliseconds, while `during` ran at their start.
    std::vector<float> heard(uint32_t ms, const std::function<void()>& during = [] {}) {
        headless::recordSound(true);
        headless::clearMixedSound();
        during();
        headless::advance(ms);
        headless::recordSound(false);
        return headless::mixedSound();
    }
    void playAt(int32_t id, int32_t column) {
        headless::setPointer(column, 300);
        game->playSound(id);
    }
    void silenceTheMusic() { writeSound("Audio/BkGnd.mus", 44100, 10, [](int32_t) { return int16_t(0); }); }
};

// An effect sounds on the pointer's side with constant power, each side the file's samples at
// the game's level times the side's gain.
TEST_F(MixTest, PansEachEffectByThePointersColumn) {
    silenceTheMusic();
    writeSound("Audio/GunFire.Aud", 44100, 4410, tone(9000, 50.5));
    reload(44100);
    for (int32_t column : {0, 100, 400, 650, 799}) {
        SCOPED_TRACE(column);
        const std::vector<float> mix = heard(200, [&] { playAt(SoundId::GunFire, column); });
        const Sides gains = panAt(column);
        double worst = 0;
        for (int32_t i = 0; i < 4410; ++i) {
            const double file = std::lround(9000 * std::sin(2 * pi * i / 50.5)) / 32768.0;
            const float* frame = &mix[2 * (size_t(i) + delay)];
            worst = std::max({worst, std::fabs(frame[0] - file * sys::mix::level * gains.left),
                              std::fabs(frame[1] - file * sys::mix::level * gains.right)});
        }
        EXPECT_LT(worst, 1e-6);
        for (size_t i = 2 * (4410 + delay); i < mix.size(); ++i) ASSERT_EQ(mix[i], 0.0f) << "after the end, " << i;
    }
}

// Each effect keeps the place it started at: the same sound played again from the other side,
// while the first still sounds, leaves the first where it was, and both sound in full.
TEST_F(MixTest, EachEffectKeepsThePlaceItStartedAt) {
    silenceTheMusic();
    writeSound("Audio/EnemyGunFire.Aud", 44100, 8820, tone(6000, 73.0));
    reload(44100);
    const std::vector<float> mix = heard(400, [&] {
        playAt(SoundId::EnemyGunFire, 0);
        headless::advance(100);
        playAt(SoundId::EnemyGunFire, 799);
    });
    const Sides first = panAt(0), second = panAt(799);
    double worst = 0;
    for (size_t i = 0; i + delay < mix.size() / 2; ++i) {
        double left = 0, right = 0;
        for (const auto& [start, gains] : {std::pair<size_t, Sides>{0, first}, {4410, second}}) {
            if (i < start || i - start >= 8820) continue;
            const double file = std::lround(6000 * std::sin(2 * pi * double(i - start) / 73.0)) / 32768.0;
            left += file * sys::mix::level * gains.left;
            right += file * sys::mix::level * gains.right;
        }
        worst = std::max({worst, std::fabs(mix[2 * (i + delay)] - left), std::fabs(mix[2 * (i + delay) + 1] - right)});
    }
    EXPECT_LT(worst, 1e-6);
}

// Effects started in one frame all sound, in full, however many: the mix is their sum. Only past
// the most that may sound at once does a further one take the oldest's place.
TEST_F(MixTest, EffectsStartedTogetherAllSoundInFull) {
    silenceTheMusic();
    const int32_t ids[] = {SoundId::GunFire, SoundId::EnemyGunFire, SoundId::InnocentCry, SoundId::VokCry,
                           SoundId::MonsterDies, SoundId::Button, SoundId::Type, SoundId::MouseOver};
    const char* files[] = {"GunFire", "EnemyGunFire", "InnocentCry", "VokCry", "MonsterDies", "Button", "Type", "MouseOver"};
    for (size_t k = 0; k < 8; ++k)
        writeSound(std::string("Audio/") + files[k] + ".Aud", 44100, 2000 + 500 * int32_t(k), tone(1500, 30.0 + 7 * k));
    reload(44100);
    const std::vector<float> mix = heard(200, [&] {
        for (int32_t id : ids) playAt(id, 400);
    });
    const Sides centre = panAt(400);
    double worst = 0;
    for (size_t i = 0; i + delay < mix.size() / 2; ++i) {
        double sum = 0;
        for (size_t k = 0; k < 8; ++k)
            if (i < 2000 + 500 * k) sum += std::lround(1500 * std::sin(2 * pi * double(i) / (30.0 + 7 * k))) / 32768.0;
        worst = std::max({worst, std::fabs(mix[2 * (i + delay)] - sum * sys::mix::level * centre.left),
                          std::fabs(mix[2 * (i + delay) + 1] - sum * sys::mix::level * centre.right)});
    }
    EXPECT_LT(worst, 1e-5);

    // A steady level, so that the count of voices reads straight off the mix.
    writeSound("Audio/Type.Aud", 44100, 44100, [](int32_t) { return int16_t(100); });
    reload(44100);
    for (size_t extra : {0u, 1u, 5u}) {
        SCOPED_TRACE(extra);
        const size_t plays = sys::mix::effectsAtOnce + extra;
        const std::vector<float> together = heard(100, [&] {
            for (size_t k = 0; k < plays; ++k) playAt(SoundId::Type, 400);
        });
        const double one = 100 / 32768.0 * sys::mix::level * centre.left;
        EXPECT_NEAR(together[2 * (delay + 2000)] / one, double(sys::mix::effectsAtOnce), 1e-3);
        headless::advance(1000);
    }
}

// The Music switch stops the music and every effect at once: a few milliseconds of fade, so that
// nothing clicks, then nothing at all.
TEST_F(MixTest, TheMusicSwitchStopsEverythingWithinTenMillisecondsWithoutAClick) {
    // Steady levels: whatever the moment of the switch, a cut would be one big step.
    writeSound("Audio/BkGnd.mus", 44100, 44100, [](int32_t) { return int16_t(12000); });
    writeSound("Audio/VokCry.Aud", 44100, 44100, [](int32_t) { return int16_t(6000); });
    reload(44100);
    game->musicOn = 1;
    playAt(SoundId::VokCry, 300);
    headless::advance(100);
    const std::vector<float> mix = heard(200, [&] { game->switchMusic(); });
    EXPECT_EQ(game->musicOn, 0);
    const size_t tenMs = 441;
    float before = 0, biggestStep = 0;
    for (size_t i = 0; i < delay; ++i) before = std::max(before, std::fabs(mix[2 * i]));
    EXPECT_GT(before, 0.05f) << "nothing sounded before the switch";
    for (size_t i = 2 * (delay - 1); i < 2 * (delay + tenMs); i += 2)
        biggestStep = std::max(biggestStep, std::fabs(mix[i + 2] - mix[i]));
    // Without a fade the level would fall to 0 in one step.
    EXPECT_LT(biggestStep, before / 50);
    for (size_t i = 2 * (delay + tenMs); i < mix.size(); ++i) ASSERT_EQ(mix[i], 0.0f) << i;
}

// The music's loop joins as the file does: played at the file's rate, it is the file over and
// over; resampled for another device, it is the same as the file repeated and played once.
TEST_F(MixTest, TheMusicLoopsAsTheFileRepeatedWithoutAJoin) {
    constexpr int32_t length = 2205;  // 21 periods and a fraction: the file's own end joins its start
    const auto music = tone(10000, 105.0);
    writeSound("Audio/BkGnd.mus", 22050, length, music);
    auto repeated = [&](int32_t i) { return music(i % length); };
    writeSound("Audio/MonsterDies.Aud", 22050, 4 * length, repeated);
    for (int32_t rate : {22050, 48000}) {
        SCOPED_TRACE(rate);
        reload(rate);
        // The music started again as the recording starts; the one before fades out under it.
        const std::vector<float> looped = heard(300, [&] { game->playMusic(); });
        game->stopAllSounds();
        headless::advance(500);
        const std::vector<float> once = heard(300, [&] { playAt(SoundId::MonsterDies, 400); });
        const size_t frames = std::min(size_t(3 * length) * size_t(rate) / 22050, once.size() / 2 - delay);
        if (rate == 22050) {
            // At the file's rate, every sample of the loop is the file's.
            const Sides centre = panAt(400);
            double worst = 0;
            for (size_t i = 0; i < frames; ++i) {
                const double file = music(int32_t(i % length)) / 32768.0 * sys::mix::level * centre.left;
                worst = std::max(worst, std::fabs(once[2 * (i + delay)] - file));
            }
            EXPECT_LT(worst, 1e-6);
        }
        // Past the old music's fade and the first frames, where the loop reaches back into its
        // end and the single sound into silence.
        const size_t skip = size_t(rate * sys::mix::fadeMilliseconds / 1000) + 16;
        float join = 0;
        for (size_t i = 2 * (delay + skip); i < 2 * (delay + frames); ++i) join = std::max(join, std::fabs(once[i] - looped[i]));
        EXPECT_EQ(join, 0.0f) << "the loop differs from the file repeated";
        headless::advance(1000);
    }
}

// A sound of any rate the reader takes, mono or stereo, sounds on both sides for its whole length
// at the device's rate, resampled once, in the mixer.
TEST_F(MixTest, SoundsOfEveryRateAndChannelCountPlayForTheirWholeLength) {
    silenceTheMusic();
    struct Case {
        int32_t rate, channels;
    } cases[] = {{8000, 1}, {11025, 2}, {22050, 1}, {44100, 1}, {44100, 2}, {48000, 2}, {96000, 1}};
    for (int32_t device : {44100, 48000}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.rate << " Hz, " << c.channels << " channels, device at " << device);
            // A square wave of +-8000 switching every 20 frames, a quarter of a second long.
            test::Bytes samples;
            for (int32_t i = 0; i < c.rate / 4; ++i)
                for (int32_t side = 0; side < c.channels; ++side) test::put16(samples, uint16_t(int16_t(i / 20 % 2 ? 8000 : -8000)));
            const test::Bytes file = test::riffFile(
                {{"fmt ", test::formatBody(test::pcm, uint32_t(c.channels), uint32_t(c.rate), 16)}, {"data", samples}});
            std::ofstream("Audio/Button.Aud", std::ios::binary)
                .write(reinterpret_cast<const char*>(file.data()), std::streamsize(file.size()));
            reload(device);
            const std::vector<float> mix = heard(500, [&] { playAt(SoundId::Button, 400); });
            for (size_t side = 0; side < 2; ++side) {
                size_t first = SIZE_MAX, last = 0;
                for (size_t i = side; i < mix.size(); i += 2)
                    if (std::fabs(mix[i]) > 0.03f) {
                        first = std::min(first, i / 2);
                        last = i / 2;
                    }
                ASSERT_NE(first, SIZE_MAX) << "side " << side << " was silent";
                EXPECT_NEAR(double(last + 1 - first), device / 4, 40) << "side " << side;
            }
        }
    }
}

}  // namespace
