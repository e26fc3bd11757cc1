// The SDL back end for real play: a full-screen or windowed window, the front surface enlarged
// sharply to the largest 4:3 rectangle that fits (by the CPU into the window's own memory, or by
// SDL's renderer where a graphics card draws), SDL events turned into the game's messages, and
// the pointer mapped between the window and the game's 800 x 600 screen and kept on the picture.
#include <SDL.h>
#include <malloc.h>
#include <pthread.h>
#include <signal.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "platform/bands.h"
#include "platform/contract.h"
#include "platform/file_limits.h"
#include "platform/icon.h"
#include "platform/input.h"
#include "platform/keys.h"
#include "platform/layout.h"
#include "platform/messages.h"
#include "platform/process.h"
#include "platform/scale.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/settings.h"
#include "platform/window.h"

extern char** environ;

struct sys::Window {
    SDL_Window* sdl = nullptr;
};

namespace {

struct KeyName {
    SDL_Keycode sdl;
    uint32_t code;
};

// SDL's codes of the keys the game knows are the game's own (input.h), but for these and the
// letters, which SDL codes in lower case.
constexpr KeyName renamedKeys[] = {{SDLK_F9, sys::KeyF9}, {SDLK_KP_ENTER, sys::KeyEnter}};

// The keys the game polls, with the key that tells whether each is down.
constexpr KeyName polledKeys[] = {{SDLK_SPACE, sys::KeySpace}, {SDLK_F9, sys::KeyF9}};

// A game controller's buttons as SDL's layout places them, whatever their labels.
struct PadName {
    SDL_GameControllerButton sdl;
    uint32_t bit;
};
constexpr PadName padButtons[] = {
    {SDL_CONTROLLER_BUTTON_A, sys::input::PadSouth},
    {SDL_CONTROLLER_BUTTON_B, sys::input::PadEast},
    {SDL_CONTROLLER_BUTTON_BACK, sys::input::PadBack},
    {SDL_CONTROLLER_BUTTON_START, sys::input::PadStart},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, sys::input::PadUp},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, sys::input::PadDown},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, sys::input::PadLeft},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, sys::input::PadRight},
};
constexpr float fullAxis = 32767.0f;

// OpenGL drivers that draw on the CPU, as on a virtual X server or a machine without a graphics
// driver. Where one of them would draw, the CPU enlarges the picture at a fraction of its cost.
constexpr const char* softwareGlRenderers[] = {"llvmpipe", "softpipe", "Software Rasterizer"};
constexpr unsigned glRendererName = 0x1F01;  // GL_RENDERER
// Video drivers that show nothing. SDL falls back on them when there is no display; unless one
// was asked for by name, that counts as having no display at all.
constexpr const char* invisibleVideoDrivers[] = {"offscreen", "dummy"};

constexpr uint32_t waitForEventMs = 30;
constexpr int iconSize = 64;
// A window leaves this much of the desktop's usable area for its title bar and frame.
constexpr int titleBarRoom = 64;
constexpr int frameRoom = 16;
// Focus changes the desktop makes while it switches between window and full screen are not the
// player's: a loss followed by a return within this time reaches the game as nothing.
constexpr uint32_t toggleSettleMs = 500;

// How the picture reaches the window.
enum class Presenter {
    Cpu,       // enlarged by the CPU straight into the window's memory, only what changed
    Renderer,  // through SDL's renderer, where a graphics card enlarges it
};

// The last move of the pointer by the game. SDL learns of it only from the motion the move
// causes, so until that motion comes every poll answers with the place moved to. Motions from
// before the move can still come first, with the first events taken after it.
struct PointerWarp {
    bool pending = false;
    bool earlierMotionsLeft = false;
    int windowX = 0;
    int windowY = 0;
    sys::Point game;
};

struct State {
    sys::Window window;
    sys::DisplayOptions options;
    bool cursorShown = true;
    bool videoUp = false;
    bool windowManager = true;  // without one, full screen is a borderless window over the display
    Presenter presenter = Presenter::Cpu;
    bool fullScreen = true;
    uint32_t textModifiers = 0;  // held at the last key-down or key-up; the text typed follows it
    int windowedWidth = 0, windowedHeight = 0;  // the window's last size before full screen
    bool windowShown = false;  // the window appears with the first frame
    bool iconSet = false;      // the window's icon comes after its first frame
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    SDL_Texture* stage = nullptr;  // the picture enlarged by its whole factor, for smoothing
    bool deviceUp = false;
    sys::PictureLayout layout;
    int areaWidth = 0, areaHeight = 0;  // the drawable size the layout is for, in real pixels
    sys::PictureScaler scaler;
    std::vector<sys::Pixel32> converted;  // for a window whose memory is not 32-bit RGB
    uint16_t* shown = nullptr;            // the frame on the screen, unless redrawAll; may be null
    bool redrawAll = true;                // the window changed: border and picture drawn again
    bool confinedToPicture = false;
    SDL_Rect confinement{0, 0, 0, 0};  // the picture in the window's own coordinates
    uint32_t toggledAt = 0;
    bool focusLossHeld = false;
    sys::MessageQueue messages;
    PointerWarp warp;
    bool controllersTried = false;
    std::vector<SDL_GameController*> controllers;  // every one plugged in
    uint32_t controllerPresses = 0;  // buttons that went down since the last look
};

