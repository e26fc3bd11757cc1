/*
 * Enlarges an RGB565 picture in two passes, across and then down, using tables worked out
 * beforehand. configure fills one table for columns and one for rows, and scale and targetOf read
 * them, so configure has to come first. For the requested part, scale widens and stretches the
 * source rows it needs into two scratch rows, then copies or blends these into the output.
 * targetOf uses the same tables the other way round, to find which output pixels a changed source
 * rectangle touches.
 */
#include "platform/scale.h"

#include <algorithm>
#include <cstring>

namespace sys {

namespace {

constexpr int32_t fullWeight = 256;

Pixel32 blend(Pixel32 a, Pixel32 b, int32_t weight) {
    // The two weights add up to 256, so a channel's sum is at most 255 * 256 and fits in 16 bits.
    // That lets red and blue share one multiplication without blue carrying into red.
    const uint32_t w = uint32_t(weight), v = uint32_t(fullWeight - weight);
    const uint32_t rb = (((a & 0xFF00FF) * v + (b & 0xFF00FF) * w) >> 8) & 0xFF00FF;
    const uint32_t g = (((a & 0x00FF00) * v + (b & 0x00FF00) * w) >> 8) & 0x00FF00;
    return rb | g;
}

}  // namespace

// Target pixel t samples the enlarged picture (factor times the source) linearly at its centre,
// u = (t + 1/2) * enlarged / target - 1/2. The two enlarged pixels around u belong to one source
// pixel or to two neighbours; only in the second case is anything blended.
std::vector<PictureScaler::Tap> PictureScaler::taps(int32_t sourceLength, int32_t targetLength,
                                                    int32_t factor) {
    std::vector<Tap> out(size_t(targetLength > 0 ? targetLength : 0));
    const int64_t enlarged = int64_t(sourceLength) * factor;
    const int64_t twice = 2 * int64_t(targetLength);
    // For 800 pixels shown as 1000 with factor 2, t = 1 gives u2 = 3800, at = 1 and weight 230.
    // Enlarged pixels 1 and 2 belong to source pixels 0 and 1, so the tap is {0, 230}. At t = 0
    // both belong to source pixel 0, giving {0, 0}.
    for (int32_t t = 0; t < targetLength; ++t) {
        const int64_t u2 = (2 * int64_t(t) + 1) * enlarged - targetLength;  // u * 2 * target
        int64_t at = 0, weight = 0;
        if (u2 > 0) {
            at = u2 / twice;
            weight = ((u2 % twice) * fullWeight + targetLength) / twice;
        }
        // Past the last enlarged pixel there is no neighbour; weight 0 keeps index + 1 from being
        // read beyond the source.
        if (at >= enlarged - 1) {
            at = enlarged - 1;
            weight = 0;
        }
        const int32_t first = int32_t(at / factor);
        if (int32_t((at + 1) / factor) == first || weight == 0) {
            // Rounding can bring the weight up to 256; storing that as the next pixel unblended
            // lets scale copy it.
            out[size_t(t)] = {first, 0};
        } else if (weight >= fullWeight) {
            out[size_t(t)] = {first + 1, 0};
        } else {
            out[size_t(t)] = {first, int32_t(weight)};
        }
    }
    return out;
}

void PictureScaler::configure(int32_t width, int32_t height, int32_t factor) {
    // taps divides by the factor, so it must not be zero.
    if (factor < 1) factor = 1;
    if (width == width_ && height == height_ && factor == factor_) return;
    width_ = width;
    height_ = height;
    factor_ = factor;
    columns_ = taps(ScreenWidth, width, factor);
    rows_ = taps(ScreenHeight, height, factor);
    for (std::vector<Pixel32>& row : scaledRows_) row.assign(size_t(std::max(width, 0)), 0);
}

Rect PictureScaler::targetOf(const Rect& source) const {
    // The taps run in order, so the pixels that read the rectangle form one span on each axis.
    auto span = [](const std::vector<Tap>& taps, int32_t from, int32_t to, int32_t& first,
                   int32_t& last) {
        first = 0;
        // A blended tap also reads index + 1, so it counts as touching the rectangle when only
        // that second pixel lies inside.
        while (first < int32_t(taps.size()) &&
               taps[size_t(first)].index + (taps[size_t(first)].weight ? 1 : 0) < from)
            ++first;
        last = first;
        while (last < int32_t(taps.size()) && taps[size_t(last)].index < to) ++last;
    };
    Rect r;
    span(columns_, source.left, source.right, r.left, r.right);
    span(rows_, source.top, source.bottom, r.top, r.bottom);
    return r;
}

void PictureScaler::scaleRow(const uint16_t* sourceRow, int32_t left, int32_t right,
                             Pixel32* out) const {
    for (int32_t x = left; x < right; ++x) {
        const Tap& tap = columns_[size_t(x)];
        const Pixel32 p = widen565(sourceRow[tap.index]);
        out[x] = tap.weight ? blend(p, widen565(sourceRow[tap.index + 1]), tap.weight) : p;
    }
}

void PictureScaler::scale(const uint16_t* source, const Rect& target, Pixel32* out,
                          int32_t outPitch) {
    const int32_t left = std::max(target.left, 0), right = std::min(target.right, width_);
    const int32_t top = std::max(target.top, 0), bottom = std::min(target.bottom, height_);
    if (left >= right || top >= bottom) return;
    // The scratch rows are remembered for this call only, since the source and the column range
    // may differ in the next.
    const size_t rowBytes = size_t(right - left) * sizeof(Pixel32);
    // Two source rows scaled across, kept while the rows below still read them.
    int32_t kept[2] = {-1, -1};
    auto scaled = [&](int32_t row, int32_t keep) -> const Pixel32* {
        for (int i = 0; i < 2; ++i)
            if (kept[i] == row) return scaledRows_[i].data();
        // The row named by keep must survive, because the caller still holds a pointer to it for
        // the blend.
        const int slot = kept[0] == keep ? 1 : 0;
        kept[slot] = row;
        scaleRow(source + size_t(row) * ScreenWidth, left, right, scaledRows_[slot].data());
        return scaledRows_[slot].data();
    };
    for (int32_t y = top; y < bottom; ++y) {
        const Tap& tap = rows_[size_t(y)];
        Pixel32* to = out + size_t(y) * size_t(outPitch);
        // The row above is reused only from within the target, where this call has already drawn
        // it.
        const Tap* above = y > top ? &rows_[size_t(y) - 1] : nullptr;
        if (tap.weight == 0 && above && above->weight == 0 && above->index == tap.index) {
            // The same source row as the row above: copied whole.
            std::memcpy(to + left, to - outPitch + left, rowBytes);
        } else if (tap.weight == 0) {
            std::memcpy(to + left, scaled(tap.index, -1) + left, rowBytes);
        } else {
            const Pixel32* a = scaled(tap.index, -1);
            const Pixel32* b = scaled(tap.index + 1, tap.index);
            for (int32_t x = left; x < right; ++x) to[x] = blend(a[x], b[x], tap.weight);
        }
    }
}

}  // namespace sys
