// Where a positioned sound plays and how the mixer pans it. The game places an effect at the
// pointer with x = (cursor.x - 400) x 0.00125, +x to the right; the mixer pans by x alone.
// Game code never includes this.
#pragma once

namespace sys {

struct SoundPosition {
    float x = 0, y = 0, z = 0;
};

// sin(t x pi / 2) for t in 0..1, from a series in double: the same bits on every machine and
// compiler, which the system's sine does not promise.
inline float sineOfQuarterTurn(float t) {
    const double a = double(t) * 1.5707963267948966;
    const double a2 = a * a;
    double term = a, sum = a;
    for (int n = 1; n <= 8; ++n) {
        term = -term * a2 / double((2 * n) * (2 * n + 1));
        sum += term;
    }
    return float(sum);
}

// The loudness of each side of a sound panned by its position across: constant power, so the two
// sides' squares always add up to the same; at the left edge of the screen (x -0.5) and beyond,
// the left side alone.
struct StereoGains {
    float left = 0, right = 0;
};
inline StereoGains panGains(const SoundPosition& position) {
    const float x = position.x < -0.5f ? -0.5f : position.x > 0.5f ? 0.5f : position.x;
    const float across = x + 0.5f;  // 0 at the left edge, 1 at the right
    return {sineOfQuarterTurn(1.0f - across), sineOfQuarterTurn(across)};
}

}  // namespace sys