State& state() {
    static State s;
    return s;
}

// The drawable size of the window in real pixels (larger than its size on a high-DPI screen).
void drawableSize(int& w, int& h) {
    const State& s = state();
    w = sys::ScreenWidth;
    h = sys::ScreenHeight;
    if (s.renderer)
        SDL_GetRendererOutputSize(s.renderer, &w, &h);
    else if (s.window.sdl)
        SDL_GetWindowSizeInPixels(s.window.sdl, &w, &h);
}

// Where the picture lies in the window now, in real pixels.
sys::PictureLayout currentLayout() {
    int w = 0, h = 0;
    drawableSize(w, h);
    return sys::layoutPicture(w, h, state().options.integerScale);
}

// Real pixels per unit of the window's own coordinates (those of the pointer), across and down.
void pixelRatio(double& x, double& y) {
    int w = 0, h = 0, pw = 0, ph = 0;
    x = y = 1.0;
    if (!state().window.sdl) return;
    SDL_GetWindowSize(state().window.sdl, &w, &h);
    drawableSize(pw, ph);
    if (w > 0 && h > 0) {
        x = double(pw) / w;
        y = double(ph) / h;
    }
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

// The signals that ask the game to end, as the desktop's close does: Ctrl+C, a termination, the
// terminal closed, a quit from the keyboard. One is taken as a Quit message at the next look for
// messages, and by set-up between the files it reads (backend::quitRequested).
constexpr int quitSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
volatile sig_atomic_t quitSignalled = 0;
bool quitSignalPosted = false;

void takeQuitSignal(int) { quitSignalled = 1; }

// While the message box waits nobody reads the messages: a quit signal ends the game at once, by
// itself (a quit from the keyboard as a termination, without leaving a core dump).
void endAtOnce(int signal) {
    const int ending = signal == SIGQUIT ? SIGTERM : signal;
    ::signal(ending, SIG_DFL);
    raise(ending);
}

// A signal ignored where the game was started (nohup's hang-up) stays ignored.
void handleQuitSignals(void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    for (const int signal : quitSignals) {
        struct sigaction now {};
        if (sigaction(signal, nullptr, &now) == 0 && now.sa_handler != SIG_IGN)
            sigaction(signal, &action, nullptr);
    }
}

// The game while its message box shows, 0 otherwise.
volatile pid_t boxOwner = 0;

// In a child forked while the box shows (SDL's X11 box is drawn by one): the signals that end
// the game end it too, and it does not outlive the game.
void boxChildStarted() {
    if (boxOwner == 0) return;
    handleQuitSignals(endAtOnce);
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != boxOwner) _exit(1);  // the game ended before the line above
}

bool glDrawsOnCpu(const char* name) {
    for (const char* known : softwareGlRenderers)
        if (name && std::strstr(name, known)) return true;
    return false;
}

// Whether a graphics card draws OpenGL here, asked of a child process: the driver it loads (tens
// of megabytes and dozens of threads for a CPU driver) goes with the child.
bool graphicsCardDraws() {
    char self[] = "/proc/self/exe";
    char* argv[] = {self, nullptr};
    std::vector<char*> env;
    for (char** e = environ; *e; ++e) env.push_back(*e);
    std::string probe = std::string(sys::sdl::openGlProbeVariable) + "=1";
    env.push_back(probe.data());
    env.push_back(nullptr);
    pid_t child = 0;
    if (posix_spawn(&child, self, nullptr, nullptr, argv, env.data()) != 0) return false;
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// How the picture is shown: through SDL's renderer only where a graphics card draws, or where
// the player asked SDL for a renderer by name.
Presenter choosePresenter(bool directRendering) {
    if (const char* asked = SDL_GetHint(SDL_HINT_RENDER_DRIVER))
        return std::strcmp(asked, "software") == 0 ? Presenter::Cpu : Presenter::Renderer;
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || std::strcmp(driver, "x11") != 0) return Presenter::Renderer;
    if (!directRendering || SDL_getenv("LIBGL_ALWAYS_SOFTWARE")) return Presenter::Cpu;
    return graphicsCardDraws() ? Presenter::Renderer : Presenter::Cpu;
}

bool startVideo() {
    State& s = state();
    // The CPU draws into the window's memory itself; SDL is not to put a renderer behind it.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!SDL_GetHint(SDL_HINT_VIDEODRIVER))
        for (const char* invisible : invisibleVideoDrivers)
            if (driver && std::strcmp(driver, invisible) == 0) {
                SDL_QuitSubSystem(SDL_INIT_VIDEO);
                return false;
            }
    // Asked only now that SDL's own connection is open: an X server left without clients when
    // the question's connection closes would reset, and a connection made meanwhile fails.
    bool directRendering = true;
    s.windowManager = true;
    if (driver && std::strcmp(driver, "x11") == 0)
        sys::sdl::askXServer(s.windowManager, directRendering);
    s.presenter = choosePresenter(directRendering);
    return true;
}

