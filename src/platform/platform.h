// The thin layer between the game and the machine. Game code calls only what is declared here;
// the SDL back end (sdl/) serves real play and the headless back end (headless/) serves tests and
// tools. Nothing here names an SDL type, so another back end can stand beside the two.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/file_limits.h"

namespace sys {

// ---------------------------------------------------------------- window and messages

enum class MessageKind { None, SetFocus, KillFocus, KeyDown, Char, LeftButtonDown, Quit, Other };

struct Message {
    MessageKind kind = MessageKind::None;
    uint32_t code = 0;  // key code for KeyDown, character code for Char
};

// Key codes, numbered as the game's keyboard has always numbered them.
enum Key : uint32_t {
    KeyLeftButton = 0x01,
    KeyBackspace = 0x08,
    KeyTab = 0x09,
    KeyEnter = 0x0D,
    KeyEscape = 0x1B,
    KeySpace = 0x20,
    KeyF9 = 0x78,
};

struct Window;  // owned by the back end; it goes with the process
using WindowProc = void (*)(Window* window, const Message& message);

void showCursor(bool show);
void registerWindowClass(const char* className, WindowProc proc);
void unregisterWindowClass(const char* className);
Window* createWindow(const char* className, const char* title);
void setFocus(Window* window);

// Takes at most one message off the queue; false when there is none.
bool peekMessage(Message& out);
void dispatchMessage(const Message& message);
// Blocks until a message is waiting (or a short while has passed); used while paused.
void waitForMessage();

// Non-zero when the key is down now or was pressed since the last query of the same key.
int16_t getAsyncKeyState(Key key);

struct Point {
    int32_t x = 0;
    int32_t y = 0;
};
bool getCursorPos(Point& out);
void setCursorPos(int32_t x, int32_t y);

// ---------------------------------------------------------------- time, dialogs, process

uint32_t getTickCount();
uint32_t timeGetTime();
void sleep(uint32_t ms);
// A short pause for the last moments before a deadline, no longer than until the tick count
// next changes.
void spinPause();

// A modal box with one OK button; also printed as "caption: text" on standard error.
void messageBox(const char* text, const char* caption);
[[noreturn]] void exitProcess(int status);

// The classic 15-bit generator: every draw is 0..32767, the same on every machine.
void srand(uint32_t seed);
int rand();

// ---------------------------------------------------------------- files

// Paths are written as the game writes them ("Tex\SrcBlt\Ape.Tex"); '\' becomes '/' here.
std::string mapPath(const char* path);

// Reads a file of the given kind. It is opened without blocking and read only when it is a regular
// file, and only as far as its kind can use: a larger picture or sound is refused, a larger score
// file is read in part. False when it cannot be read or memory is short.
bool readFile(const char* path, FileKind kind, std::vector<uint8_t>& out);
// Replaces a file in one step: written beside it under one fixed name (the path plus ".tmp"),
// flushed, renamed over it; on any failure the old file stays as it was. Only a plain file that
// may be written is replaced. A symbolic link is saved through, the new file keeps the old one's
// owner and permissions, and where the folder takes no new file the file is rewritten in place.
bool replaceFile(const char* path, const uint8_t* data, size_t size);

// A file created or emptied for writing, closed when released.
class OutputFile {
public:
    virtual ~OutputFile() = default;
    // Number of bytes actually written.
    virtual size_t write(const void* data, size_t size) = 0;
};
// Creates or empties a plain file; null when it cannot be opened for writing or is a symbolic
// link, a pipe or a device.
std::unique_ptr<OutputFile> createFile(const char* path);

// Starts a program of the working directory by its bare name with the given arguments, without
// a shell, without searching PATH and without waiting. Nothing happens when it cannot start.
void launchProgram(const char* name, const std::vector<std::string>& args);

// ---------------------------------------------------------------- display

constexpr int32_t ScreenWidth = 800;
constexpr int32_t ScreenHeight = 600;

struct Rect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
};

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

// Blit flags: skip source pixels equal to the source colour key, and wait while busy.
constexpr uint32_t BlitSourceKey = 0x1;
constexpr uint32_t BlitNoKey = 0x0;
constexpr uint32_t BlitWait = 0x10;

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

class Surface {
public:
    Surface(int32_t width, int32_t height, bool primary);
    ~Surface();
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;

    int32_t width() const { return width_; }
    int32_t height() const { return height_; }
    bool isPrimary() const { return primary_; }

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

    // Copies a decoded picture of the same size onto the surface.
    void copyBitmap(const Bitmap& bitmap);

    const uint16_t* pixels() const { return pixels_.data(); }
    // Writing through this pointer is allowed; the keyed-blit runs are found again afterwards.
    uint16_t* pixels() {
        runsValid_ = false;
        return pixels_.data();
    }

    // Surfaces alive now, for leak checks.
    static int live() { return live_; }
    // The primary surface alive now, what the screen shows; null when there is none.
    static const Surface* front() { return front_; }

private:
    static inline int live_ = 0;
    static inline const Surface* front_ = nullptr;

    // A run of pixels of one row that are not the colour key, with the index of its first pixel
    // in opaque_.
    struct OpaqueRun {
        uint32_t start;
        uint32_t length;
        uint32_t pixel;
    };

    void shown();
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
    std::vector<uint16_t> pixels_;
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

// A copy of what the screen shows now (the front surface), 800 x 600 in the 16-bit format.
bool grabScreen(std::vector<uint16_t>& out);

// The 16 standard colours of the display's system palette; false when it cannot be read.
bool getSystemPalette(ColorRef out[16]);

// ---------------------------------------------------------------- audio

class Performance;

// The 3-D controls of one sound's buffer.
class Buffer3D {
public:
    virtual ~Buffer3D() = default;
    virtual bool setPosition(float x, float y, float z) = 0;
};

// One sound's own positional path through the mixer.
class AudioPath {
public:
    virtual ~AudioPath() = default;
    virtual std::unique_ptr<Buffer3D> buffer3D() = 0;
};

// A decoded sound.
class Segment {
public:
    virtual ~Segment() = default;
    virtual bool download(Performance& performance) = 0;
    virtual bool setRepeats(bool forever) = 0;
};

enum class PlayKind { Primary, Secondary };

class Performance {
public:
    virtual ~Performance() = default;
    virtual bool initAudio(int32_t channels) = 0;
    virtual std::unique_ptr<AudioPath> createAudioPath3D(int32_t channels) = 0;
    // Primary replaces the primary sound (the music); secondary plays over it.
    virtual bool playSegment(Segment& segment, PlayKind kind, AudioPath* path) = 0;
    // Stops every playing sound, music and effects, at once.
    virtual bool stop() = 0;
    virtual void closeDown() = 0;
};

class Loader {
public:
    virtual ~Loader() = default;
    // Null when the file is missing or is not a sound the back end can decode.
    virtual std::unique_ptr<Segment> loadSegment(const char* path) = 0;
};

std::unique_ptr<Loader> createLoader();
std::unique_ptr<Performance> createPerformance();

// ---------------------------------------------------------------- entry

// The program's entry; the platform's main calls it and returns what it returns.
int gameMain();

}  // namespace sys
