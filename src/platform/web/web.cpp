// The browser back end: the game's blocking loop kept whole by Asyncify (its sleeps and waits
// give the page its turn), the front surface drawn on a canvas, sharp as on the desktop, the
// page's keys, pointer, touches and focus turned into the game's messages, and the pointer mapped
// to the game's 800 x 600 screen. The page's side is page.js; what this file asks of it, page.h.
#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "platform/bands.h"
#include "platform/contract.h"
#include "platform/file_limits.h"
#include "platform/input.h"
#include "platform/keys.h"
#include "platform/layout.h"
#include "platform/messages.h"
#include "platform/process.h"
#include "platform/scale.h"
#include "platform/web/page.h"

struct sys::Window {};

namespace {

constexpr int waitForInputMs = 30;

struct State {
    sys::Window window;
    sys::MessageQueue messages;

    // The pointer in game pixels, kept with its fraction so that small moves of a locked
    // pointer add up.
    double pointerX = sys::ScreenWidth / 2, pointerY = sys::ScreenHeight / 2;
    bool playing = false;  // as the page was last told
    bool textEntry = false;

    bool deviceUp = false;
    sys::PictureLayout layout = sys::layoutPicture(sys::ScreenWidth, sys::ScreenHeight, false);
    sys::PictureScaler scaler;
    std::vector<uint32_t> picture;  // the picture as the canvas takes it, RGBA bytes
    std::vector<uint16_t> shown;    // the frame on the canvas, unless redrawAll
    bool redrawAll = true;

    sys::input::Controller* reading = nullptr;  // the controllers of this turn, as the page reads them
};

State& state() {
    static State s;
    return s;
}

// A 16-bit pixel as the canvas's RGBA bytes, widened as the desktop widens it.
constexpr uint32_t canvasPixel(uint16_t p) {
    const sys::Rgb8 c = sys::fromRgb565(p);
    return 0xFF000000u | uint32_t(c.b) << 16 | uint32_t(c.g) << 8 | c.r;
}

// Every 16-bit pixel's canvas value, for the picture at its own size.
const std::vector<uint32_t>& canvasPixels() {
    static const std::vector<uint32_t> table = [] {
        std::vector<uint32_t> t(65536);
        for (uint32_t p = 0; p < t.size(); ++p) t[p] = canvasPixel(uint16_t(p));
        return t;
    }();
    return table;
}

// The scaler's 0x00RRGGBB as the canvas's RGBA bytes.
constexpr uint32_t fromPixel32(sys::Pixel32 p) {
    return 0xFF000000u | (p & 0x00FF00u) | (p >> 16 & 0xFFu) | (p & 0xFFu) << 16;
}

void post(sys::MessageKind kind, uint32_t code = 0) { state().messages.post(kind, code); }

int32_t pictureWidth() { return state().layout.target.right - state().layout.target.left; }
int32_t pictureHeight() { return state().layout.target.bottom - state().layout.target.top; }

// Draws the source rectangle `part` of the frame (the whole frame, black around it, when null).
void draw(const uint16_t* frame, const sys::Rect* part) {
    State& s = state();
    const int32_t w = pictureWidth(), h = pictureHeight();
    if (s.picture.empty()) return;
    const sys::Rect whole{0, 0, sys::ScreenWidth, sys::ScreenHeight};
    const sys::Rect& source = part ? *part : whole;
    sys::Rect target = source;
    if (w == sys::ScreenWidth && h == sys::ScreenHeight) {
        const std::vector<uint32_t>& table = canvasPixels();
        for (int32_t y = source.top; y < source.bottom; ++y) {
            const uint16_t* from = frame + size_t(y) * sys::ScreenWidth;
            uint32_t* to = s.picture.data() + size_t(y) * sys::ScreenWidth;
            for (int32_t x = source.left; x < source.right; ++x) to[x] = table[from[x]];
        }
    } else {
        target = part ? s.scaler.targetOf(source) : sys::Rect{0, 0, w, h};
        s.scaler.scale(frame, target, s.picture.data(), w);
        for (int32_t y = target.top; y < target.bottom; ++y) {
            uint32_t* row = s.picture.data() + size_t(y) * size_t(w);
            for (int32_t x = target.left; x < target.right; ++x) row[x] = fromPixel32(row[x]);
        }
    }
    if (!part) page_clear();
    page_drawPicture(s.picture.data(), w, h, s.layout.target.left, s.layout.target.top,
                     target.left, target.top, target.right - target.left,
                     target.bottom - target.top);
}

// Shows the front surface: only what changed since the frame on the canvas, or all of it after
// a change of the canvas.
void showFrame(const uint16_t* frame) {
    State& s = state();
    if (s.redrawAll) {
        std::copy(frame, frame + s.shown.size(), s.shown.begin());
        draw(frame, nullptr);
        s.redrawAll = false;
        return;
    }
    for (const sys::Rect& band : sys::takeChangedBands(s.shown.data(), frame)) draw(frame, &band);
}

// The canvas's size in real pixels, and what the picture's place on it then is.
// Where memory is short for so large a picture, none is drawn.
void layOut(int width, int height) {
    State& s = state();
    s.layout = sys::layoutPicture(std::max(width, 1), std::max(height, 1), false);
    s.scaler.configure(pictureWidth(), pictureHeight(), s.layout.factor);
    if (!sys::resizeBuffer(s.picture, size_t(pictureWidth()) * size_t(pictureHeight())))
        s.picture = {};
    s.redrawAll = true;
}

void setPointer(double x, double y) {
    State& s = state();
    s.pointerX = std::clamp(x, 0.0, double(sys::ScreenWidth) - 0.001);
    s.pointerY = std::clamp(y, 0.0, double(sys::ScreenHeight) - 0.001);
}

// The controllers' look of this turn: the page hands each of them over (web_controller).
void lookAtControllers() {
    State& s = state();
    sys::input::Controller all;
    s.reading = &all;
    page_readControllers();
    s.reading = nullptr;
    sys::input::controllersRead(s.messages, all);
}

}  // namespace