int currentDisplay() {
    const int display = state().window.sdl ? SDL_GetWindowDisplayIndex(state().window.sdl) : 0;
    return display < 0 ? 0 : display;
}

bool desktopSize(int& w, int& h) {
    SDL_DisplayMode mode;
    if (SDL_GetDesktopDisplayMode(currentDisplay(), &mode) != 0) return false;
    w = mode.w;
    h = mode.h;
    return true;
}

// The desktop less its panels.
SDL_Rect usableArea() {
    SDL_Rect usable{0, 0, sys::ScreenWidth, sys::ScreenHeight};
    SDL_GetDisplayUsableBounds(currentDisplay(), &usable);
    return usable;
}

// The window as it was left last time where it fits the desktop's usable area with room for a
// title bar, else as layout.h fits it there.
void windowSize(int& w, int& h) {
    const SDL_Rect usable = usableArea();
    const sys::DisplayOptions& options = state().options;
    const sys::Size area = sys::windowArea({usable.w - frameRoom, usable.h - titleBarRoom},
                                           {options.windowWidth, options.windowHeight});
    w = area.width;
    h = area.height;
}

// A window of w x h centred on the usable area, not on the whole desktop, whose middle may put
// the title bar under a panel.
void centreOnUsableArea(int w, int h, int& x, int& y) {
    const SDL_Rect usable = usableArea();
    x = usable.x + (usable.w - w) / 2;
    y = usable.y + (usable.h - h) / 2;
}

// ---------------------------------------------------------------- showing the picture

void presentRenderer(const uint16_t* frame) {
    State& s = state();
    if (!s.texture) return;
    SDL_UpdateTexture(s.texture, nullptr, frame, sys::ScreenWidth * int(sizeof(uint16_t)));
    const sys::Rect& t = s.layout.target;
    const SDL_Rect target{t.left, t.top, t.right - t.left, t.bottom - t.top};
    SDL_Texture* picture = s.texture;
    if (!s.layout.exact && s.stage && SDL_SetRenderTarget(s.renderer, s.stage) == 0) {
        SDL_RenderCopy(s.renderer, s.texture, nullptr, nullptr);
        SDL_SetRenderTarget(s.renderer, nullptr);
        picture = s.stage;
    }
    SDL_SetRenderDrawColor(s.renderer, 0, 0, 0, 255);
    SDL_RenderClear(s.renderer);
    SDL_RenderCopy(s.renderer, picture, nullptr, &target);
    SDL_RenderPresent(s.renderer);
}

// The whole-factor picture the renderer smooths down from, made again when the factor changes.
void prepareStage() {
    State& s = state();
    if (s.presenter != Presenter::Renderer || !s.texture) return;
    int w = 0, h = 0;
    if (s.stage) SDL_QueryTexture(s.stage, nullptr, nullptr, &w, &h);
    if (s.layout.exact || w == s.layout.factor * sys::ScreenWidth) return;
    if (s.stage) SDL_DestroyTexture(s.stage);
    s.stage = SDL_CreateTexture(s.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                s.layout.factor * sys::ScreenWidth, s.layout.factor * sys::ScreenHeight);
    if (s.stage) SDL_SetTextureScaleMode(s.stage, SDL_ScaleModeLinear);
}

// Draws the parts of `frame` in `changed` (all of it when empty) into the window's memory and
// sends them.
void presentCpu(const uint16_t* frame, const std::vector<sys::Rect>& changed) {
    State& s = state();
    SDL_Surface* surface = SDL_GetWindowSurface(s.window.sdl);
    if (!surface) return;
    const sys::Rect& t = s.layout.target;
    const bool direct = surface->format->format == SDL_PIXELFORMAT_RGB888 ||
                        surface->format->format == SDL_PIXELFORMAT_ARGB8888;
    const int32_t pictureWidth = t.right - t.left;
    if (!direct && !sys::resizeBuffer(s.converted, size_t(pictureWidth) * size_t(t.bottom - t.top)))
        return;
    auto* pixels = static_cast<uint8_t*>(surface->pixels);
    sys::Pixel32* out = direct ? reinterpret_cast<sys::Pixel32*>(pixels + size_t(t.top) * surface->pitch) + t.left
                               : s.converted.data();
    const int32_t outPitch = direct ? surface->pitch / 4 : pictureWidth;

    std::vector<SDL_Rect> rects;
    auto draw = [&](const sys::Rect& part) {
        const sys::Rect r = part;
        if (r.left >= r.right || r.top >= r.bottom) return;
        s.scaler.scale(frame, r, out, outPitch);
        if (!direct)
            SDL_ConvertPixels(r.right - r.left, r.bottom - r.top, SDL_PIXELFORMAT_RGB888,
                              &s.converted[size_t(r.top) * pictureWidth + r.left], pictureWidth * 4,
                              surface->format->format,
                              pixels + size_t(t.top + r.top) * surface->pitch +
                                  size_t(t.left + r.left) * surface->format->BytesPerPixel,
                              surface->pitch);
        rects.push_back({t.left + r.left, t.top + r.top, r.right - r.left, r.bottom - r.top});
    };
    if (changed.empty()) {
        SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
        draw({0, 0, pictureWidth, t.bottom - t.top});
        SDL_UpdateWindowSurface(s.window.sdl);
        return;
    }
    for (const sys::Rect& band : changed) draw(s.scaler.targetOf(band));
    SDL_UpdateWindowSurfaceRects(s.window.sdl, rects.data(), int(rects.size()));
}

