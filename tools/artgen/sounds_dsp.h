// Small building blocks for the synthesized sounds: oscillators, noise, envelopes, filters, and
// the finishing steps every sound goes through before it is written.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace synth {

constexpr int32_t sampleRate = 44100;
constexpr float pi = 3.14159265358979f;
constexpr float twoPi = 2.0f * pi;

using Signal = std::vector<float>;

inline int32_t samplesFor(float seconds) { return int32_t(seconds * float(sampleRate) + 0.5f); }
inline float midiFrequency(float note) { return 440.0f * std::pow(2.0f, (note - 69.0f) / 12.0f); }

// A repeatable white noise, so every run of the generator writes the same files.
class Noise {
public:
    explicit Noise(uint32_t seed) : state_(seed ? seed : 1) {}
    float next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return float(state_) / 2147483648.0f - 1.0f;
    }

private:
    uint32_t state_;
};

// A phase that runs at a frequency that may change every sample.
class Phase {
public:
    // Advances by one sample and returns the phase in cycles, 0..1.
    float step(float frequency) {
        const float now = phase_;
        phase_ += frequency / float(sampleRate);
        phase_ -= std::floor(phase_);
        return now;
    }

private:
    float phase_ = 0.0f;
};

inline float sine(float cycles) { return std::sin(twoPi * cycles); }
inline float saw(float cycles) { return 2.0f * cycles - 1.0f; }
inline float square(float cycles, float width = 0.5f) { return cycles < width ? 1.0f : -1.0f; }
inline float triangle(float cycles) { return 1.0f - 4.0f * std::fabs(cycles - 0.5f); }

// Rises linearly over `attack` seconds, then falls exponentially with the time constant `decay`.
inline float percussive(float t, float attack, float decay) {
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / decay);
}

// Rises over `attack`, holds, and falls linearly to 0 over the last `release` of `length`.
inline float gate(float t, float length, float attack, float release) {
    if (t < 0.0f || t >= length) return 0.0f;
    float level = 1.0f;
    if (t < attack) level = t / attack;
    if (t > length - release) level = std::fmin(level, (length - t) / release);
    return level;
}

// A one-pole low-pass whose cut-off may move every sample.
class LowPass {
public:
    float step(float in, float cutoff) {
        const float k = 1.0f - std::exp(-twoPi * cutoff / float(sampleRate));
        state_ += k * (in - state_);
        return state_;
    }

private:
    float state_ = 0.0f;
};

// A state-variable filter: low-pass, band-pass and high-pass outputs of one resonant stage.
class Resonator {
public:
    struct Out {
        float low, band, high;
    };
    // `damping` is 1/Q: small values ring.
    Out step(float in, float frequency, float damping) {
        const float f = 2.0f * std::sin(pi * std::fmin(frequency, float(sampleRate) / 6.0f) /
                                        float(sampleRate));
        low_ += f * band_;
        const float high = in - low_ - damping * band_;
        band_ += f * high;
        return {low_, band_, high};
    }

private:
    float low_ = 0.0f;
    float band_ = 0.0f;
};

// The mean power of the loudest `seconds` of one or two channels, averaged over the channels.
inline float loudestPower(const Signal& left, const Signal* right, float seconds = 0.05f) {
    const size_t n = left.size();
    const size_t window = std::min(n, size_t(samplesFor(seconds)));
    if (window == 0) return 0.0f;
    const float channels = right ? 2.0f : 1.0f;
    double sum = 0.0, best = 0.0;
    for (size_t i = 0; i < n; ++i) {
        const double r = right ? double((*right)[i]) : 0.0;
        sum += (double(left[i]) * left[i] + r * r) / channels;
        if (i >= window) {
            const double lo = right ? double((*right)[i - window]) : 0.0;
            sum -= (double(left[i - window]) * left[i - window] + lo * lo) / channels;
        }
        if (i + 1 >= window) best = std::max(best, sum);
    }
    return float(best / double(window));
}

// Scales one or two channels so their loudest 50 ms stand `db` below full scale (a full-scale
// square wave stands at 0 dB), then rounds off whatever still rises above 0.7 so that no
// sample reaches 0.89 (-1 dB): levels are set by one measure, and sounds that play together
// (a shot and a hit, over the music) leave the mixer some room.
inline void setLoudness(Signal& left, Signal* right, float db) {
    const float power = loudestPower(left, right);
    if (power <= 0.0f) return;
    const float gain = std::pow(10.0f, db / 20.0f) / std::sqrt(power);
    constexpr float knee = 0.7f, ceiling = 0.89f;
    for (Signal* channel : {&left, right}) {
        if (!channel) continue;
        for (float& v : *channel) {
            v *= gain;
            const float size = std::fabs(v);
            if (size <= knee) continue;
            const float room = ceiling - knee;
            v = std::copysign(knee + room * std::tanh((size - knee) / room), v);
        }
    }
}

// Removes any constant offset, fades the ends so the sound starts and stops without a click, and
// sets its level: its loudest 50 ms `loudness` dB below full scale.
inline void finishEffect(Signal& s, float loudness, float fadeIn = 0.002f, float fadeOut = 0.015f) {
    if (s.empty()) return;
    double sum = 0.0;
    for (float v : s) sum += v;
    const float mean = float(sum / double(s.size()));
    for (float& v : s) v -= mean;
    const int32_t in = samplesFor(fadeIn);
    const int32_t out = samplesFor(fadeOut);
    const int32_t n = int32_t(s.size());
    for (int32_t i = 0; i < in && i < n; ++i) s[size_t(i)] *= float(i) / float(in);
    for (int32_t i = 0; i < out && i < n; ++i) s[size_t(n - 1 - i)] *= float(i) / float(out);
    setLoudness(s, nullptr, loudness);
}

// Interleaved 16-bit samples from one or two channels of floats in -1..1.
std::vector<int16_t> toPcm(const Signal& left, const Signal* right);
// Writes a RIFF WAVE file of 16-bit PCM at the sample rate.
bool writeWave(const char* path, const std::vector<int16_t>& samples, int32_t channels);

// The background music: a loop whose end leads straight into its start (left, right).
void renderMusic(Signal& left, Signal& right);

}  // namespace synth