// ---------------------------------------------------------------- what the page tells

extern "C" {

// The canvas was given a new size in real pixels (a resize, a change of zoom or of the screen).
EMSCRIPTEN_KEEPALIVE void web_resize(int width, int height) {
    layOut(width, height);
    State& s = state();
    if (const sys::Surface* front = sys::Surface::front(); front && s.deviceUp)
        showFrame(front->pixels());
}

// The page became the one the player looks at and types into, or stopped being it.
EMSCRIPTEN_KEEPALIVE void web_focus(int active) {
    // Keys and buttons held as the page goes are never seen to come up.
    if (!active) sys::input::releaseAll();
    post(active ? sys::MessageKind::SetFocus : sys::MessageKind::KillFocus);
}

// A key went down: its code (the page's key codes are the game's), the modifiers held
// (sys::keys), and whether it repeats. A printable key's character comes with the text it types,
// right after. True for a key the game knows.
EMSCRIPTEN_KEEPALIVE int web_keyDown(uint32_t key, uint32_t modifiers, int repeat) {
    const uint32_t code = sys::input::gameKey(key);
    if (code == sys::KeyEnter && (modifiers & sys::keys::Alt)) {
        if (!repeat) page_toggleFullScreen();
        return 1;
    }
    if (code != 0) sys::input::setDown(code, true);
    sys::input::keyDown(state().messages, code, modifiers, repeat != 0);
    return code != 0;
}

// A key typed a character, with these modifiers held.
EMSCRIPTEN_KEEPALIVE void web_typed(uint32_t character, uint32_t modifiers) {
    sys::input::typed(state().messages, character, modifiers);
}

EMSCRIPTEN_KEEPALIVE void web_keyUp(uint32_t key) {
    sys::input::setDown(sys::input::gameKey(key), false);
}

// The pointer is over this real pixel of the canvas.
EMSCRIPTEN_KEEPALIVE void web_pointerAt(double x, double y) {
    const sys::Point p =
        sys::toGamePoint(state().layout.target, int(std::floor(x)), int(std::floor(y)));
    setPointer(p.x + 0.5, p.y + 0.5);
}

// The locked pointer moved by this many real pixels of the canvas.
EMSCRIPTEN_KEEPALIVE void web_pointerMovedBy(double dx, double dy) {
    const State& s = state();
    setPointer(s.pointerX + dx * sys::ScreenWidth / pictureWidth(),
               s.pointerY + dy * sys::ScreenHeight / pictureHeight());
}

// A game controller plugged in, as the page reads it at the game's look: the left stick (right
// and down positive), the right trigger (0 to 1), and the buttons held (input.h's bits).
EMSCRIPTEN_KEEPALIVE void web_controller(float stickX, float stickY, float trigger, uint32_t held) {
    if (!state().reading) return;
    sys::input::Controller one;
    one.stickX = stickX;
    one.stickY = stickY;
    one.trigger = trigger;
    one.held = held;
    sys::input::merge(*state().reading, one);
}

// The left button or a touch went down or up.
EMSCRIPTEN_KEEPALIVE void web_button(int down) {
    sys::input::setDown(sys::KeyLeftButton, down != 0);
    if (down) sys::input::leftButtonDown(state().messages);
}

}  // extern "C"