// The pointer left the picture it is kept on: it is put back on the picture's nearest edge.
// The system pointer is hidden, so only the crosshair shows, stopped at the edge.
void keepPointerOnPicture(int x, int y) {
    const State& s = state();
    if (!s.confinedToPicture) return;
    const SDL_Rect& r = s.confinement;
    const int cx = std::clamp(x, r.x, r.x + r.w - 1), cy = std::clamp(y, r.y, r.y + r.h - 1);
    if (cx != x || cy != y) SDL_WarpMouseInWindow(s.window.sdl, cx, cy);
}

// Keeps the system pointer on the picture, so no movement of the mouse is lost in the black
// around it: always in full screen, and in a window while the game is played (the play screen
// is the one screen that polls the button every frame). The pointer is grabbed to the window
// and put back whenever it leaves the picture; SDL's own confinement would not do: it holds
// the pointer with barriers that a warp crosses, and then reports positions clamped, hiding
// where the pointer really is.
void confinePointer() {
    State& s = state();
    if (!s.window.sdl) return;
    const bool confine = sys::input::keepsPointerOnPicture(s.fullScreen);
    double rx = 1, ry = 1;
    pixelRatio(rx, ry);
    const sys::Rect& t = s.layout.target;
    s.confinement = {int(std::ceil(t.left / rx)), int(std::ceil(t.top / ry)),
                     int((t.right - t.left) / rx), int((t.bottom - t.top) / ry)};
    if (confine != s.confinedToPicture) {
        s.confinedToPicture = confine;
        SDL_SetWindowGrab(s.window.sdl, confine ? SDL_TRUE : SDL_FALSE);
    }
    if (!confine) return;
    int x = 0, y = 0;
    SDL_GetMouseState(&x, &y);
    keepPointerOnPicture(x, y);
}

// Shows the front surface again as a whole, border and all: after a change of the window or when
// the desktop asks for it. The front surface always holds the frame on the screen.
void repaint() {
    State& s = state();
    const sys::Surface* front = sys::Surface::front();
    if (!s.window.sdl || !s.deviceUp || !front || !s.windowShown) return;
    int w = 0, h = 0;
    drawableSize(w, h);
    if (w != s.areaWidth || h != s.areaHeight) {
        s.areaWidth = w;
        s.areaHeight = h;
        s.layout = sys::layoutPicture(w, h, s.options.integerScale);
        const sys::Rect& t = s.layout.target;
        s.scaler.configure(t.right - t.left, t.bottom - t.top, s.layout.factor);
        prepareStage();
    }
    if (s.presenter == Presenter::Renderer)
        presentRenderer(front->pixels());
    else
        presentCpu(front->pixels(), {});
    s.redrawAll = false;
    confinePointer();
}

// Room for the copy of the frame on the screen that every new frame is compared with. It is
// read whole every frame, long after it was last touched, when little of it is left in the
// caches: in a huge page, where the system offers them, that read costs about a third less.
// Null when there is no memory for it; every frame is then shown whole.
uint16_t* allocateShownCopy() {
    constexpr size_t hugePage = size_t(2) << 20;
    static_assert(size_t(sys::ScreenWidth) * sys::ScreenHeight * sizeof(uint16_t) <= hugePage);
    void* memory = nullptr;
    if (posix_memalign(&memory, hugePage, hugePage) != 0) return nullptr;
    madvise(memory, hugePage, MADV_HUGEPAGE);
    return static_cast<uint16_t*>(memory);
}

void showFrame(const sys::Surface& front) {
    State& s = state();
    if (!s.windowShown) {
        SDL_ShowWindow(s.window.sdl);
        if (!s.windowManager) SDL_SetWindowInputFocus(s.window.sdl);
        s.windowShown = true;
        s.redrawAll = true;
    }
    const uint16_t* pixels = front.pixels();
    const size_t rowBytes = size_t(sys::ScreenWidth) * sizeof(uint16_t);
    uint16_t* shown = s.shown;
    if (s.redrawAll || !shown) {
        if (shown) std::memcpy(shown, pixels, rowBytes * sys::ScreenHeight);
        repaint();
        return;
    }
    // Only what changed since the frame on the screen; nothing at all when nothing did.
    const std::vector<sys::Rect> changed = sys::takeChangedBands(shown, pixels);
    if (changed.empty()) return;
    if (s.presenter == Presenter::Renderer)
        presentRenderer(pixels);
    else
        presentCpu(pixels, changed);
}

// The window's size when it goes back from full screen: as the player left it.
void windowedSize(int& w, int& h) {
    const State& s = state();
    if (s.windowedWidth > 0) {
        w = s.windowedWidth;
        h = s.windowedHeight;
    } else {
        windowSize(w, h);
    }
}

