// The game's 800 x 600 picture enlarged on the CPU to the size it is shown at, for back ends
// that draw into a window's memory themselves. Sharp: every game pixel first becomes a block
// of a whole factor's size (nearest-neighbour), and that is smoothed down to the final size, so
// a block is kept whole with at most one blended row or column at its edge. Where the final
// size is the whole factor itself it is plain nearest-neighbour. Game code never includes this.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/display.h"

namespace sys {

// One colour of the scaled picture: 0x00RRGGBB, the order of 32-bit window memory.
using Pixel32 = uint32_t;

// An RGB565 value widened to 8 bits a channel, as the surfaces' getPixel widens it.
constexpr Pixel32 widen565(uint16_t p) {
    const Rgb8 c = fromRgb565(p);
    return Pixel32(c.r) << 16 | Pixel32(c.g) << 8 | c.b;
}

class PictureScaler {
public:
    // Prepares the enlargement of the game's screen to width x height through `factor`
    // (layoutPicture gives both). Only a change of size or factor does any work.
    void configure(int32_t width, int32_t height, int32_t factor);
    int32_t width() const { return width_; }
    int32_t height() const { return height_; }

    // The part of the scaled picture that shows the source rectangle: every target pixel whose
    // colour is taken from a pixel of it.
    Rect targetOf(const Rect& source) const;

    // Draws the part `target` (picture coordinates) of the scaled picture of `source` (the
    // 800 x 600 screen) into `out`, the picture's top-left pixel, rows `outPitch` pixels apart.
    void scale(const uint16_t* source, const Rect& target, Pixel32* out, int32_t outPitch);

private:
    // For each target column or row: the source pixel it starts at, and the weight (0..256) of
    // the next source pixel in its colour.
    struct Tap {
        int32_t index;
        int32_t weight;
    };
    static std::vector<Tap> taps(int32_t sourceLength, int32_t targetLength, int32_t factor);
    void scaleRow(const uint16_t* sourceRow, int32_t left, int32_t right, Pixel32* out) const;

    int32_t width_ = 0;
    int32_t height_ = 0;
    int32_t factor_ = 0;
    std::vector<Tap> columns_;
    std::vector<Tap> rows_;
    std::vector<Pixel32> scaledRows_[2];  // the two source rows of a blended row, scaled across
};

}  // namespace sys
