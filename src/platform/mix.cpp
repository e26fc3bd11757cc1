#include "platform/mix.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace sys::mix {

namespace {

// The gain comes back by 63 % of the way to 1 in this time after a peak has passed.
constexpr float releaseSeconds = 0.05f;

}  // namespace

Limiter::Limiter(int32_t frequency)
    : releaseStep_(1.0f - std::exp(-1.0f / (releaseSeconds * float(std::max(frequency, 1))))) {
    std::fill(std::begin(allowed_), std::end(allowed_), 1.0f);
    std::fill(std::begin(held_), std::end(held_), 1.0f);
}

// Each frame may take at most ceiling / its peak. The gain held at a frame is the least that any
// of the frames ahead of it (within the look-ahead) may take, coming back up slowly after it;
// the gain applied is the mean of those held over the look-ahead. Every value in that mean is
// at most what the frame that goes out now may take, so neither side ever passes the ceiling,
// and the gain moves smoothly.
void Limiter::process(float* samples, size_t frames, float gain) {
    constexpr size_t n = lookAheadFrames;
    const auto limited = [this](size_t at) { return allowed_[at] != 1.0f || held_[at] != 1.0f; };
    for (size_t i = 0; i < frames; ++i) {
        float* frame = samples + 2 * i;
        const float left = frame[0] * gain, right = frame[1] * gain;
        const float peak = std::max(std::fabs(left), std::fabs(right));
        const size_t oldest = (at_ + 1) % n;
        if (limited(at_)) --limited_;
        delayed_[at_][0] = left;
        delayed_[at_][1] = right;
        allowed_[at_] = peak > ceiling ? ceiling / peak : 1.0f;
        // Nothing near a peak, as most of the time: every gain below is exactly 1, and so is
        // the one applied.
        if (limited_ == 0 && allowed_[at_] == 1.0f && hold_ == 1.0f) {
            held_[at_] = 1.0f;
            frame[0] = delayed_[oldest][0];
            frame[1] = delayed_[oldest][1];
            at_ = oldest;
            continue;
        }

        float least = 1.0f;
        for (float allowed : allowed_) least = std::min(least, allowed);
        hold_ = std::min(least, hold_ + (1.0f - hold_) * releaseStep_);
        held_[at_] = hold_;
        if (limited(at_)) ++limited_;
        float sum = 0.0f;
        for (float held : held_) sum += held;
        // The mean is at most what the frame going out may take; its rounding need not be.
        const float applied = std::min(sum / float(n), allowed_[oldest]);
        frame[0] = delayed_[oldest][0] * applied;
        frame[1] = delayed_[oldest][1] * applied;
        at_ = oldest;
    }
}

int32_t hundredthsOfDecibel(float gain) {
    if (gain >= 1.0f) return 0;
    if (gain <= 1e-5f) return -10000;
    return std::max(-10000, int32_t(std::floor(2000.0f * std::log10(gain))));
}

}  // namespace sys::mix
