#include <algorithm>
#include <cstring>

#include "platform/contract.h"
#include "platform/faults.h"

namespace sys {

namespace {
// A keyed blit cut from a wide strip finds its first run through blocks of this many columns.
constexpr uint32_t runBlock = 32;
// The start of the mark after each row's runs: right of every column of any picture.
constexpr uint32_t rowEnd = 0xFFFFFFFF;

// Moves of a fixed size from either end of a run at least that long and at most twice as long:
// together they copy the whole run, overlapping in the middle. Everything is read before
// anything is written, so no read waits on the write before it; the compiler's vectors of at
// most 16 bytes keep it all in registers.
template <int32_t pixels>
void moveFromBothEnds(uint16_t* to, const uint16_t* from, uint32_t count) {
    constexpr int32_t lane = pixels < 8 ? pixels : 8;
    typedef uint16_t Lane __attribute__((vector_size(lane * sizeof(uint16_t))));
    const uint16_t* tailFrom = from + count - pixels;
    uint16_t* tailTo = to + count - pixels;
    Lane head0, head1, tail0, tail1;
    __builtin_memcpy(&head0, from, sizeof(Lane));
    __builtin_memcpy(&tail0, tailFrom, sizeof(Lane));
    if constexpr (pixels > lane) {
        __builtin_memcpy(&head1, from + lane, sizeof(Lane));
        __builtin_memcpy(&tail1, tailFrom + lane, sizeof(Lane));
    }
    __builtin_memcpy(to, &head0, sizeof(Lane));
    __builtin_memcpy(tailTo, &tail0, sizeof(Lane));
    if constexpr (pixels > lane) {
        __builtin_memcpy(to + lane, &head1, sizeof(Lane));
        __builtin_memcpy(tailTo + lane, &tail1, sizeof(Lane));
    }
}

// Copies one run of pixels and nothing beside it, so the transparent pixels around it stay. A
// short run takes two fixed-size moves (vector moves, no loop); a long one goes to the library's
// memcpy, which uses the widest moves the machine has.
[[gnu::always_inline]] inline void copyRun(uint16_t* to, const uint16_t* from, uint32_t count) {
    if (count > 32)
        std::memcpy(to, from, count * sizeof(uint16_t));
    else if (count >= 16)
        moveFromBothEnds<16>(to, from, count);
    else if (count >= 8)
        moveFromBothEnds<8>(to, from, count);
    else if (count >= 4)
        moveFromBothEnds<4>(to, from, count);
    else if (count >= 2)
        moveFromBothEnds<2>(to, from, count);
    else
        to[0] = from[0];
}
}  // namespace

Surface::Surface(int32_t width, int32_t height, bool primary)
    : width_(width), height_(height), primary_(primary), pixels_(size_t(width) * height, 0) {
    ++live_;
    if (primary_) front_ = this;
}

Surface::~Surface() {
    --live_;
    if (attached_) attached_->chainFront_ = nullptr;
    if (chainFront_) chainFront_->attached_ = nullptr;
    if (front_ == this) front_ = nullptr;
    if (primary_) backend::frontReleased(this);
}

bool Surface::bltFast(int32_t x, int32_t y, const Surface& source, const Rect* rect,
                      uint32_t flags) {
    const Rect r = rect ? *rect : Rect{0, 0, source.width_, source.height_};
    if (r.left < 0 || r.top < 0 || r.right > source.width_ || r.bottom > source.height_ ||
        r.right <= r.left || r.bottom <= r.top)
        return false;
    const int32_t w = r.right - r.left;
    const int32_t h = r.bottom - r.top;
    if (x < 0 || y < 0 || x > width_ - w || y > height_ - h) return false;

    runsValid_ = false;
    uint16_t* dst = pixels_.data() + size_t(y) * width_ + x;
    if ((flags & BlitSourceKey) && source.hasKey_) {
        copyOpaqueRuns(dst, source, r);
    } else if (w == width_ && w == source.width_) {
        std::memcpy(dst, source.pixels_.data() + size_t(r.top) * w, size_t(w) * h * sizeof(uint16_t));
    } else {
        const uint16_t* src = source.pixels_.data() + size_t(r.top) * source.width_ + r.left;
        for (int32_t row = 0; row < h; ++row) {
            std::memcpy(dst, src, size_t(w) * sizeof(uint16_t));
            src += source.width_;
            dst += width_;
        }
    }
    if (primary_) shown();
    return true;
}

void Surface::copyWholeRows(uint16_t* dst, int32_t dstWidth, const OpaqueRun* run,
                            const uint16_t* opaque, int32_t rows) {
    for (int32_t row = 0; row < rows; ++row, ++run) {
        for (; run->start != rowEnd; ++run)
            copyRun(dst + run->start, opaque + run->pixel, run->length);
        dst += dstWidth;
    }
}

void Surface::copyOpaqueRuns(uint16_t* dst, const Surface& source, const Rect& r) {
    if (!source.runsValid_) source.findOpaqueRuns();
    const OpaqueRun* runs = source.runs_.data();
    const uint16_t* opaque = source.opaque_.data();
    const int32_t rows = r.bottom - r.top;
    const uint32_t blocks = source.runBlocksPerRow();
    if (r.left == 0 && r.right == source.width_) {
        // A row's first block starts with the row's first run.
        copyWholeRows(dst, width_, runs + source.blockRuns_[size_t(r.top) * blocks], opaque, rows);
        return;
    }
    // Part of each row: from the first run that reaches into the rectangle, found through its
    // block of columns, to the last that starts in it, each cut at the rectangle's edges. The
    // mark that ends the row stops both loops: it starts and ends right of every column.
    const uint32_t left = uint32_t(r.left), right = uint32_t(r.right);
    const uint32_t* block = source.blockRuns_.data() + size_t(r.top) * blocks + left / runBlock;
    for (int32_t row = 0; row < rows; ++row) {
        const OpaqueRun* run = runs + *block;
        while (run->start + run->length <= left) ++run;
        for (; run->start < right; ++run) {
            const uint32_t start = std::max(run->start, left);
            const uint32_t end = std::min(run->start + run->length, right);
            copyRun(dst + (start - left), opaque + run->pixel + (start - run->start), end - start);
        }
        block += blocks;
        dst += width_;
    }
}

bool Surface::colorFill(uint32_t value) {
    std::fill(pixels_.begin(), pixels_.end(), uint16_t(value));
    runsValid_ = false;
    if (primary_) shown();
    return true;
}

bool Surface::flip() {
    if (!primary_ || !attached_) return false;
    pixels_.swap(attached_->pixels_);
    runsValid_ = attached_->runsValid_ = false;
    backend::showFront(*this, true);
    return true;
}

std::unique_ptr<Surface> Surface::getAttachedSurface() {
    if (!primary_ || attached_ || faults::displayStepFails(faults::DisplayStep::BackBuffer))
        return nullptr;
    auto back = std::make_unique<Surface>(width_, height_, false);
    back->chainFront_ = this;
    attached_ = back.get();
    return back;
}

bool Surface::lock(LockInfo& out) {
    if (faults::lockSurface) return false;
    runsValid_ = false;
    out.pixels = pixels_.data();
    out.pitch = width_;
    out.bitCount = 16;
    return true;
}

void Surface::unlock() {}

void Surface::setColorKey(uint32_t key) {
    hasKey_ = true;
    key_ = uint16_t(key);
    runsValid_ = false;
}

bool Surface::getDC() { return !faults::deviceContext; }

void Surface::releaseDC() {}

ColorRef Surface::getPixel(int32_t x, int32_t y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return ColorInvalid;
    const Rgb8 c = fromRgb565(pixels_[size_t(y) * width_ + x]);
    return rgb(c.r, c.g, c.b);
}

void Surface::setPixel(int32_t x, int32_t y, ColorRef color) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    runsValid_ = false;
    pixels_[size_t(y) * width_ + x] =
        toRgb565(uint8_t(color), uint8_t(color >> 8), uint8_t(color >> 16));
}

