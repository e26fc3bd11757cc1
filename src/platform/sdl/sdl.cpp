// The SDL back end for real play: a full-screen-desktop window, the front surface shown through
// a streaming texture scaled to the desktop, SDL events turned into the game's messages, and
// the pointer mapped between the desktop and the game's 800 x 600 screen.
#include <SDL.h>
#include <time.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <vector>

#include "platform/backend.h"
#include "platform/icon.h"
#include "platform/sdl/control.h"
#include "platform/sdl/sdl_backend.h"

struct sys::Window {
    SDL_Window* sdl = nullptr;
};

namespace {

struct KeyName {
    SDL_Keycode sdl;
    uint32_t code;
};

// The keys the game knows by code; letters are added by rule (their upper-case ASCII).
constexpr KeyName namedKeys[] = {
    {SDLK_ESCAPE, sys::KeyEscape},    {SDLK_SPACE, sys::KeySpace},
    {SDLK_F9, sys::KeyF9},            {SDLK_RETURN, sys::KeyEnter},
    {SDLK_KP_ENTER, sys::KeyEnter},   {SDLK_BACKSPACE, sys::KeyBackspace},
};

// Keys that also arrive as a character right after their key-down, as the game expects.
constexpr uint32_t keysWithChar[] = {sys::KeyBackspace, sys::KeyEnter};

// The keys the game polls, with the key that tells whether each is down.
constexpr KeyName polledKeys[] = {{SDLK_SPACE, sys::KeySpace}, {SDLK_F9, sys::KeyF9}};

// OpenGL drivers that draw on the CPU, as on a virtual X server or a machine without a graphics
// driver. SDL's own software renderer shows the game at a fraction of their cost.
constexpr const char* softwareGlRenderers[] = {"llvmpipe", "softpipe", "Software Rasterizer"};
constexpr unsigned glRendererName = 0x1F01;  // GL_RENDERER

// Video drivers that show nothing. SDL falls back on them when there is no display; unless one
// was asked for by name, that counts as having no display at all.
constexpr const char* invisibleVideoDrivers[] = {"offscreen", "dummy"};

constexpr uint32_t waitForEventMs = 30;
constexpr int iconSize = 64;

struct State {
    sys::Window window;
    sys::WindowProc proc = nullptr;
    bool cursorShown = true;
    bool videoUp = false;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    SDL_Texture* stage = nullptr;  // the picture in the window's own format, for scaling
    const sys::Surface* front = nullptr;
    std::deque<sys::Message> queue;
    bool pressed[256] = {};
    std::function<void()> presentHook;
    int framesShown = 0;
    int quitAfter = 0;
};

State& state() {
    static State s;
    return s;
}

// Where the 800 x 600 picture lies in an area of the given size, centred on black: enlarged by
// the largest whole factor that fits, so every game pixel stays a square of equal pixels; only
// an area too small for the picture gets it shrunk to fit with its shape kept.
SDL_Rect pictureRect(int areaWidth, int areaHeight) {
    const int factor = std::min(areaWidth / sys::ScreenWidth, areaHeight / sys::ScreenHeight);
    SDL_Rect r;
    if (factor >= 1) {
        r.w = factor * sys::ScreenWidth;
        r.h = factor * sys::ScreenHeight;
    } else if (int64_t(areaWidth) * sys::ScreenHeight <= int64_t(areaHeight) * sys::ScreenWidth) {
        r.w = areaWidth;
        r.h = int(int64_t(areaWidth) * sys::ScreenHeight / sys::ScreenWidth);
    } else {
        r.h = areaHeight;
        r.w = int(int64_t(areaHeight) * sys::ScreenWidth / sys::ScreenHeight);
    }
    r.x = (areaWidth - r.w) / 2;
    r.y = (areaHeight - r.h) / 2;
    return r;
}

SDL_Rect windowPictureRect() {
    int w = sys::ScreenWidth, h = sys::ScreenHeight;
    if (state().window.sdl) SDL_GetWindowSize(state().window.sdl, &w, &h);
    return pictureRect(w, h);
}

// A window pixel to a game pixel and back, by pixel centres so the round trip is exact.
int32_t toGame(int windowPos, int origin, int extent, int32_t gameExtent) {
    const int64_t v = (int64_t(2 * (windowPos - origin) + 1) * gameExtent) / (2 * int64_t(extent));
    return int32_t(v < 0 ? 0 : v >= gameExtent ? gameExtent - 1 : v);
}
int toWindow(int32_t gamePos, int origin, int extent, int32_t gameExtent) {
    return origin + int((int64_t(2 * gamePos + 1) * extent) / (2 * int64_t(gameExtent)));
}

// The game's own icon, the same picture as the desktop's menu and the Windows program show.
void setWindowIcon(SDL_Window* window) {
    std::vector<uint32_t> pixels = sys::drawIcon(iconSize);
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), iconSize, iconSize, 32,
                                                           iconSize * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!icon) return;
    SDL_SetWindowIcon(window, icon);
    SDL_FreeSurface(icon);
}