// Between window and full screen, leaving the game as it is.
void toggleFullScreen() {
    State& s = state();
    SDL_Window* window = s.window.sdl;
    if (!window) return;
    if (!s.fullScreen) SDL_GetWindowSize(window, &s.windowedWidth, &s.windowedHeight);
    s.fullScreen = !s.fullScreen;
    s.toggledAt = SDL_GetTicks();
    if (s.windowManager) {
        if (!s.fullScreen) {
            int w = 0, h = 0;
            windowedSize(w, h);
            SDL_SetWindowFullscreen(window, 0);
            // Made full screen, the window may never have been resizable: it is from now on.
            SDL_SetWindowResizable(window, SDL_TRUE);
            SDL_SetWindowSize(window, w, h);
            int x = 0, y = 0;
            centreOnUsableArea(w, h, x, y);
            SDL_SetWindowPosition(window, x, y);
        } else {
            SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP);
        }
    } else {
        // Nobody frames windows here: full screen is a window over the whole display.
        SDL_Rect bounds{0, 0, sys::ScreenWidth, sys::ScreenHeight};
        SDL_GetDisplayBounds(currentDisplay(), &bounds);
        int w = bounds.w, h = bounds.h;
        if (!s.fullScreen) windowedSize(w, h);
        SDL_SetWindowBordered(window, s.fullScreen ? SDL_FALSE : SDL_TRUE);
        SDL_SetWindowResizable(window, s.fullScreen ? SDL_FALSE : SDL_TRUE);
        SDL_SetWindowSize(window, w, h);
        SDL_SetWindowPosition(window, bounds.x + (bounds.w - w) / 2, bounds.y + (bounds.h - h) / 2);
    }
    s.redrawAll = true;
    repaint();
}

bool isFullScreenToggle(const SDL_KeyboardEvent& key) {
    return (key.keysym.sym == SDLK_RETURN || key.keysym.sym == SDLK_KP_ENTER) &&
           (key.keysym.mod & KMOD_ALT) != 0;
}

void post(sys::MessageKind kind, uint32_t code = 0) { state().messages.post(kind, code); }

uint32_t gameKeyCode(SDL_Keycode key) {
    for (const KeyName& k : renamedKeys)
        if (k.sdl == key) return k.code;
    if (key >= SDLK_a && key <= SDLK_z) return uint32_t('A' + (key - SDLK_a));
    return key >= 0 && key < 0x80 ? sys::input::gameKey(uint32_t(key)) : 0;
}

uint32_t keyModifiers(Uint16 mod) {
    uint32_t modifiers = sys::keys::NoModifier;
    if (mod & KMOD_SHIFT) modifiers |= sys::keys::Shift;
    if (mod & KMOD_CTRL) modifiers |= sys::keys::Control;
    if (mod & KMOD_ALT) modifiers |= sys::keys::Alt;
    return modifiers;
}

// A printable key's character comes with SDL's text input, right after its key-down, and is
// typed with the modifiers held at the key-down.
void keyDown(const SDL_KeyboardEvent& event) {
    const uint32_t modifiers = keyModifiers(event.keysym.mod);
    state().textModifiers = modifiers;
    sys::input::keyDown(state().messages, gameKeyCode(event.keysym.sym), modifiers,
                        event.repeat != 0);
}

// Each character of the typed text, decoded from UTF-8, with the modifiers of the last key: text
// typed in a chord with Alt, which X types as if Alt were not held, is the system's.
void textInput(const char* utf8) {
    const auto* p = reinterpret_cast<const unsigned char*>(utf8);
    while (*p) {
        uint32_t c = *p;
        int extra = c < 0x80 ? 0 : c < 0xE0 ? 1 : c < 0xF0 ? 2 : 3;
        if (extra) c &= 0x3F >> extra;
        ++p;
        for (; extra > 0 && (*p & 0xC0) == 0x80; --extra, ++p) c = c << 6 | (*p & 0x3F);
        if (extra == 0) sys::input::typed(state().messages, c, state().textModifiers);
    }
}

void windowEvent(const SDL_WindowEvent& event) {
    State& s = state();
    switch (event.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            // A return of the focus right after a loss the switch of modes caused: nothing.
            if (s.focusLossHeld)
                s.focusLossHeld = false;
            else
                post(sys::MessageKind::SetFocus);
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            if (SDL_GetTicks() - s.toggledAt < toggleSettleMs)
                s.focusLossHeld = true;
            else
                post(sys::MessageKind::KillFocus);
            break;
        case SDL_WINDOWEVENT_CLOSE:
            post(sys::MessageKind::Quit);
            break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            s.redrawAll = true;
            repaint();
            break;
        default:
            break;
    }
}

void pointerMoved(const SDL_MouseMotionEvent& motion) {
    PointerWarp& warp = state().warp;
    if (!warp.pending) return;
    if (!warp.earlierMotionsLeft || (motion.x == warp.windowX && motion.y == warp.windowY))
        warp.pending = false;
}

// SDL's game controllers, with the mappings it brings for the controllers it knows, once the
// game looks for messages after its first frame is shown (their start would only hold that frame
// back); those plugged in then, and later, come as device events. Their face buttons are taken
// by where they lie, as the game's layout names them, not by their labels.
void startControllers() {
    State& s = state();
    if (s.controllersTried || !s.windowShown) return;
    s.controllersTried = true;
    SDL_SetHint(SDL_HINT_GAMECONTROLLER_USE_BUTTON_LABELS, "0");
    SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
}

