// The mix, in plain float arithmetic that gives the same bits on every machine the game is built
// for: no library function whose last bit may differ (sines and exponentials are series here),
// no fused multiply-add (the builds use strict ISO C++, which leaves expressions uncontracted).
#include "platform/mix.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "platform/sound_path.h"

namespace sys::mix {

namespace {

// The gain comes back by 63 % of the way to 1 in this time after a peak has passed.
constexpr double releaseSeconds = 0.05;

constexpr double pi = 3.14159265358979323846;

// sin(pi x), from a series in double after bringing x into 0..1/2.
double sinPi(double x) {
    x -= 2.0 * std::floor((x + 1.0) / 2.0);  // -1 <= x < 1
    double sign = 1.0;
    if (x < 0) {
        x = -x;
        sign = -1.0;
    }
    if (x > 0.5) x = 1.0 - x;
    const double a = pi * x, a2 = a * a;
    double term = a, sum = a;
    for (int n = 1; n <= 10; ++n) {
        term = -term * a2 / double((2 * n) * (2 * n + 1));
        sum += term;
    }
    return sign * sum;
}

double cosPi(double x) { return sinPi(x + 0.5); }

// sin(pi x) / (pi x)
double sinc(double x) { return x == 0 ? 1.0 : sinPi(x) / (pi * x); }

// Blackman's window over -1..1.
double window(double u) { return 0.42 + 0.5 * cosPi(u) + 0.08 * cosPi(2.0 * u); }

// 1 - e^-a for a small a > 0.
double oneLessExpOfMinus(double a) {
    double term = a, sum = a;
    for (int n = 2; n <= 12; ++n) {
        term = -term * a / double(n);
        sum += term;
    }
    return sum;
}

// The largest gain that brings `peak` to the ceiling and not one float step over.
float gainFor(float peak) {
    float gain = ceiling / peak;
    while (peak * gain > ceiling) gain = std::nextafter(gain, 0.0f);
    return gain;
}

}  // namespace

// ---------------------------------------------------------------- limiter

Limiter::Limiter(int32_t frequency)
    : releaseStep_(float(oneLessExpOfMinus(1.0 / (releaseSeconds * double(std::max(frequency, 1)))))) {
    std::fill(std::begin(allowed_), std::end(allowed_), 1.0f);
    std::fill(std::begin(held_), std::end(held_), 1.0f);
    // The wave between frame j and j + 1 rebuilt from frames j - 7 .. j + 8, windowed sinc.
    betweenSum_ = 0;
    constexpr double half = double(between / 2);
    for (int q = 1; q <= 3; ++q) {
        double sum = 0;
        for (size_t k = 0; k < between; ++k) {
            const double t = double(q) / 4.0 - (double(k) - (half - 1.0));
            between_[q - 1][k] = float(sinc(t) * window(t / (half + 1.0)));
            sum += std::fabs(double(between_[q - 1][k]));
        }
        betweenSum_ = std::max(betweenSum_, float(sum));
    }
}

// The highest point of the wave between the frames `between` / 2 and one less before `newest`.
float Limiter::peakBetween(size_t newest) const {
    constexpr size_t n = lookAheadFrames;
    float peak = 0;
    for (const float* h : between_)
        for (size_t side = 0; side < 2; ++side) {
            float v = 0;
            for (size_t k = 0; k < between; ++k) v += h[k] * delayed_[(newest + n - (between - 1) + k) % n][side];
            peak = std::max(peak, std::fabs(v));
        }
    return peak;
}

void Limiter::allow(size_t slot, float peak) {
    allowed_[slot] = std::min(allowed_[slot], gainFor(peak));
    quiet_ = 0;
}

// Each frame may take at most ceiling / its peak. The gain held at a frame is the least that any
// of the frames ahead of it (within the look-ahead) may take, coming back up slowly after it;
// the gain applied is the mean of those held over the look-ahead. Every value in that mean is
// at most what the frame that goes out now may take, so neither side ever passes the ceiling,
// and the gain moves smoothly.
void Limiter::process(float* samples, size_t frames, float gain) {
    constexpr size_t n = lookAheadFrames;
    // A sample under this cannot make the wave around it pass the ceiling.
    const float safe = ceiling / betweenSum_;
    for (size_t i = 0; i < frames; ++i) {
        float* frame = samples + 2 * i;
        const float left = frame[0] * gain, right = frame[1] * gain;
        const float peak = std::max(std::fabs(left), std::fabs(right));
        const size_t oldest = (at_ + 1) % n;
        delayed_[at_][0] = left;
        delayed_[at_][1] = right;
        allowed_[at_] = 1.0f;
        ++quiet_;
        if (peak > ceiling) allow(at_, peak);
        loud_ = peak > safe ? 0 : loud_ + 1;
        if (loud_ < between) {
            const float wave = peakBetween(at_);
            if (wave > ceiling) {
                allow((at_ + n - between / 2) % n, wave);
                allow((at_ + n - between / 2 + 1) % n, wave);
            }
        }
        ++reduction_.frames;
        // Nothing near a peak, as most of the time: every gain in the look-ahead is exactly 1,
        // and so is the one applied.
        if (quiet_ > n && hold_ == 1.0f) {
            held_[at_] = 1.0f;
            frame[0] = delayed_[oldest][0];
            frame[1] = delayed_[oldest][1];
            at_ = oldest;
            continue;
        }

        float least = 1.0f;
        for (float allowed : allowed_) least = std::min(least, allowed);
        float released = hold_ + (1.0f - hold_) * releaseStep_;
        // Where the step no longer moves it, the gain is back.
        if (released == hold_) released = 1.0f;
        hold_ = std::min(least, released);
        held_[at_] = hold_;
        if (hold_ != 1.0f) quiet_ = 0;
        float sum = 0.0f;
        for (float held : held_) sum += held;
        // The mean is at most what the frame going out may take; its rounding need not be.
        const float applied = std::min(sum / float(n), allowed_[oldest]);
        frame[0] = delayed_[oldest][0] * applied;
        frame[1] = delayed_[oldest][1] * applied;
        if (applied < 0.8912509f) ++reduction_.overOneDb;
        reduction_.least = std::min(reduction_.least, applied);
        at_ = oldest;
    }
}

// ---------------------------------------------------------------- mixer

// A windowed sinc for one rate of sounds to the mixer's, in `phases` steps between two frames.
struct Mixer::Kernel {
    static constexpr int taps = 16;        // frames i - 7 .. i + 8 around the position i
    static constexpr int phaseBits = 10;
    static constexpr int phases = 1 << phaseBits;
    int32_t from = 0;
    std::vector<float> h;  // phases x taps
};

struct Mixer::Voice {
    const DecodedSound* sound = nullptr;  // null: the voice is free
    const Kernel* kernel = nullptr;       // null: the sound is at the mixer's rate
    uint64_t position = 0;  // in the sound's frames, 32.32 fixed point
    uint64_t step = 0;      // per frame of the mix
    size_t length = 0;      // the sound's frames
    float left = 0, right = 0;
    bool loop = false, music = false;
    int32_t fade = -1;  // frames left of fading out; -1: not fading
    uint64_t order = 0;
};

namespace {

constexpr size_t voiceCount = effectsAtOnce + 2;  // the effects, the music and the music before

}  // namespace

Mixer::Mixer() : voices_(new Voice[voiceCount]), limiter_(std::make_unique<Limiter>(rate_)) {}
Mixer::~Mixer() = default;

Mixer& Mixer::instance() {
    static Mixer mixer;
    return mixer;
}

void Mixer::start(int32_t rate) {
    auto limiter = std::make_unique<Limiter>(rate);
    std::lock_guard<std::mutex> lock(mutex_);
    rate_ = rate;
    rendered_ = 0;
    lastStart_ = 0;
    for (size_t i = 0; i < voiceCount; ++i) voices_[i] = Voice{};
    kernels_.clear();
    limiter_ = std::move(limiter);
}

int32_t Mixer::rate() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return rate_;
}

