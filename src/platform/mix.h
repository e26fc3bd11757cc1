// The game's sound is mixed here, once, for every back end: the sounds as they were read, the
// music's loop and the effects over it, each panned by its position, brought to the game's one
// loudness, resampled to the device's rate and kept under a ceiling. A back end only streams what
// render() gives (contract.h: backend::openAudioStream), so the same calls at the same device
// rate give the same samples everywhere, and the headless back end renders them for tests.
// Game code never includes this.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/wave.h"

namespace sys::mix {

// No sample of the mix, and no peak between its samples as a converter after it rebuilds the
// wave, goes above this: -1.2 dB of full scale, room for a resampler's overshoot after the game.
constexpr float ceiling = 0.8709636f;

// Every sound's share of full scale in the mix: the game's loudness, chosen so that a whole game
// integrates at about -16 LUFS with the files as the generator writes them. The balance of the
// sounds stays as the files have it.
constexpr float level = 0.65f;

// The frequency every stream asks its device for; one that plays only another gets the mix at
// that rate instead.
constexpr int32_t preferredRate = 44100;

// How long a stopped sound takes to fade out, so that stopping never clicks.
constexpr int32_t fadeMilliseconds = 5;

// Effects that sound at once before a further one takes the place of the oldest: more than the
// game ever starts within the length of its sounds.
constexpr size_t effectsAtOnce = 32;

// Brings the peaks of a mix of interleaved stereo frames (floats, full scale 1.0) down to the
// ceiling and leaves the rest as it is. It looks ahead: the gain is already down when a peak
// arrives, over a few milliseconds, and comes back up slowly afterwards, so the loudness of a
// burst is kept without a click or a flattened wave. A peak is the highest of the samples and of
// the wave between them (four points between two frames). Every frame comes out `delayFrames`
// later than it went in.
class Limiter {
public:
    static constexpr size_t lookAheadFrames = 128;  // about 3 ms at 44100 Hz
    static constexpr size_t delayFrames = lookAheadFrames - 1;

    // How much the limiter took off since it was made.
    struct Reduction {
        uint64_t frames = 0;       // frames let out
        uint64_t overOneDb = 0;    // of them, with a gain under -1 dB
        float least = 1.0f;        // the lowest gain
    };

    explicit Limiter(int32_t frequency);
    // Multiplies `frames` frames of `samples` by `gain`, then limits them, in place.
    void process(float* samples, size_t frames, float gain);
    const Reduction& reduction() const { return reduction_; }

private:
    void allow(size_t slot, float peak);
    float peakBetween(size_t newest) const;

    static constexpr size_t between = 32;  // frames the wave between two of them is drawn from
    float delayed_[lookAheadFrames][2] = {};  // the frames not yet let out
    float allowed_[lookAheadFrames];          // the gain each of those frames can take
    float held_[lookAheadFrames];             // the gain as it was held at each of them
    float between_[3][between];               // the wave at 1/4, 2/4 and 3/4 between two frames
    float betweenSum_;                        // the most the wave there can be, per full scale
    size_t at_ = 0;                           // where the newest frame goes
    size_t quiet_ = lookAheadFrames + 1;      // frames since any gain in the look-ahead was not 1
    size_t loud_ = between;                   // frames since one that could make the wave pass
    float hold_ = 1.0f;
    float releaseStep_;  // how far the gain comes back towards 1 in one frame
    Reduction reduction_;
};

// The mixer: sounds start and stop on the game's thread, render() runs on the stream's.
class Mixer {
public:
    Mixer();
    ~Mixer();
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    // A stream opened at `rate`: every sound stops, the limiter starts afresh, and the count of
    // frames rendered begins again at 0.
    void start(int32_t rate);
    int32_t rate() const;

    // Starts `sound` panned by x: as the music (a looping sound that replaces the music playing,
    // which fades out) or as an effect over it. The sound must stay until forget() is called.
    void play(const DecodedSound& sound, bool music, bool loop, float x);
    // Every sound fades out at once.
    void stopAll();
    // The sound is going: no voice reads it any more when this returns.
    void forget(const DecodedSound& sound);

    // The next `frames` frames of the mix, interleaved stereo, full scale 1.0.
    void render(float* out, size_t frames);
    // Frames rendered since start().
    uint64_t rendered() const;
    // The frame of the stream at which the sound played last starts (frames rendered then).
    uint64_t lastStart() const;
    Limiter::Reduction reduction() const;

    // The mix of the one stream the game plays through.
    static Mixer& instance();

private:
    struct Voice;
    struct Kernel;
    const Kernel* kernelFor(int32_t from);
    void renderVoice(Voice& voice, float* out, size_t frames);

    mutable std::mutex mutex_;
    int32_t rate_ = preferredRate;
    uint64_t rendered_ = 0;
    uint64_t started_ = 0;  // counts plays, so that the oldest effect is known
    uint64_t lastStart_ = 0;
    std::unique_ptr<Voice[]> voices_;
    std::vector<std::unique_ptr<Kernel>> kernels_;
    std::unique_ptr<Limiter> limiter_;
};

// A mix sample as a 16-bit one, rounded to nearest.
inline int16_t toSample16(float sample) {
    const float scaled = sample * 32767.0f;
    const float clamped = scaled > 32767.0f ? 32767.0f : scaled < -32767.0f ? -32767.0f : scaled;
    return int16_t(clamped < 0 ? clamped - 0.5f : clamped + 0.5f);
}

// Objects of audio.h made and not yet released, on any back end.
int liveAudioObjects();

}  // namespace sys::mix