// The window's icon, once its first frame is shown: drawing it would only hold that frame back.
void setIconAfterFirstFrame() {
    State& s = state();
    if (s.iconSet || !s.windowShown) return;
    s.iconSet = true;
    setWindowIcon(s.window.sdl);
}

void controllerAdded(int deviceIndex) {
    State& s = state();
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    for (SDL_GameController* pad : s.controllers)
        if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad)) == id) return;
    if (SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex)) s.controllers.push_back(pad);
}

// Unplugged: it is let go of, and whatever it held with it.
void controllerRemoved(SDL_JoystickID id) {
    std::vector<SDL_GameController*>& pads = state().controllers;
    for (auto pad = pads.begin(); pad != pads.end(); ++pad) {
        if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(*pad)) != id) continue;
        SDL_GameControllerClose(*pad);
        pads.erase(pad);
        return;
    }
}

void controllerPressed(uint8_t button) {
    for (const PadName& name : padButtons)
        if (name.sdl == button) state().controllerPresses |= name.bit;
}

float axis(SDL_GameController* pad, SDL_GameControllerAxis which) {
    return std::max(-1.0f, SDL_GameControllerGetAxis(pad, which) / fullAxis);
}

// Every controller plugged in, as one, while the window has the keyboard's focus (SDL tells
// controllers nothing meanwhile either); none when it has not.
sys::input::Controller readControllers() {
    State& s = state();
    sys::input::Controller all;
    if (s.window.sdl && !(SDL_GetWindowFlags(s.window.sdl) & SDL_WINDOW_INPUT_FOCUS)) return all;
    for (SDL_GameController* pad : s.controllers) {
        sys::input::Controller one;
        one.stickX = axis(pad, SDL_CONTROLLER_AXIS_LEFTX);
        one.stickY = axis(pad, SDL_CONTROLLER_AXIS_LEFTY);
        one.trigger = std::max(0.0f, axis(pad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT));
        for (const PadName& name : padButtons)
            if (SDL_GameControllerGetButton(pad, name.sdl)) one.held |= name.bit;
        sys::input::merge(all, one);
    }
    all.pressed = s.controllerPresses;
    return all;
}

void lookAtControllers() {
    State& s = state();
    sys::input::controllersRead(s.messages, readControllers());
    s.controllerPresses = 0;
}

void translate(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            post(sys::MessageKind::Quit);
            break;
        case SDL_WINDOWEVENT:
            windowEvent(event.window);
            break;
        case SDL_KEYDOWN:
            if (isFullScreenToggle(event.key)) {
                if (!event.key.repeat) toggleFullScreen();
                break;
            }
            keyDown(event.key);
            break;
        case SDL_KEYUP:
            state().textModifiers = keyModifiers(event.key.keysym.mod);
            break;
        case SDL_MOUSEMOTION:
            pointerMoved(event.motion);
            keepPointerOnPicture(event.motion.x, event.motion.y);
            break;
        case SDL_TEXTINPUT:
            textInput(event.text.text);
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button == SDL_BUTTON_LEFT) {
                sys::input::leftButtonDown(state().messages);
            }
            break;
        case SDL_CONTROLLERDEVICEADDED:
            controllerAdded(event.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            controllerRemoved(event.cdevice.which);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
            controllerPressed(event.cbutton.button);
            break;
        default:
            break;
    }
}

// Takes every waiting SDL event, so that presses and the keyboard state stay in step.
void pumpEvents() {
    setIconAfterFirstFrame();
    startControllers();
    SDL_Event event;
    while (SDL_PollEvent(&event)) translate(event);
    lookAtControllers();
    if (quitSignalled && !quitSignalPosted) {
        quitSignalPosted = true;
        post(sys::MessageKind::Quit);
    }
    // A loss the desktop did not take back after a switch of modes was a real one.
    State& s = state();
    if (s.focusLossHeld && SDL_GetTicks() - s.toggledAt >= toggleSettleMs) {
        s.focusLossHeld = false;
        post(sys::MessageKind::KillFocus);
    }
    s.warp.earlierMotionsLeft = false;
}

}  // namespace

