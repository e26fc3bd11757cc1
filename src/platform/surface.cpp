#include <algorithm>
#include <cstring>

#include "platform/contract.h"
#include "platform/control.h"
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

// The back buffer's lists: the frame being drawn, and the one the screen shows.
struct Surface::Recording {
    std::vector<Command> frame;  // since the last flip
    size_t drawn = 0;            // how many of them are on the pixels already
    bool touched = false;        // the pixels were changed by other means during the frame
    std::vector<Command> shown;  // the frame on the screen, when it is one drawn whole
    bool shownValid = false;     // the front surface holds exactly what `shown` draws
    bool owesShown = false;      // the buffer's picture is `shown`, not drawn yet
};

bool Surface::Command::operator==(const Command& o) const {
    return source == o.source && version == o.version && rect.left == o.rect.left &&
           rect.top == o.rect.top && rect.right == o.rect.right && rect.bottom == o.rect.bottom &&
           x == o.x && y == o.y && keyed == o.keyed && fill == o.fill;
}

Surface::Surface(int32_t width, int32_t height, bool primary)
    : width_(width), height_(height), primary_(primary), version_(++lastVersion_),
      pixels_(size_t(width) * height, 0) {
    ++live_;
    if (primary_) front_ = this;
}

Surface::~Surface() {
    --live_;
    if (recorder_ == this) {
        recorder_ = nullptr;
    } else if (recorder_) {
        recorder_->drawRecorded();  // this may be a picture it reads
        if (recorder_ == attached_) {
            recorder_->recording_.reset();
            recorder_ = nullptr;
        }
    }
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

    const Command command{&source, source.version_, r, x, y,
                          (flags & BlitSourceKey) && source.hasKey_, 0};
    // A blit from the screen or from the buffer itself reads what the flip changes: drawn now.
    return give(command, !source.primary_ && &source != this);
}

// Kept for the flip by the back buffer, drawn at once anywhere else.
bool Surface::give(const Command& command, bool keepable) {
    if (keepable && this == recorder_ && control::skippingUnchangedFrames()) {
        record(command);
        return true;
    }
    changing();
    draw(command);
    if (primary_) shown();
    return true;
}

void Surface::draw(const Command& c) {
    if (!c.source) {
        std::fill(pixels_.begin(), pixels_.end(), c.fill);
        return;
    }
    const Surface& source = *c.source;
    const Rect& r = c.rect;
    const int32_t w = r.right - r.left;
    const int32_t h = r.bottom - r.top;
    uint16_t* dst = pixels_.data() + size_t(c.y) * width_ + c.x;
    if (c.keyed) {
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
}

void Surface::record(const Command& command) {
    Recording& r = *recording_;
    // Nothing of the picture before shows through a first command that covers it all.
    if (r.frame.empty() && coversWhole(command)) r.owesShown = false;
    r.frame.push_back(command);
    runsValid_ = false;
}

bool Surface::coversWhole(const Command& c) const {
    return c.x == 0 && c.y == 0 && c.rect.right - c.rect.left == width_ &&
           c.rect.bottom - c.rect.top == height_ && !c.keyed;
}

// Drawing the picture, not changing it: a read of the buffer may ask for it.
void Surface::drawRecorded() const {
    if (!recording_) return;
    Surface& self = const_cast<Surface&>(*this);
    Recording& r = *recording_;
    if (r.owesShown)
        for (const Command& c : r.shown) self.draw(c);
    r.owesShown = false;
    for (; r.drawn < r.frame.size(); ++r.drawn) self.draw(r.frame[r.drawn]);
}

void Surface::changing() {
    if (recorder_) recorder_->drawRecorded();
    if (recording_) recording_->touched = true;
    if (primary_ && attached_ && attached_->recording_) attached_->recording_->shownValid = false;
    runsValid_ = false;
    version_ = ++lastVersion_;
}

// A frame none of whose commands had to be drawn before the flip: no surface changed since its
// first, so its pictures are the ones its commands name, and the buffer can be drawn from them
// later (any change draws it first).
const std::vector<Surface::Command>& Surface::shownCommands() const {
    static const std::vector<Command> none;
    return recording_ && recording_->shownValid ? recording_->shown : none;
}

bool Surface::showsAgain() const {
    const Recording& r = *recording_;
    return control::skippingUnchangedFrames() && r.shownValid && !r.touched && r.drawn == 0 &&
           r.frame == r.shown;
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
    return give({nullptr, 0, {0, 0, width_, height_}, 0, 0, false, uint16_t(value)}, true);
}

bool Surface::flip() {
    if (!primary_ || !attached_) return false;
    Surface& back = *attached_;
    if (Recording* r = back.recording_.get()) {
        if (back.showsAgain()) {
            // After a flip the buffer holds the picture that was in front: this one, drawn by
            // the same commands should anything need it.
            r->owesShown = true;
            r->frame.clear();
            r->drawn = 0;
            backend::showFront(*this, backend::FrontChange::Same);
            return true;
        }
        back.drawRecorded();
        r->shownValid = !r->touched && !r->frame.empty() && back.coversWhole(r->frame.front());
        r->shown.swap(r->frame);
        r->frame.clear();
        r->drawn = 0;
        r->touched = false;
    }
    pixels_.swap(back.pixels_);
    runsValid_ = back.runsValid_ = false;
    version_ = ++lastVersion_;
    back.version_ = ++lastVersion_;
    backend::showFront(*this, backend::FrontChange::Flipped);
    return true;
}

std::unique_ptr<Surface> Surface::getAttachedSurface() {
    if (!primary_ || attached_ || faults::displayStepFails(faults::DisplayStep::BackBuffer))
        return nullptr;
    auto back = std::make_unique<Surface>(width_, height_, false);
    back->chainFront_ = this;
    attached_ = back.get();
    if (!recorder_) {
        back->recording_ = std::make_unique<Recording>();
        recorder_ = back.get();
    }
    return back;
}

bool Surface::lock(LockInfo& out) {
    if (faults::lockSurface) return false;
    changing();
    out.pixels = pixels_.data();
    out.pitch = width_;
    out.bitCount = 16;
    return true;
}

// What was written while the surface was locked is a change too.
void Surface::unlock() { changing(); }

void Surface::setColorKey(uint32_t key) {
    changing();
    hasKey_ = true;
    key_ = uint16_t(key);
}

bool Surface::getDC() { return !faults::deviceContext; }

void Surface::releaseDC() {}

ColorRef Surface::getPixel(int32_t x, int32_t y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return ColorInvalid;
    drawRecorded();
    const Rgb8 c = fromRgb565(pixels_[size_t(y) * width_ + x]);
    return rgb(c.r, c.g, c.b);
}

void Surface::setPixel(int32_t x, int32_t y, ColorRef color) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    changing();
    pixels_[size_t(y) * width_ + x] =
        toRgb565(uint8_t(color), uint8_t(color >> 8), uint8_t(color >> 16));
}

void Surface::copyBitmap(const Bitmap& bitmap) {
    if (bitmap.width != width_ || bitmap.height != height_) return;
    changing();
    pixels_ = bitmap.pixels;
}

void Surface::copyBitmap(Bitmap&& bitmap) {
    if (bitmap.width != width_ || bitmap.height != height_) return;
    changing();
    pixels_.swap(bitmap.pixels);
}

const uint16_t* Surface::pixels() const {
    drawRecorded();
    return pixels_.data();
}

uint16_t* Surface::pixels() {
    changing();
    return pixels_.data();
}

void Surface::shown() { backend::showFront(*this, backend::FrontChange::Drawn); }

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