uint64_t Mixer::rendered() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return rendered_;
}

uint64_t Mixer::lastStart() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return lastStart_;
}

Limiter::Reduction Mixer::reduction() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return limiter_->reduction();
}

const Mixer::Kernel* Mixer::kernelFor(int32_t from) {
    if (from == rate_) return nullptr;
    for (const auto& kernel : kernels_)
        if (kernel->from == from) return kernel.get();
    auto kernel = std::make_unique<Kernel>();
    kernel->from = from;
    kernel->h.resize(size_t(Kernel::phases) * Kernel::taps);
    // Cut a little under the lower of the two Nyquist frequencies, in cycles per sound frame.
    const double cutoff = 0.5 * std::min(1.0, double(rate_) / double(from)) * 0.92;
    for (int p = 0; p < Kernel::phases; ++p) {
        double row[Kernel::taps], sum = 0;
        for (int k = 0; k < Kernel::taps; ++k) {
            const double t = double(k - (Kernel::taps / 2 - 1)) - double(p) / Kernel::phases;
            row[k] = 2.0 * cutoff * sinc(2.0 * cutoff * t) * window(t / (Kernel::taps / 2));
            sum += row[k];
        }
        // Each phase passes a steady level exactly.
        for (int k = 0; k < Kernel::taps; ++k) kernel->h[size_t(p) * Kernel::taps + size_t(k)] = float(row[k] / sum);
    }
    kernels_.push_back(std::move(kernel));
    return kernels_.back().get();
}

