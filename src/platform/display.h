// The display: the device with its set-up steps, the 16-bit surfaces and their blits, pictures
// read from files, and copies of the screen. Shared code (surface.cpp, device.cpp, image.cpp)
// defines all of it, so every back end draws the same pixels; a back end only shows the front
// surface, through the hooks of contract.h. The capture's conversion of a screen copy is dib.h.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/geometry.h"

namespace sys {

struct Window;  // the back end's, made by createWindow (window.h)

// RGB as 0x00BBGGRR, the byte order the game's colour values use.
using ColorRef = uint32_t;
constexpr ColorRef ColorInvalid = 0xFFFFFFFF;
constexpr ColorRef rgb(uint8_t r, uint8_t g, uint8_t b) {
    return ColorRef(r) | (ColorRef(g) << 8) | (ColorRef(b) << 16);
}
// The 16-bit pixel layout of every surface: 5 bits red, 6 green, 5 blue.
constexpr uint16_t toRgb565(uint8_t r, uint8_t g, uint8_t b) {
    return uint16_t(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
}
// The other way: each channel widened to 8 bits by repeating its high bits, so full stays full.
struct Rgb8 {
    uint8_t r, g, b;
};
constexpr Rgb8 fromRgb565(uint16_t p) {
    const uint32_t r = p >> 11, g = (p >> 5) & 0x3F, b = p & 0x1F;
    return {uint8_t(r << 3 | r >> 2), uint8_t(g << 2 | g >> 4), uint8_t(b << 3 | b >> 2)};
}

// Blit flags: every pixel copied, or those equal to the source's colour key skipped.
constexpr uint32_t BlitSourceKey = 0x1;
constexpr uint32_t BlitNoKey = 0x0;

// A picture decoded from a file and converted to the display's 16-bit format.
struct Bitmap {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint16_t> pixels;  // width * height, top row first
};
// Null when the file is missing, unreadable, not a bitmap, truncated or of an absurd size.
std::unique_ptr<Bitmap> loadImage(const char* path);

struct LockInfo {
    uint16_t* pixels = nullptr;
    int32_t pitch = 0;  // in pixels
    uint32_t bitCount = 0;
};

// The back buffer of the flipping chain keeps each frame's blits and fills as a list and draws
// them at the flip, or as soon as anything could see or change what they read (a read or a lock
// of the buffer, a change to any surface, a release). A frame drawn exactly as the one on the
// screen, over the whole screen and from unchanged pictures, is then neither drawn nor flipped:
// the screen shows it already, and the buffer is drawn with it again only if something needs it.
class Surface {
public:
    Surface(int32_t width, int32_t height, bool primary);
    ~Surface();
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;

    int32_t width() const { return width_; }
    int32_t height() const { return height_; }

    // Copies a rectangle (or the whole source) to (x, y); all or nothing, no clipping.
    bool bltFast(int32_t x, int32_t y, const Surface& source, const Rect* rect, uint32_t flags);
    // Sets every pixel to the low 16 bits of the raw value.
    bool colorFill(uint32_t value);
    // Exchanges the pictures of a primary surface and its attached back buffer, and shows it.
    bool flip();
    // The back buffer of a primary surface's flipping chain; null for any other surface.
    std::unique_ptr<Surface> getAttachedSurface();

    bool lock(LockInfo& out);
    void unlock();
    void setColorKey(uint32_t key);
    bool hasColorKey() const { return hasKey_; }
    uint16_t colorKey() const { return key_; }

    // The stand-in for drawing with a device context: colours are RGB, converted on the way.
    bool getDC();
    void releaseDC();
    ColorRef getPixel(int32_t x, int32_t y) const;
    void setPixel(int32_t x, int32_t y, ColorRef color);

    // Copies a decoded picture of the same size onto the surface; one handed over becomes the
    // surface's pixels as it is, without a copy.
    void copyBitmap(const Bitmap& bitmap);
    void copyBitmap(Bitmap&& bitmap);

    const uint16_t* pixels() const;
    // Writing through this pointer is allowed until the surface is next used; the keyed-blit
    // runs are found again afterwards.
    uint16_t* pixels();

    // One blit (from a source) or fill (with no source) of a frame.
    struct Command {
        const Surface* source;
        uint64_t version;  // the source's when the command was given
        Rect rect;
        int32_t x, y;
        bool keyed;
        uint16_t fill;
        bool operator==(const Command& o) const;
    };
    // On the back buffer: the commands of the frame the screen shows, if it was drawn whole from
    // them (empty otherwise). Benchmarks weigh and replay a real frame with them.
    const std::vector<Command>& shownCommands() const;

    // Surfaces alive now, for leak checks.
    static int live() { return live_; }
    // The primary surface alive now, what the screen shows; null when there is none.
    static const Surface* front() { return front_; }

private:
    static inline int live_ = 0;
    static inline const Surface* front_ = nullptr;
    // The back buffer that keeps its frames as lists, if any.
    static inline Surface* recorder_ = nullptr;
    // Every change to any surface takes the next number, so a number names one picture.
    static inline uint64_t lastVersion_ = 0;

    struct Recording;

    // A run of pixels of one row that are not the colour key, with the index of its first pixel
    // in opaque_.
    struct OpaqueRun {
        uint32_t start;
        uint32_t length;
        uint32_t pixel;
    };

    void shown();
    // Before the pixels or the key of this surface change.
    void changing();
    // The back buffer's picture made whole: what it owes and the commands of its frame drawn.
    void drawRecorded() const;
    bool give(const Command& command, bool keepable);
    void record(const Command& command);
    bool coversWhole(const Command& command) const;
    bool showsAgain() const;
    void draw(const Command& command);
    // The keyed blit of a rectangle that lies inside the source, to dst in this surface.
    void copyOpaqueRuns(uint16_t* dst, const Surface& source, const Rect& r);
    // Rows of runs from the first run of the first row, each row's runs ended by its mark.
    static void copyWholeRows(uint16_t* dst, int32_t dstWidth, const OpaqueRun* run,
                              const uint16_t* opaque, int32_t rows);
    void findOpaqueRuns() const;
    uint32_t runBlocksPerRow() const;

    int32_t width_;
    int32_t height_;
    bool primary_;
    bool hasKey_ = false;
    uint16_t key_ = 0;
    uint64_t version_ = 0;
    std::vector<uint16_t> pixels_;
    std::unique_ptr<Recording> recording_;
    // For keyed blits from this surface, found at the first one after a change: each row's runs
    // of pixels that are not the key, left to right and ended by a mark, and those pixels packed
    // one after the other, so a blit copies whole runs from contiguous memory and never looks at
    // a transparent pixel.
    mutable std::vector<OpaqueRun> runs_;
    mutable std::vector<uint16_t> opaque_;
    // For each row and each block of 32 columns, the row's first run that ends right of the
    // block's left edge: a blit cut from a wide strip starts at its runs without walking the
    // runs of the row left of it.
    mutable std::vector<uint32_t> blockRuns_;
    mutable bool runsValid_ = false;
    Surface* attached_ = nullptr;    // primary: its back buffer
    Surface* chainFront_ = nullptr;  // back buffer: its primary
};

// The display device: created, told to own the screen, put in the game's mode, and asked for
// the flipping surfaces and the off-screen surfaces of the pictures.
class DisplayDevice {
public:
    ~DisplayDevice();
    // A second reference to the same device, for the newer interface the game keeps.
    std::unique_ptr<DisplayDevice> queryInterface();
    bool setCooperativeLevel(Window* window, uint32_t flags);
    bool setDisplayMode(int32_t width, int32_t height, int32_t bitsPerPixel);
    std::unique_ptr<Surface> createPrimarySurface(int32_t backBufferCount);
    std::unique_ptr<Surface> createSurface(int32_t width, int32_t height);
};
std::unique_ptr<DisplayDevice> createDisplayDevice();

// ---------------------------------------------------------------- the screen captured

// A copy of what the screen shows, in the display's 16-bit format, top row first.
struct ScreenCopy {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint16_t> pixels;
};
// What the screen shows now (the front surface), 800 x 600; false when nothing is shown.
bool grabScreen(ScreenCopy& out);

// The 16 standard colours of the display's system palette; false when it cannot be read.
bool getSystemPalette(ColorRef out[16]);

}  // namespace sys