bool startVideo() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!SDL_GetHint(SDL_HINT_VIDEODRIVER))
        for (const char* invisible : invisibleVideoDrivers)
            if (driver && std::strcmp(driver, invisible) == 0) {
                SDL_QuitSubSystem(SDL_INIT_VIDEO);
                return false;
            }
    return true;
}

// Asks a hidden probe window's OpenGL context who draws it.
bool openGlDrawsOnCpu() {
    SDL_Window* probe = SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!probe) return false;
    bool software = false;
    if (SDL_GLContext context = SDL_GL_CreateContext(probe)) {
        using GetString = const unsigned char* (*)(unsigned);
        const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
        const char* name = getString ? reinterpret_cast<const char*>(getString(glRendererName)) : nullptr;
        for (const char* known : softwareGlRenderers)
            if (name && std::strstr(name, known)) software = true;
        SDL_GL_DeleteContext(context);
    }
    SDL_DestroyWindow(probe);
    return software;
}

bool desktopSize(int& w, int& h) {
    SDL_DisplayMode mode;
    const int display = state().window.sdl ? SDL_GetWindowDisplayIndex(state().window.sdl) : 0;
    if (SDL_GetDesktopDisplayMode(display < 0 ? 0 : display, &mode) != 0) return false;
    w = mode.w;
    h = mode.h;
    return true;
}

void post(sys::MessageKind kind, uint32_t code = 0) { state().queue.push_back({kind, code}); }

uint32_t gameKeyCode(SDL_Keycode key) {
    for (const KeyName& k : namedKeys)
        if (k.sdl == key) return k.code;
    if (key >= SDLK_a && key <= SDLK_z) return uint32_t('A' + (key - SDLK_a));
    return 0;
}

void keyDown(const SDL_KeyboardEvent& event) {
    const uint32_t code = gameKeyCode(event.keysym.sym);
    if (code == 0) {
        post(sys::MessageKind::Other);
        return;
    }
    if (!event.repeat) state().pressed[code] = true;
    post(sys::MessageKind::KeyDown, code);
    for (uint32_t withChar : keysWithChar)
        if (code == withChar) post(sys::MessageKind::Char, code);
}

// One Char message per character of the typed text that the game's 8-bit characters can hold.
void textInput(const char* utf8) {
    const auto* p = reinterpret_cast<const unsigned char*>(utf8);
    while (*p) {
        uint32_t c = *p;
        int extra = c < 0x80 ? 0 : c < 0xE0 ? 1 : c < 0xF0 ? 2 : 3;
        if (extra) c &= 0x3F >> extra;
        ++p;
        for (; extra > 0 && (*p & 0xC0) == 0x80; --extra, ++p) c = c << 6 | (*p & 0x3F);
        if (extra == 0 && c < 256) post(sys::MessageKind::Char, c);
    }
}

void translate(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            post(sys::MessageKind::Quit);
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
                post(sys::MessageKind::SetFocus);
            else if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
                post(sys::MessageKind::KillFocus);
            else if (event.window.event == SDL_WINDOWEVENT_CLOSE)
                post(sys::MessageKind::Quit);
            break;
        case SDL_KEYDOWN:
            keyDown(event.key);
            break;
        case SDL_TEXTINPUT:
            textInput(event.text.text);
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button == SDL_BUTTON_LEFT) {
                state().pressed[sys::KeyLeftButton] = true;
                post(sys::MessageKind::LeftButtonDown);
            }
            break;
        default:
            break;
    }
}

// Takes every waiting SDL event, so that presses and the keyboard state stay in step.
void pumpEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) translate(event);
}

}  // namespace

