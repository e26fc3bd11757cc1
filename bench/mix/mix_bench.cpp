// gallery-mix-bench DIR CASE [WAVE]: the real game on the SDL back end in DIR (which must hold the
// art), its sound written by SDL's disk audio driver, then measured as the player would hear it,
// and kept as a WAVE file of 32-bit floats in WAVE when given.
//
// bot:       the bot plays a whole game from the main menu to the exit screen.
// kill-edge: on the main menu, over the music, a kill with the pointer at the right edge: the
//            shot and the monster's death in the same frame.
// volleys:   two enemy volleys in the same frame with the pointer at the centre.
// eight:     eight effects in one frame at the right edge: the shot, the death, four volleys,
//            the bystander's cry and the player's groan.
// latency:   on the main menu, the shot played 20 times, 10 frames apart: how long from the
//            game's call until the render holding the shot's first sample has left the mixer.
//
// Prints one line: the case, the samples that reached full scale (clipped) and all samples, the
// highest peak, the loudest 50 ms (the mean power of both sides; a full-scale square wave is
// 0 dB), what the limiter took off (the frames over 1 dB, the least gain), and for latency the
// median and the longest time in milliseconds.
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include "game/game.h"
#include "platform/control.h"
#include "platform/mix.h"
#include "platform/platform.h"
#include "platform/sdl/sdl_backend.h"
#include "sim/sim.h"

namespace {

struct Scene {
    const char* name;
    int32_t x, y;                // where the pointer is
    int32_t sounds[8];           // played in one frame; 0 ends the list
};
constexpr Scene scenes[] = {
    {"kill-edge", 799, 300, {SoundId::GunFire, SoundId::MonsterDies}},
    {"volleys", 400, 100, {SoundId::EnemyGunFire, SoundId::EnemyGunFire}},
    {"eight", 799, 300,
     {SoundId::GunFire, SoundId::MonsterDies, SoundId::EnemyGunFire, SoundId::EnemyGunFire,
      SoundId::EnemyGunFire, SoundId::EnemyGunFire, SoundId::InnocentCry, SoundId::VokCry}},
};
// The music has played a while on the main menu when the pointer goes to its place, and the
// sounds start a few frames later; the run ends when the longest has died away.
constexpr int moveFrame = 50;
constexpr int playFrame = 55;
constexpr int lastFrame = playFrame + 100;

// The samples of the file the disk driver wrote (the mixer's floats), in -1 .. 1 of full scale.
std::vector<double> readMix(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<float> f(bytes.size() / sizeof(float));
    std::memcpy(f.data(), bytes.data(), f.size() * sizeof(float));
    return std::vector<double>(f.begin(), f.end());
}

}  // namespace

int main(int argc, char** argv) {
    const std::string which = argc >= 3 ? argv[2] : "";
    const char* wave = argc >= 4 ? argv[3] : nullptr;
    const Scene* scene = nullptr;
    for (const Scene& s : scenes)
        if (which == s.name) scene = &s;
    const bool latency = which == "latency";
    if (!scene && which != "bot" && !latency) {
        std::fprintf(stderr, "usage: gallery-mix-bench DIR bot|kill-edge|volleys|eight|latency [WAVE]\n");
        return 2;
    }
    if (::chdir(argv[1]) != 0) {
        std::fprintf(stderr, "gallery-mix-bench: cannot enter %s\n", argv[1]);
        return 2;
    }
    char file[] = "/tmp/gallery-mix-XXXXXX";
    const int fd = ::mkstemp(file);
    if (fd < 0) return 1;
    ::close(fd);
    ::setenv("SDL_AUDIODRIVER", "disk", 1);
    ::setenv("SDL_DISKAUDIOFILE", file, 1);
    if (SDL_Init(SDL_INIT_TIMER | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "SDL: %s\n", SDL_GetError());
        return 1;
    }

    int frame = 0;
    sim::Bot bot;
    std::vector<double> delays;
    sys::control::onPresent([&] {
        ++frame;
        Game* game = theGame;
        if (!game) return;
        if (latency) {
            if (frame >= playFrame && (frame - playFrame) % 10 == 0 && delays.size() < 20) {
                sys::mix::Mixer& mixer = sys::mix::Mixer::instance();
                const auto start = std::chrono::steady_clock::now();
                game->playSound(SoundId::GunFire);
                const uint64_t first = mixer.lastStart();
                while (mixer.rendered() <= first) std::this_thread::sleep_for(std::chrono::microseconds(100));
                delays.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
            }
            return;
        }
        if (!scene) {
            bot.act(*game);
            return;
        }
        if (frame == moveFrame) sys::setCursorPos(scene->x, scene->y);
        if (frame == playFrame)
            for (int32_t id : scene->sounds)
                if (id) game->playSound(id);
    });
    if (scene) sys::control::quitAfterFrames(lastFrame);
    if (latency) sys::control::quitAfterFrames(playFrame + 10 * 20 + 5);
    const int status = sys::gameMain();
    sys::sdl::shutDown();

    const std::vector<double> samples = readMix(file);
    std::remove(file);
    const int32_t rate = sys::mix::Mixer::instance().rate();
    if (status != 0 || samples.empty()) {
        std::fprintf(stderr, "gallery-mix-bench: the game ended with %d, %zu samples heard\n",
                     status, samples.size());
        return 1;
    }
    if (wave) sim::writeSound(wave, rate, std::vector<float>(samples.begin(), samples.end()));
    if (latency) {
        std::sort(delays.begin(), delays.end());
        std::printf("latency median_ms %.2f longest_ms %.2f plays %zu\n", delays.empty() ? -1.0 : delays[delays.size() / 2],
                    delays.empty() ? -1.0 : delays.back(), delays.size());
        return delays.size() == 20 ? 0 : 1;
    }
    size_t clipped = 0;
    double peak = 0;
    for (double v : samples) {
        peak = std::max(peak, std::fabs(v));
        if (std::fabs(v) >= 32767.0 / 32768.0) ++clipped;
    }
    const size_t frames = samples.size() / 2, window = size_t(rate / 20);
    double sum = 0, loudest = 0;
    for (size_t i = 0; i < frames; ++i) {
        sum += (samples[2 * i] * samples[2 * i] + samples[2 * i + 1] * samples[2 * i + 1]) / 2;
        if (i >= window)
            sum -= (samples[2 * (i - window)] * samples[2 * (i - window)] +
                    samples[2 * (i - window) + 1] * samples[2 * (i - window) + 1]) / 2;
        if (i + 1 >= window) loudest = std::max(loudest, sum / double(window));
    }
    const sys::mix::Limiter::Reduction r = sys::mix::Mixer::instance().reduction();
    std::printf("%s clipped %zu samples %zu peak_db %.2f loudest50ms_db %.2f seconds %.1f over1db_pct %.3f "
                "least_gain_db %.2f\n",
                which.c_str(), clipped, samples.size(), 20 * std::log10(std::max(peak, 1e-9)),
                10 * std::log10(std::max(loudest, 1e-12)), double(frames) / rate,
                r.frames ? 100.0 * double(r.overOneDb) / double(r.frames) : 0.0, 20 * std::log10(double(r.least)));
    return 0;
}