namespace sys {

// ---------------------------------------------------------------- window and messages

void showCursor(bool show) { page_showCursor(show); }
void registerWindowClass(const char*, WindowProc proc) { state().messages.setProc(proc); }
void unregisterWindowClass(const char*) { state().messages.setProc(nullptr); }
Window* createWindow(const char*, const char*) { return &state().window; }
void setFocus(Window*) {}

bool peekMessage(Message& out) {
    lookAtControllers();
    return state().messages.take(out);
}

void dispatchMessage(const Message& message) {
    state().messages.dispatch(&state().window, message);
}

void waitForMessage() {
    if (state().messages.empty()) page_waitForInput(waitForInputMs);
}

int16_t getAsyncKeyState(Key key) { return input::query(key, input::isDown(key)); }

bool getCursorPos(Point& out) {
    out = {int32_t(state().pointerX), int32_t(state().pointerY)};
    return true;
}

// The page cannot move the system's pointer: the game's own goes there, and stays until the
// player moves.
void setCursorPos(int32_t x, int32_t y) { setPointer(x + 0.5, y + 0.5); }

void setTextEntry(bool showing) {
    input::nameEntryShowing(showing);
    State& s = state();
    if (showing != s.textEntry) page_setTextEntry(showing);
    s.textEntry = showing;
}

// ---------------------------------------------------------------- time, dialogs, process

// Milliseconds since the page began loading.
uint32_t getTickCount() { return uint32_t(emscripten_get_now()); }

uint32_t timeGetTime() { return control::clockRead(uint32_t(uint64_t(page_wallClock()))); }

void sleep(uint32_t ms) { emscripten_sleep(ms); }

// The page has its turn for the whole wait: its timer wakes the game once, at the deadline or
// now and then just before it (then the loop that asked waits the rest).
void sleepUntil(uint32_t tick) {
    const double now = emscripten_get_now();
    const int32_t left = int32_t(tick - uint32_t(now));
    if (left > 0) page_sleepUntil(std::floor(now) + double(left));
}

void messageBox(const char* text, const char* caption) {
    std::fprintf(stderr, "%s: %s\n", caption, text);
    page_showBox(caption, text);
}

// ---------------------------------------------------------------- display hooks

namespace backend {

bool createDevice() {
    State& s = state();
    s.shown.assign(size_t(ScreenWidth) * ScreenHeight, 0);
    s.deviceUp = true;
    s.redrawAll = true;
    return true;
}

void deviceReleased() { state().deviceUp = false; }
bool setCooperativeLevel(Window* window, uint32_t) { return window == &state().window; }
bool setDisplayMode() { return true; }
bool createPrimarySurface() { return state().deviceUp; }

void showFront(const Surface& front, FrontChange change) {
    State& s = state();
    if (!s.deviceUp) return;
    const double start = emscripten_get_now();
    // The canvas shows an unchanged frame already, unless it has to be drawn again whole.
    if (change != FrontChange::Same || s.redrawAll) showFrame(front.pixels());
    if (change == FrontChange::Drawn) return;
    page_framePresented(emscripten_get_now() - start);
    // In play the player's click takes the pointer.
    if (input::playing() != s.playing) page_setPlaying(input::playing());
    s.playing = input::playing();
    input::flipShown();
}

void frontReleased(const Surface*) {}

void fileCompleted(const char* path) { page_offerFile(path); }

void requestQuit() { post(MessageKind::Quit); }

// Nothing outside the page asks the game to end.
bool quitRequested() { return false; }

void shutDown(int status) { page_ended(status); }

}  // namespace backend

// ---------------------------------------------------------------- launchers

void launchProgram(const char* name, const std::vector<std::string>&) { page_openLauncher(name); }

}  // namespace sys