namespace sys {

void sdl::setDisplayOptions(const DisplayOptions& options) { state().options = options; }

void sdl::takeSignals() {
    // A write to a closed standard error (a pipe nobody reads any more) fails; it ends nothing.
    signal(SIGPIPE, SIG_IGN);
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    handleQuitSignals(takeQuitSignal);
}

int sdl::probeOpenGl() {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window* probe = SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    bool card = false;
    if (SDL_GLContext context = probe ? SDL_GL_CreateContext(probe) : nullptr) {
        using GetString = const unsigned char* (*)(unsigned);
        const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
        const char* name = getString ? reinterpret_cast<const char*>(getString(glRendererName)) : nullptr;
        card = name && !glDrawsOnCpu(name);
        SDL_GL_DeleteContext(context);
    }
    if (probe) SDL_DestroyWindow(probe);
    SDL_Quit();
    return card ? 0 : 1;
}

void sdl::shutDown() {
    closeAudio();
    State& s = state();
    if (s.window.sdl) {
        // Remembered for the next start: the mode, and the window's size as the player left it.
        sys::DisplaySettings left{!s.fullScreen, s.options.windowWidth, s.options.windowHeight};
        if (!s.fullScreen) {
            SDL_GetWindowSize(s.window.sdl, &left.width, &left.height);
        } else if (s.windowedWidth > 0) {
            left.width = s.windowedWidth;
            left.height = s.windowedHeight;
        }
        sys::rememberSettings(left);
    }
    if (s.stage) SDL_DestroyTexture(s.stage);
    if (s.texture) SDL_DestroyTexture(s.texture);
    if (s.renderer) SDL_DestroyRenderer(s.renderer);
    if (s.window.sdl) SDL_DestroyWindow(s.window.sdl);
    std::free(s.shown);
    s.stage = nullptr;
    s.texture = nullptr;
    s.renderer = nullptr;
    s.window.sdl = nullptr;
    s.shown = nullptr;
    s.deviceUp = false;
    s.controllers.clear();
    SDL_Quit();
}

// ---------------------------------------------------------------- window and messages

void showCursor(bool show) {
    state().cursorShown = show;
    if (state().videoUp) SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE);
}

// Text input runs from the window's start: the keyboard types on every screen. A controller
// types on the name entry alone.
void setTextEntry(bool showing) { input::nameEntryShowing(showing); }

void registerWindowClass(const char* className, WindowProc proc) {
    state().messages.setProc(proc);
    // The X11 video driver names the window's class after this when it starts.
    setenv("SDL_VIDEO_X11_WMCLASS", className, 1);
}

void unregisterWindowClass(const char*) { state().messages.setProc(nullptr); }

Window* createWindow(const char*, const char* title) {
    State& s = state();
    // Every return of the focus frees and loads again tens of megabytes of pictures and sounds:
    // the memory is kept for them instead of going back to the system and being faulted in and
    // cleared again, page by page.
    mallopt(M_MMAP_THRESHOLD, int(fileLimit(FileKind::Sound).largest));
    mallopt(M_TRIM_THRESHOLD, int(4 * fileLimit(FileKind::Sound).largest));
    if (!s.videoUp) s.videoUp = startVideo();
    if (!s.videoUp || s.window.sdl) return &s.window;

    // Hidden until the first frame is ready, so the window's first sight is the game.
    Uint32 flags = SDL_WINDOW_HIDDEN | SDL_WINDOW_ALLOW_HIGHDPI;
    SDL_Rect place{SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, ScreenWidth, ScreenHeight};
    s.fullScreen = !s.options.window;
    if (s.options.window) {
        windowSize(place.w, place.h);
        centreOnUsableArea(place.w, place.h, place.x, place.y);
        flags |= SDL_WINDOW_RESIZABLE;
    } else if (s.windowManager) {
        desktopSize(place.w, place.h);
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    } else {
        // Nobody frames windows here: full screen is a borderless window over the display.
        SDL_GetDisplayBounds(0, &place);
        flags |= SDL_WINDOW_BORDERLESS;
    }
    if (s.presenter == Presenter::Renderer) flags |= SDL_WINDOW_OPENGL;
    s.window.sdl = SDL_CreateWindow(title, place.x, place.y, place.w, place.h, flags);
    if (!s.window.sdl) return &s.window;
    s.iconSet = false;
    s.shown = allocateShownCopy();
    SDL_ShowCursor(s.cursorShown ? SDL_ENABLE : SDL_DISABLE);
    SDL_StartTextInput();
    // Made once with the window: a renderer made later may have to recreate the window, which
    // the game would see as a loss and a return of the focus. No vertical-blank wait: the game
    // paces its own frames.
    if (s.presenter == Presenter::Renderer) {
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
        s.renderer = SDL_CreateRenderer(s.window.sdl, -1, 0);
    }
    return &s.window;
}

void setFocus(Window*) {}

bool peekMessage(Message& out) {
    pumpEvents();
    return state().messages.take(out);
}

void dispatchMessage(const Message& message) {
    state().messages.dispatch(&state().window, message);
}

void waitForMessage() {
    if (state().messages.empty()) SDL_WaitEventTimeout(nullptr, int(waitForEventMs));
}

// Down as SDL knows it now: the mouse's button, or the key of the keyboard's state.
int16_t getAsyncKeyState(Key key) {
    bool down = false;
    if (key == KeyLeftButton) {
        down = (SDL_GetMouseState(nullptr, nullptr) & SDL_BUTTON_LMASK) != 0;
    } else {
        const Uint8* keyboard = SDL_GetKeyboardState(nullptr);
        for (const KeyName& polled : polledKeys)
            if (polled.code == key) down = keyboard[SDL_GetScancodeFromKey(polled.sdl)] != 0;
    }
    return input::query(key, down);
}

bool getCursorPos(Point& out) {
    if (!state().window.sdl) return false;
    if (state().warp.pending) {
        out = state().warp.game;
        return true;
    }
    int x = 0, y = 0;
    SDL_GetMouseState(&x, &y);
    double rx = 1, ry = 1;
    pixelRatio(rx, ry);
    out = toGamePoint(currentLayout().target, int(x * rx), int(y * ry));
    return true;
}