void Mixer::play(const DecodedSound& sound, bool music, bool loop, float x) {
    const size_t channels = size_t(std::max(sound.channels, 1));
    const size_t length = sound.samples.size() / channels;
    std::lock_guard<std::mutex> lock(mutex_);
    lastStart_ = rendered_;
    const int32_t fadeFrames = rate_ * fadeMilliseconds / 1000;
    if (music)
        for (size_t i = 0; i < voiceCount; ++i)
            if (voices_[i].sound && voices_[i].music && voices_[i].fade < 0) voices_[i].fade = fadeFrames;
    if (length == 0 || sound.frequency <= 0) return;
    // A free voice while fewer effects than may sound at once are sounding, else the oldest
    // effect's.
    Voice* free = nullptr;
    Voice* oldest = nullptr;
    size_t effects = 0;
    for (size_t i = 0; i < voiceCount; ++i) {
        Voice& v = voices_[i];
        if (!v.sound) {
            if (!free) free = &v;
        } else if (!v.music) {
            ++effects;
            if (!oldest || v.order < oldest->order) oldest = &v;
        }
    }
    Voice* voice = free && (music || effects < effectsAtOnce) ? free : oldest;
    if (!voice) return;
    const StereoGains gains = panGains({x, 0.0f, 0.0f});
    constexpr float fullScale = 1.0f / 32768.0f;
    *voice = Voice{};
    voice->sound = &sound;
    voice->kernel = kernelFor(sound.frequency);
    voice->step = (uint64_t(uint32_t(sound.frequency)) << 32) / uint64_t(uint32_t(rate_));
    voice->length = length;
    voice->left = level * gains.left * fullScale;
    voice->right = level * gains.right * fullScale;
    voice->loop = loop;
    voice->music = music;
    voice->order = ++started_;
}

void Mixer::stopAll() {
    std::lock_guard<std::mutex> lock(mutex_);
    const int32_t fadeFrames = rate_ * fadeMilliseconds / 1000;
    for (size_t i = 0; i < voiceCount; ++i)
        if (voices_[i].sound && voices_[i].fade < 0) voices_[i].fade = fadeFrames;
}

void Mixer::forget(const DecodedSound& sound) {
    std::lock_guard<std::mutex> lock(mutex_);
    for (size_t i = 0; i < voiceCount; ++i)
        if (voices_[i].sound == &sound) voices_[i] = Voice{};
}

void Mixer::render(float* out, size_t frames) {
    std::fill(out, out + 2 * frames, 0.0f);
    std::lock_guard<std::mutex> lock(mutex_);
    for (size_t i = 0; i < voiceCount; ++i)
        if (voices_[i].sound) renderVoice(voices_[i], out, frames);
    limiter_->process(out, frames, 1.0f);
    rendered_ += frames;
}

// Adds the voice to `frames` frames of `out`; it ends at the sound's end (a looping sound goes on
// from its start) or at the end of its fade.
void Mixer::renderVoice(Voice& voice, float* out, size_t frames) {
    const int16_t* samples = voice.sound->samples.data();
    const bool stereo = voice.sound->channels == 2;
    const size_t length = voice.length;
    const int32_t fadeFrames = std::max(1, rate_ * fadeMilliseconds / 1000);
    // One frame of the sound, side by side; silence outside it, or the loop around.
    auto frameAt = [&](int64_t at, float& left, float& right) {
        if (at < 0 || uint64_t(at) >= length) {
            if (!voice.loop) {
                left = right = 0.0f;
                return;
            }
            at = int64_t(uint64_t(at % int64_t(length) + int64_t(length)) % length);
        }
        const size_t i = size_t(at);
        left = float(samples[stereo ? 2 * i : i]);
        right = float(samples[stereo ? 2 * i + 1 : i]);
    };
    // Frames past the end that the kernel still reaches.
    const uint64_t end = length + (voice.kernel && !voice.loop ? uint64_t(Kernel::taps / 2) : 0);
    for (size_t f = 0; f < frames; ++f) {
        uint64_t whole = voice.position >> 32;
        if (whole >= end) {
            if (!voice.loop) {
                voice = Voice{};
                return;
            }
            voice.position -= uint64_t(length) << 32;
            whole -= length;
        }
        float left = 0, right = 0;
        if (!voice.kernel) {
            frameAt(int64_t(whole), left, right);
        } else {
            const float* h = voice.kernel->h.data() +
                             size_t((voice.position >> (32 - Kernel::phaseBits)) & (Kernel::phases - 1)) * Kernel::taps;
            const int64_t first = int64_t(whole) - (Kernel::taps / 2 - 1);
            for (int k = 0; k < Kernel::taps; ++k) {
                float l, r;
                frameAt(first + k, l, r);
                left += h[k] * l;
                right += h[k] * r;
            }
        }
        float gainLeft = voice.left, gainRight = voice.right;
        if (voice.fade >= 0) {
            const float share = float(voice.fade) / float(fadeFrames);
            gainLeft *= share;
            gainRight *= share;
        }
        out[2 * f] += left * gainLeft;
        out[2 * f + 1] += right * gainRight;
        voice.position += voice.step;
        if (voice.fade >= 0 && voice.fade-- == 0) {
            voice = Voice{};
            return;
        }
    }
}

}  // namespace sys::mix
