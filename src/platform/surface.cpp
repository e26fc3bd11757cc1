#include <algorithm>
#include <cstring>

#include "platform/backend.h"
#include "platform/faults.h"
#include "platform/platform.h"

namespace sys {

namespace {
// Rows whose opaque runs are shorter than this on average are blitted pixel by pixel.
constexpr uint32_t minimumAverageRun = 24;

// Copies one run of pixels in blocks of 16 the compiler turns into vector moves; the last block
// overlaps the one before it rather than falling back to single pixels.
void copyRun(uint16_t* to, const uint16_t* from, int32_t count) {
    constexpr int32_t block = 16;
    if (count < block) {
        for (int32_t i = 0; i < count; ++i) to[i] = from[i];
        return;
    }
    for (int32_t i = 0; i + block <= count; i += block) __builtin_memcpy(to + i, from + i, block * 2);
    __builtin_memcpy(to + count - block, from + count - block, block * 2);
}
}  // namespace

namespace faults {
bool queryInterface = false;
bool deviceContext = false;
bool lockSurface = false;
long replaceFailAfter = -1;
int surfacesBeforeFailure = -1;

void clear() {
    queryInterface = false;
    deviceContext = false;
    lockSurface = false;
    replaceFailAfter = -1;
    surfacesBeforeFailure = -1;
}
}  // namespace faults

Surface::Surface(int32_t width, int32_t height, bool primary)
    : width_(width), height_(height), primary_(primary), pixels_(size_t(width) * height, 0) {
    ++live_;
}

Surface::~Surface() {
    --live_;
    if (attached_) attached_->chainFront_ = nullptr;
    if (chainFront_) chainFront_->attached_ = nullptr;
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
        if (!source.runsValid_) source.findOpaqueRuns();
        const uint16_t key = source.key_;
        const uint32_t* runs = source.runs_.data();
        const uint32_t* rowRuns = source.rowRuns_.data();
        const uint16_t* pixels = source.pixels_.data();
        for (int32_t row = r.top; row < r.bottom; ++row) {
            const uint16_t* src = pixels + size_t(row) * source.width_;
            const uint32_t* run = runs + rowRuns[row];
            const uint32_t* rowEnd = runs + rowRuns[row + 1];
            if (uint32_t(rowEnd - run) * minimumAverageRun > uint32_t(source.width_)) {
                // Many short runs: a plain select per pixel is faster than a copy per run.
                src += r.left;
                for (int32_t col = 0; col < w; ++col) dst[col] = src[col] == key ? dst[col] : src[col];
            } else {
                // From the first run that reaches into the rectangle to the last that starts in it.
                while (run < rowEnd && int32_t(*run >> 16) + int32_t(*run & 0xFFFF) <= r.left) ++run;
                for (; run < rowEnd && int32_t(*run >> 16) < r.right; ++run) {
                    const int32_t runStart = int32_t(*run >> 16);
                    const int32_t start = std::max(runStart, r.left);
                    const int32_t end = std::min(runStart + int32_t(*run & 0xFFFF), r.right);
                    copyRun(dst + (start - r.left), src + start, end - start);
                }
            }
            dst += width_;
        }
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
    if (!primary_ || attached_ || !backend::attachBackBuffer()) return nullptr;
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
    const uint16_t p = pixels_[size_t(y) * width_ + x];
    const uint8_t r5 = p >> 11, g6 = (p >> 5) & 0x3F, b5 = p & 0x1F;
    return rgb(uint8_t(r5 << 3 | r5 >> 2), uint8_t(g6 << 2 | g6 >> 4), uint8_t(b5 << 3 | b5 >> 2));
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

void Surface::findOpaqueRuns() const {
    runs_.clear();
    rowRuns_.assign(size_t(height_) + 1, 0);
    for (int32_t y = 0; y < height_; ++y) {
        rowRuns_[y] = uint32_t(runs_.size());
        const uint16_t* row = pixels_.data() + size_t(y) * width_;
        int32_t x = 0;
        while (x < width_) {
            while (x < width_ && row[x] == key_) ++x;
            const int32_t start = x;
            while (x < width_ && row[x] != key_) ++x;
            if (x > start) runs_.push_back(uint32_t(start) << 16 | uint32_t(x - start));
        }
    }
    rowRuns_[height_] = uint32_t(runs_.size());
    runsValid_ = true;
}

}  // namespace sys