void Surface::copyBitmap(const Bitmap& bitmap) {
    if (bitmap.width != width_ || bitmap.height != height_) return;
    pixels_ = bitmap.pixels;
    runsValid_ = false;
}

void Surface::shown() { backend::showFront(*this, false); }

uint32_t Surface::runBlocksPerRow() const { return (uint32_t(width_) + runBlock - 1) / runBlock; }

void Surface::findOpaqueRuns() const {
    const uint32_t blocks = runBlocksPerRow();
    runs_.clear();
    opaque_.clear();
    blockRuns_.assign(size_t(height_) * blocks, 0);
    for (int32_t y = 0; y < height_; ++y) {
        const uint16_t* row = pixels_.data() + size_t(y) * width_;
        uint32_t* block = blockRuns_.data() + size_t(y) * blocks;
        uint32_t nextBlock = 0;
        int32_t x = 0;
        while (x < width_) {
            while (x < width_ && row[x] == key_) ++x;
            const int32_t start = x;
            while (x < width_ && row[x] != key_) ++x;
            if (x == start) break;
            // The first run to reach every block whose left edge lies before the run's end.
            for (; nextBlock < blocks && nextBlock * runBlock < uint32_t(x); ++nextBlock)
                block[nextBlock] = uint32_t(runs_.size());
            runs_.push_back({uint32_t(start), uint32_t(x - start), uint32_t(opaque_.size())});
            opaque_.insert(opaque_.end(), row + start, row + x);
        }
        for (; nextBlock < blocks; ++nextBlock) block[nextBlock] = uint32_t(runs_.size());
        runs_.push_back({rowEnd, 0, 0});
    }
    runsValid_ = true;
}

}  // namespace sys