// ---------------------------------------------------------------- control

namespace sdlcontrol {

void onPresent(std::function<void()> hook) { state().presentHook = std::move(hook); }
void quitAfterFrames(int frames) { state().quitAfter = frames; }

}  // namespace sdlcontrol

namespace sys {

void sdl::shutDown() {
    closeMixer();
    State& s = state();
    if (s.stage) SDL_DestroyTexture(s.stage);
    if (s.texture) SDL_DestroyTexture(s.texture);
    if (s.renderer) SDL_DestroyRenderer(s.renderer);
    if (s.window.sdl) SDL_DestroyWindow(s.window.sdl);
    s.stage = nullptr;
    s.texture = nullptr;
    s.renderer = nullptr;
    s.window.sdl = nullptr;
    SDL_Quit();
}

// ---------------------------------------------------------------- window and messages

void showCursor(bool show) {
    state().cursorShown = show;
    if (state().videoUp) SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE);
}

void registerWindowClass(const char* className, WindowProc proc) {
    state().proc = proc;
    // The X11 video driver names the window's class after this when it starts.
    setenv("SDL_VIDEO_X11_WMCLASS", className, 1);
}

void unregisterWindowClass(const char*) { state().proc = nullptr; }

Window* createWindow(const char*, const char* title) {
    State& s = state();
    if (!s.videoUp) s.videoUp = startVideo();
    if (!s.videoUp || s.window.sdl) return &s.window;

    int w = ScreenWidth, h = ScreenHeight;
    desktopSize(w, h);
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    if (openGlDrawsOnCpu()) {
        // Software drawing straight into the window's shared-memory image.
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
    s.window.sdl = SDL_CreateWindow(title, SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, w, h,
                                    SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_BORDERLESS |
                                        SDL_WINDOW_MOUSE_GRABBED);
    if (!s.window.sdl) return &s.window;
    setWindowIcon(s.window.sdl);
    SDL_ShowCursor(s.cursorShown ? SDL_ENABLE : SDL_DISABLE);
    SDL_StartTextInput();
    // Made once with the window: a renderer made later may have to recreate the window, which
    // the game would see as a loss and a return of the focus. No vertical-blank wait: the game
    // paces its own frames.
    s.renderer = SDL_CreateRenderer(s.window.sdl, -1, 0);
    return &s.window;
}

void setFocus(Window*) {}

bool peekMessage(Message& out) {
    pumpEvents();
    State& s = state();
    if (s.queue.empty()) return false;
    out = s.queue.front();
    s.queue.pop_front();
    return true;
}

void dispatchMessage(const Message& message) {
    if (state().proc) state().proc(&state().window, message);
}

void waitForMessage() {
    if (state().queue.empty()) SDL_WaitEventTimeout(nullptr, int(waitForEventMs));
}

int16_t getAsyncKeyState(Key key) {
    State& s = state();
    const uint32_t k = key & 0xFF;
    bool down = false;
    if (key == KeyLeftButton) {
        down = (SDL_GetMouseState(nullptr, nullptr) & SDL_BUTTON_LMASK) != 0;
    } else {
        const Uint8* keyboard = SDL_GetKeyboardState(nullptr);
        for (const KeyName& polled : polledKeys)
            if (polled.code == k) down = keyboard[SDL_GetScancodeFromKey(polled.sdl)] != 0;
    }
    const int16_t result = int16_t((down ? 0x8000 : 0) | (s.pressed[k] ? 1 : 0));
    s.pressed[k] = false;
    return result;
}

bool getCursorPos(Point& out) {
    if (!state().window.sdl) return false;
    int x = 0, y = 0;
    SDL_GetMouseState(&x, &y);
    const SDL_Rect r = windowPictureRect();
    out.x = toGame(x, r.x, r.w, ScreenWidth);
    out.y = toGame(y, r.y, r.h, ScreenHeight);
    return true;
}

void setCursorPos(int32_t x, int32_t y) {
    if (!state().window.sdl) return;
    const SDL_Rect r = windowPictureRect();
    SDL_WarpMouseInWindow(state().window.sdl, toWindow(x, r.x, r.w, ScreenWidth),
                          toWindow(y, r.y, r.h, ScreenHeight));
}

// ---------------------------------------------------------------- time, dialogs, process

uint32_t getTickCount() { return SDL_GetTicks(); }
uint32_t timeGetTime() { return SDL_GetTicks(); }
void sleep(uint32_t ms) { SDL_Delay(ms); }

// A tenth of a millisecond off the CPU: close enough to a one-millisecond deadline, and the
// last moments of every frame wait do not keep a core busy.
void spinPause() {
    const timespec breath{0, 100000};
    nanosleep(&breath, nullptr);
}

void messageBox(const char* text, const char* caption) {
    std::fprintf(stderr, "%s: %s\n", caption, text);
    std::fflush(stderr);
    // The box has no owner; a full-screen window that holds the pointer would hide it.
    if (state().window.sdl) {
        SDL_SetWindowGrab(state().window.sdl, SDL_FALSE);
        SDL_HideWindow(state().window.sdl);
    }
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, caption, text, nullptr);
}