void setCursorPos(int32_t x, int32_t y) {
    if (!state().window.sdl) return;
    double rx = 1, ry = 1;
    pixelRatio(rx, ry);
    const Rect r = currentLayout().target;
    const Point area = toAreaPoint(r, {x, y});
    const int windowX = int(area.x / rx), windowY = int(area.y / ry);
    SDL_WarpMouseInWindow(state().window.sdl, windowX, windowY);
    // What a poll at the new place gives, until SDL reports the move itself.
    state().warp = {true, true, windowX, windowY,
                    toGamePoint(r, int(windowX * rx), int(windowY * ry))};
}

// ---------------------------------------------------------------- time, dialogs, process

namespace {

uint64_t monotonicMs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return uint64_t(now.tv_sec) * 1000u + uint64_t(now.tv_nsec) / 1000000u;
}

}  // namespace

// Milliseconds of the system's monotonic clock: the tick count steps on its whole milliseconds,
// so a sleep can end right at a step.
uint32_t getTickCount() { return uint32_t(monotonicMs()); }

// The system's uptime in milliseconds, as the game's own platform counts it: unlike the time
// since start-up it differs from launch to launch, and every set-up seeds the draws with it.
uint32_t timeGetTime() {
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    return control::clockRead(
        uint32_t(uint64_t(now.tv_sec) * 1000u + uint64_t(now.tv_nsec) / 1000000u));
}
void sleep(uint32_t ms) { SDL_Delay(ms); }

// Asleep until the very moment the tick count steps to `tick`: the monotonic clock's own
// deadline, so the wait ends within the timer's slack of it, in one wake.
void sleepUntil(uint32_t tick) {
    const uint64_t now = monotonicMs();
    const int32_t left = int32_t(tick - uint32_t(now));
    if (left <= 0) return;
    const uint64_t deadlineMs = now + uint64_t(left);
    const timespec deadline{time_t(deadlineMs / 1000u), long(deadlineMs % 1000u) * 1000000L};
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &deadline, nullptr) == EINTR) {
    }
}

void messageBox(const char* text, const char* caption) {
    std::fprintf(stderr, "%s: %s\n", caption, text);
    std::fflush(stderr);
    // The box has no owner; a full-screen window that holds the pointer would hide it.
    if (state().window.sdl) {
        SDL_SetWindowGrab(state().window.sdl, SDL_FALSE);
        SDL_HideWindow(state().window.sdl);
    }
    // The quit signals end the game at once while the box waits, and its box with it.
    [[maybe_unused]] static const int watched = pthread_atfork(nullptr, nullptr, boxChildStarted);
    struct sigaction kept[std::size(quitSignals)] {};
    for (size_t i = 0; i < std::size(quitSignals); ++i)
        sigaction(quitSignals[i], nullptr, &kept[i]);
    handleQuitSignals(endAtOnce);
    boxOwner = getpid();
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, caption, text, nullptr);
    boxOwner = 0;
    for (size_t i = 0; i < std::size(quitSignals); ++i)
        sigaction(quitSignals[i], &kept[i], nullptr);
}

// ---------------------------------------------------------------- display hooks

namespace backend {

bool createDevice() {
    State& s = state();
    if (!s.window.sdl) return false;
    if (s.presenter == Presenter::Renderer) {
        if (!s.renderer) return false;
        if (!s.texture)
            s.texture = SDL_CreateTexture(s.renderer, SDL_PIXELFORMAT_RGB565,
                                          SDL_TEXTUREACCESS_STREAMING, ScreenWidth, ScreenHeight);
        if (!s.texture) return false;
        SDL_SetTextureScaleMode(s.texture, SDL_ScaleModeNearest);
    }
    s.deviceUp = true;
    s.redrawAll = true;
    s.areaWidth = s.areaHeight = 0;
    return true;
}

// The window stays: only the device's own picture goes.
void deviceReleased() {
    State& s = state();
    if (s.stage) SDL_DestroyTexture(s.stage);
    if (s.texture) SDL_DestroyTexture(s.texture);
    s.stage = nullptr;
    s.texture = nullptr;
    s.deviceUp = false;
}

bool setCooperativeLevel(Window* window, uint32_t) {
    return window == &state().window && state().window.sdl;
}

bool setDisplayMode() {
    int w = 0, h = 0;
    return desktopSize(w, h) && w >= ScreenWidth && h >= ScreenHeight;
}

bool createPrimarySurface() { return state().deviceUp; }

void showFront(const Surface& front, FrontChange change) {
    State& s = state();
    if (!s.deviceUp || !s.window.sdl) return;
    if (change != FrontChange::Same || s.redrawAll) showFrame(front);
    if (change == FrontChange::Drawn) return;
    // Whether this frame was one of play decides where the pointer may go in a window.
    confinePointer();
    input::flipShown();
}

void frontReleased(const Surface*) {}

// On a disk the file is the player's already.
void fileCompleted(const char*) {}

bool quitRequested() { return quitSignalled != 0; }

void requestQuit() {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
}

void shutDown(int) { sdl::shutDown(); }

}  // namespace backend

}  // namespace sys
