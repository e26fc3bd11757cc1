#include "platform/icon.h"

#include <algorithm>
#include <cmath>

namespace sys {

namespace {

constexpr uint32_t red = 0xD42020;
constexpr uint32_t cream = 0xF4ECD6;
constexpr uint32_t rim = 0x401410;
constexpr uint32_t hairs = 0x141414;
constexpr uint32_t hole = 0x240806;

// The target's rings from the middle out: each reaches out to its radius, in halves of the icon.
// Small icons have fewer, wider rings, so each ring stays at least two pixels wide.
struct Ring {
    float outer;
    uint32_t colour;
};
struct Target {
    Ring rings[6];
    float hairGap;     // the cross hairs leave the bullseye free
    float holeRadius;  // a shot that hit the upper right, too small to see on small icons
};
constexpr Target target = {
    {{0.18f, red}, {0.40f, cream}, {0.62f, red}, {0.82f, cream}, {0.91f, red}, {0.97f, rim}},
    0.28f, 0.075f};
constexpr Target smallTarget = {
    {{0.25f, red}, {0.58f, cream}, {0.88f, red}, {1.0f, rim}}, 0.40f, 0.0f};
constexpr float holeX = 0.36f, holeY = -0.36f;
constexpr int32_t largestSmallIcon = 24;

constexpr float hairEnd = 0.97f;
constexpr float hairHalfWidth = 0.035f;

constexpr int samplesPerSide = 8;

// The colour at a point of the icon (its middle at 0, 0; its edges at -1 and 1), or -1 where the
// icon is transparent.
int64_t colourAt(const Target& t, float x, float y, float halfWidth) {
    const float r = std::sqrt(x * x + y * y);
    const bool onHair = std::fabs(x) < halfWidth || std::fabs(y) < halfWidth;
    if (onHair && r > t.hairGap && r < hairEnd) return hairs;
    const float hx = x - holeX, hy = y - holeY;
    if (hx * hx + hy * hy < t.holeRadius * t.holeRadius) return hole;
    for (const Ring& ring : t.rings)
        if (r < ring.outer) return ring.colour;
    return -1;
}

}  // namespace

std::vector<uint32_t> drawIcon(int32_t size) {
    if (size < 1) return {};
    std::vector<uint32_t> pixels(size_t(size) * size_t(size));
    // Small icons keep their cross hairs two pixels wide, so they stay sharp on the pixel grid.
    const float halfWidth = std::max(hairHalfWidth, 2.0f / float(size));
    const float unitsPerPixel = 2.0f / float(size);
    const Target& t = size <= largestSmallIcon ? smallTarget : target;
    for (int32_t py = 0; py < size; ++py) {
        for (int32_t px = 0; px < size; ++px) {
            uint32_t covered = 0, sumR = 0, sumG = 0, sumB = 0;
            for (int sy = 0; sy < samplesPerSide; ++sy) {
                for (int sx = 0; sx < samplesPerSide; ++sx) {
                    const float x = (float(px) + (float(sx) + 0.5f) / samplesPerSide) * unitsPerPixel - 1;
                    const float y = (float(py) + (float(sy) + 0.5f) / samplesPerSide) * unitsPerPixel - 1;
                    const int64_t colour = colourAt(t, x, y, halfWidth);
                    if (colour < 0) continue;
                    ++covered;
                    sumR += uint32_t(colour >> 16) & 0xFF;
                    sumG += uint32_t(colour >> 8) & 0xFF;
                    sumB += uint32_t(colour) & 0xFF;
                }
            }
            uint32_t pixel = 0;
            if (covered > 0) {
                constexpr uint32_t samples = samplesPerSide * samplesPerSide;
                const uint32_t alpha = (covered * 255 + samples / 2) / samples;
                const auto mean = [covered](uint32_t sum) { return (sum + covered / 2) / covered; };
                pixel = alpha << 24 | mean(sumR) << 16 | mean(sumG) << 8 | mean(sumB);
            }
            pixels[size_t(py) * size_t(size) + size_t(px)] = pixel;
        }
    }
    return pixels;
}

}  // namespace sys