void exitProcess(int status) {
    std::fflush(stdout);
    std::fflush(stderr);
    sdl::shutDown();
    std::exit(status);
}

bool grabScreen(std::vector<uint16_t>& out) {
    const Surface* front = state().front;
    if (!front) return false;
    out.assign(front->pixels(), front->pixels() + size_t(front->width()) * front->height());
    return true;
}

bool getSystemPalette(ColorRef out[16]) {
    for (int i = 0; i < 16; ++i) out[i] = backend::standardColors[i];
    return true;
}

// ---------------------------------------------------------------- display hooks

namespace backend {

bool createDevice() {
    State& s = state();
    if (!s.renderer) return false;
    if (!s.texture)
        s.texture = SDL_CreateTexture(s.renderer, SDL_PIXELFORMAT_RGB565,
                                      SDL_TEXTUREACCESS_STREAMING, ScreenWidth, ScreenHeight);
    // Software renderers enlarge quickly only between pictures of the same format.
    if (s.texture && !s.stage && SDL_RenderTargetSupported(s.renderer))
        s.stage = SDL_CreateTexture(s.renderer, SDL_GetWindowPixelFormat(s.window.sdl),
                                    SDL_TEXTUREACCESS_TARGET, ScreenWidth, ScreenHeight);
    return s.texture != nullptr;
}

// The window stays: only the device's own picture goes.
void deviceReleased() {
    State& s = state();
    if (s.stage) SDL_DestroyTexture(s.stage);
    if (s.texture) SDL_DestroyTexture(s.texture);
    s.stage = nullptr;
    s.texture = nullptr;
}

bool setCooperativeLevel(Window* window, uint32_t) {
    return window == &state().window && state().window.sdl;
}

bool setDisplayMode(int32_t width, int32_t height, int32_t bitsPerPixel) {
    if (width != ScreenWidth || height != ScreenHeight || bitsPerPixel != 16) return false;
    int w = 0, h = 0;
    return desktopSize(w, h) && w >= ScreenWidth && h >= ScreenHeight;
}

bool createPrimarySurface() { return state().texture != nullptr; }
bool attachBackBuffer() { return state().texture != nullptr; }
bool createSurface(int32_t, int32_t) { return true; }

void showFront(const Surface& front, bool flipped) {
    State& s = state();
    if (!s.texture) return;
    SDL_UpdateTexture(s.texture, nullptr, front.pixels(), front.width() * int(sizeof(uint16_t)));
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(s.renderer, &w, &h);
    const SDL_Rect target = pictureRect(w, h);
    SDL_Texture* shown = s.texture;
    if (s.stage && target.w != ScreenWidth && SDL_SetRenderTarget(s.renderer, s.stage) == 0) {
        SDL_RenderCopy(s.renderer, s.texture, nullptr, nullptr);
        SDL_SetRenderTarget(s.renderer, nullptr);
        shown = s.stage;
    }
    SDL_SetRenderDrawColor(s.renderer, 0, 0, 0, 255);
    SDL_RenderClear(s.renderer);
    SDL_RenderCopy(s.renderer, shown, nullptr, &target);
    SDL_RenderPresent(s.renderer);
    if (!flipped) return;
    ++s.framesShown;
    if (s.presentHook) s.presentHook();
    if (s.quitAfter > 0 && s.framesShown == s.quitAfter) {
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
    }
}

void frontCreated(const Surface* front) { state().front = front; }
void frontReleased(const Surface* front) {
    if (state().front == front) state().front = nullptr;
}

}  // namespace backend

}  // namespace sys
