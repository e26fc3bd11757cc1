// The ceiling of the game's mixed sound, the same on every back end that plays sound: however
// many effects sound together over the music, no sample of the mix goes above it. A back end
// that sees its mixed output limits it; one whose system mixes and clips out of reach leaves
// every sound headroom instead. Game code never includes this.
#pragma once

#include <cstddef>
#include <cstdint>

namespace sys::mix {

// -1 dB of full scale: the margin each sound keeps too, so that a converter or a resampler
// after the game's mix still has room for its own overshoot.
constexpr float ceiling = 0.891f;

// Brings the peaks of a mix of interleaved stereo frames (floats, full scale 1.0) down to the
// ceiling and leaves the rest as it is. It looks ahead: the gain is already down when a peak
// arrives, over a few milliseconds, and comes back up slowly afterwards, so the loudness of a
// burst is kept without a click or a flattened wave. Every frame comes out `delayFrames` later
// than it went in.
class Limiter {
public:
    static constexpr size_t lookAheadFrames = 128;  // about 3 ms at 44100 Hz
    static constexpr size_t delayFrames = lookAheadFrames - 1;

    explicit Limiter(int32_t frequency);
    // Multiplies `frames` frames of `samples` by `gain`, then limits them, in place.
    void process(float* samples, size_t frames, float gain);

private:
    float delayed_[lookAheadFrames][2] = {};   // the frames not yet let out
    float allowed_[lookAheadFrames];           // the gain each of those frames can take
    float held_[lookAheadFrames];              // the gain as it was held at each of them
    size_t at_ = 0;                            // where the newest frame goes
    float hold_ = 1.0f;
    float releaseStep_;  // how far the gain comes back towards 1 in one frame
};

// Effects that may sound at once, whichever they are, where the system sums the sounds and
// clips: as many as a whole game sounds together. A further one takes the place of the oldest.
constexpr int32_t effectsAtOnce = 8;

// The gain that keeps `sounds` sounds at once, each up to full scale, under the ceiling where
// the system sums them and clips: every sound is given the same, so the balance between them
// stays as the files have it.
constexpr float headroomGain(int32_t sounds) { return sounds > 0 ? ceiling / float(sounds) : 1.0f; }

// A gain of at most 1 as an attenuation in hundredths of a decibel (0 or less, at least -10000),
// the volume of systems that can only attenuate: rounded down, so that it never plays louder
// than the gain.
int32_t hundredthsOfDecibel(float gain);

}  // namespace sys::mix
