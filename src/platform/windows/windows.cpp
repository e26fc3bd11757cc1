// The Windows back end: the game's own window class and message pump, the keyboard and mouse
// polled as Windows polls them, and the front surface shown through DirectDraw 7 in the exclusive
// 800 x 600 x 16 mode, or through GDI when that mode is refused (a borderless window over the
// screen) or in a window; there the shared scaler enlarges it sharply, as on Linux. Alt+Enter
// switches between window and full screen, and the pointer is kept on the picture.
#include "platform/windows/windows_backend.h"

#include <ddraw.h>
#include <mmsystem.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/bands.h"
#include "platform/contract.h"
#include "platform/input.h"
#include "platform/keys.h"
#include "platform/layout.h"
#include "platform/messages.h"
#include "platform/process.h"
#include "platform/scale.h"
#include "platform/settings.h"
#include "platform/window.h"

struct sys::Window {
    HWND hwnd = nullptr;
};

namespace {

constexpr int iconResource = 101;
constexpr DWORD waitForMessageMs = 30;
constexpr DWORD windowStyle = WS_OVERLAPPEDWINDOW;
constexpr DWORD fullScreenStyle = WS_POPUP;
// In a key message: Alt is held, and the key was already down (a repeat).
constexpr LPARAM altHeld = LPARAM(1) << 29;
constexpr LPARAM keyWasDown = LPARAM(1) << 30;

enum class Display { None, Exclusive, Gdi };

// A game controller's buttons as XInput's layout places them.
struct PadName {
    WORD xinput;
    uint32_t bit;
};
constexpr PadName padButtons[] = {
    {XINPUT_GAMEPAD_A, sys::input::PadSouth},
    {XINPUT_GAMEPAD_B, sys::input::PadEast},
    {XINPUT_GAMEPAD_BACK, sys::input::PadBack},
    {XINPUT_GAMEPAD_START, sys::input::PadStart},
    {XINPUT_GAMEPAD_DPAD_UP, sys::input::PadUp},
    {XINPUT_GAMEPAD_DPAD_DOWN, sys::input::PadDown},
    {XINPUT_GAMEPAD_DPAD_LEFT, sys::input::PadLeft},
    {XINPUT_GAMEPAD_DPAD_RIGHT, sys::input::PadRight},
};
// XInput's libraries, the newest first: Windows 8 and later have the first, Windows 7 the last.
constexpr const char* xinputLibraries[] = {"xinput1_4.dll", "xinput1_3.dll", "xinput9_1_0.dll"};
// Asking a slot with nothing plugged in is slow: such a slot is asked at one look in this many.
constexpr uint32_t emptySlotLooks = 50;

// The picture as GDI shows it: enlarged by the shared scaler into a 32-bit DIB section, which
// takes the scaler's 0x00RRGGBB pixels as they are, and copied to the window from there.
struct GdiPicture {
    int32_t areaWidth = 0, areaHeight = 0;  // the client area the layout is for
    sys::PictureLayout layout;
    sys::PictureScaler scaler;
    HDC memory = nullptr;
    HBITMAP bitmap = nullptr;
    HGDIOBJ previous = nullptr;
    sys::Pixel32* pixels = nullptr;
    std::vector<uint16_t> shown;  // the frame in the DIB section now
    bool redrawAll = true;        // the window changed: border and picture drawn again
};

struct State {
    HINSTANCE instance = nullptr;
    sys::DisplayOptions options;
    sys::Window window;
    sys::WindowProc proc = nullptr;
    MSG pending{};
    bool havePending = false;
    bool inBox = false;
    bool comStarted = false;
    uint32_t lastKeyDown = 0;  // the key whose character a WM_CHAR carries

    Display display = Display::None;
    bool fullScreen = true;
    bool toggling = false;             // focus messages now are the switch's, not the player's
    RECT windowed{0, 0, 0, 0};          // the window's frame when it was last a window
    sys::Size windowedArea;             // and its picture area then
    uint32_t cooperativeFlags = 0;      // as the game asked for the exclusive mode
    IDirectDraw7* directDraw = nullptr;
    IDirectDrawSurface7* primary = nullptr;
    IDirectDrawSurface7* back = nullptr;
    GdiPicture gdi;
    bool clipped = false;

    sys::windows::ControllerReader readController = nullptr;
    bool readerSought = false;
    bool slotPlugged[XUSER_MAX_COUNT] = {};
    uint32_t looks = 0;
    sys::MessageQueue controllerMessages;  // what the controllers made, before the system's
    bool controllerMessagePending = false;
};

State& state() {
    static State s;
    return s;
}

using sys::windows::release;

// ---------------------------------------------------------------- the clock

int64_t counterFrequency() {
    static const int64_t frequency = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return f.QuadPart;
    }();
    return frequency;
}

int64_t counterNow() {
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return now.QuadPart;
}

// The whole milliseconds of a counter value, and the first counter value of a millisecond (split
// in seconds and the rest, so no product overflows at any uptime or frequency).
uint64_t counterMs(int64_t count) {
    const int64_t f = counterFrequency();
    return uint64_t(count / f) * 1000u + uint64_t((count % f) * 1000 / f);
}
int64_t counterAtMs(uint64_t ms) {
    const int64_t f = counterFrequency();
    return int64_t(ms / 1000u) * f + (int64_t(ms % 1000u) * f + 999) / 1000;
}

#ifndef CREATE_WAITABLE_TIMER_HIGH_RESOLUTION
#define CREATE_WAITABLE_TIMER_HIGH_RESOLUTION 0x00000002
#endif

// Made once: a high-resolution timer where the system has one, else a plain one.
HANDLE frameTimer() {
    static const HANDLE timer = [] {
        HANDLE t = CreateWaitableTimerExW(nullptr, nullptr, CREATE_WAITABLE_TIMER_HIGH_RESOLUTION,
                                          TIMER_ALL_ACCESS);
        return t ? t : CreateWaitableTimerExW(nullptr, nullptr, 0, TIMER_ALL_ACCESS);
    }();
    return timer;
}

// Under Wine, the system's delay of a thread, by the 100 ns; null on Windows. Wine's server keeps
// its waitable timers and counts their timeouts in whole milliseconds from whenever it last woke,
// so they wake up to 1.2 ms late at no steady point of the tick (a third of the frames started a
// tick late so); its delay is a wait in the game's own process, a tenth of a millisecond late.
// On Windows the high-resolution timer is the precise one, and a delay keeps to the timer period.
using Delay = LONG(NTAPI*)(BOOLEAN alertable, PLARGE_INTEGER interval);
Delay wineDelay() {
    static const Delay delay = []() -> Delay {
        HMODULE ntdll = GetModuleHandleA("ntdll.dll");
        if (!ntdll || !GetProcAddress(ntdll, "wine_get_version")) return nullptr;
        FARPROC found = GetProcAddress(ntdll, "NtDelayExecution");
        return found ? reinterpret_cast<Delay>(reinterpret_cast<void (*)()>(found)) : nullptr;
    }();
    return delay;
}

// ---------------------------------------------------------------- the picture in a window

sys::Rect pictureInWindow() {
    RECT client{0, 0, sys::ScreenWidth, sys::ScreenHeight};
    if (state().window.hwnd) GetClientRect(state().window.hwnd, &client);
    return sys::layoutPicture(client.right, client.bottom, state().options.integerScale).target;
}

void releaseGdiPicture() {
    GdiPicture& g = state().gdi;
    if (g.memory) {
        SelectObject(g.memory, g.previous);
        DeleteDC(g.memory);
    }
    if (g.bitmap) DeleteObject(g.bitmap);
    g.memory = nullptr;
    g.bitmap = nullptr;
    g.pixels = nullptr;
    g.areaWidth = g.areaHeight = 0;
    g.redrawAll = true;
}

// Lays the picture out for the window's client area as it is now; a new size makes a new DIB
// section for the scaled picture. False when there is nothing to draw into.
bool layOutGdiPicture() {
    State& s = state();
    GdiPicture& g = s.gdi;
    RECT client{};
    if (!GetClientRect(s.window.hwnd, &client) || client.right <= 0 || client.bottom <= 0)
        return false;
    if (g.memory && client.right == g.areaWidth && client.bottom == g.areaHeight) return true;
    releaseGdiPicture();
    g.layout = sys::layoutPicture(client.right, client.bottom, s.options.integerScale);
    const sys::Rect& t = g.layout.target;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = t.right - t.left;
    info.bmiHeader.biHeight = -(t.bottom - t.top);  // top row first
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    g.bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    g.memory = g.bitmap ? CreateCompatibleDC(nullptr) : nullptr;
    if (!g.memory) {
        releaseGdiPicture();
        return false;
    }
    g.previous = SelectObject(g.memory, g.bitmap);
    g.pixels = static_cast<sys::Pixel32*>(bits);
    g.scaler.configure(t.right - t.left, t.bottom - t.top, g.layout.factor);
    g.areaWidth = client.right;
    g.areaHeight = client.bottom;
    return true;
}

// Sends a part of the scaled picture (picture coordinates) to the window.
void sendPart(HDC dc, const sys::Rect& part) {
    const GdiPicture& g = state().gdi;
    const sys::Rect& t = g.layout.target;
    BitBlt(dc, t.left + part.left, t.top + part.top, part.right - part.left,
           part.bottom - part.top, g.memory, part.left, part.top, SRCCOPY);
}

// The whole client area again: black around the picture, never over it, so nothing flickers,
// and the picture scaled anew from the frame shown when the window changed.
void paintGdi(HDC dc) {
    State& s = state();
    GdiPicture& g = s.gdi;
    if (g.shown.empty() || !layOutGdiPicture()) return;
    const sys::Rect& t = g.layout.target;
    const sys::Rect whole{0, 0, t.right - t.left, t.bottom - t.top};
    if (g.redrawAll) {
        GdiFlush();
        g.scaler.scale(g.shown.data(), whole, g.pixels, whole.right);
        g.redrawAll = false;
    }
    const RECT bars[] = {{0, 0, g.areaWidth, t.top},
                         {0, t.bottom, g.areaWidth, g.areaHeight},
                         {0, t.top, t.left, t.bottom},
                         {t.right, t.top, g.areaWidth, t.bottom}};
    for (const RECT& bar : bars)
        if (bar.right > bar.left && bar.bottom > bar.top)
            FillRect(dc, &bar, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    sendPart(dc, whole);
}

// A new frame in the window: only the bands that changed since the frame shown are scaled and
// sent; nothing at all when none did.
void showGdiFrame(const sys::Surface& front) {
    State& s = state();
    GdiPicture& g = s.gdi;
    const size_t count = size_t(sys::ScreenWidth) * sys::ScreenHeight;
    const uint16_t* pixels = front.pixels();
    HDC dc = GetDC(s.window.hwnd);
    if (!dc) return;
    if (g.shown.size() != count) g.redrawAll = true;
    if (!layOutGdiPicture() || g.redrawAll) {
        g.shown.assign(pixels, pixels + count);
        g.redrawAll = true;
        paintGdi(dc);
    } else {
        const std::vector<sys::Rect> changed = sys::takeChangedBands(g.shown.data(), pixels);
        if (!changed.empty()) GdiFlush();
        for (const sys::Rect& band : changed) {
            const sys::Rect part = g.scaler.targetOf(band);
            g.scaler.scale(g.shown.data(), part, g.pixels, g.scaler.width());
            sendPart(dc, part);
        }
    }
    ReleaseDC(s.window.hwnd, dc);
}

// ---------------------------------------------------------------- the exclusive mode

void releaseSurfaces() {
    State& s = state();
    release(s.back);
    release(s.primary);
}

// Back to the desktop as it was: the window then shows the picture through GDI.
void leaveExclusive() {
    State& s = state();
    releaseSurfaces();
    if (s.directDraw) {
        s.directDraw->RestoreDisplayMode();
        s.directDraw->SetCooperativeLevel(s.window.hwnd, DDSCL_NORMAL);
    }
}

void fallBackToGdi() {
    leaveExclusive();
    state().display = Display::Gdi;
    state().gdi.redrawAll = true;
}

bool takeExclusiveLevel() {
    State& s = state();
    const DWORD flags = s.cooperativeFlags;
    HWND hwnd = s.window.hwnd;
    return SUCCEEDED(s.directDraw->SetCooperativeLevel(hwnd, flags)) ||
           SUCCEEDED(s.directDraw->SetCooperativeLevel(hwnd, flags & ~DWORD(DDSCL_ALLOWMODEX)));
}

bool setExclusiveMode() {
    return SUCCEEDED(state().directDraw->SetDisplayMode(DWORD(sys::ScreenWidth),
                                                        DWORD(sys::ScreenHeight), 16, 0, 0));
}

// The primary surface with one back buffer, in a 16-bit format.
bool createFlippingChain() {
    State& s = state();
    DDSURFACEDESC2 desc{};
    desc.dwSize = sizeof desc;
    desc.dwFlags = DDSD_CAPS | DDSD_BACKBUFFERCOUNT;
    desc.dwBackBufferCount = 1;
    desc.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE | DDSCAPS_FLIP | DDSCAPS_COMPLEX;
    DDSCAPS2 backCaps{};
    backCaps.dwCaps = DDSCAPS_BACKBUFFER;
    DDPIXELFORMAT format{};
    format.dwSize = sizeof format;
    if (FAILED(s.directDraw->CreateSurface(&desc, &s.primary, nullptr)) ||
        FAILED(s.primary->GetAttachedSurface(&backCaps, &s.back)) ||
        FAILED(s.back->GetPixelFormat(&format)) || format.dwRGBBitCount != 16) {
        releaseSurfaces();
        return false;
    }
    return true;
}

}  // namespace

bool sys::windows::writePicture(IDirectDrawSurface7* surface, const sys::Surface& picture) {
    DDSURFACEDESC2 desc{};
    desc.dwSize = sizeof desc;
    HRESULT result = surface->Lock(nullptr, &desc, DDLOCK_WAIT | DDLOCK_WRITEONLY, nullptr);
    IDirectDrawSurface7* primary = state().primary;
    if (result == DDERR_SURFACELOST && primary && SUCCEEDED(primary->Restore()))
        result = surface->Lock(nullptr, &desc, DDLOCK_WAIT | DDLOCK_WRITEONLY, nullptr);
    if (FAILED(result)) return false;
    const bool rgb555 = desc.ddpfPixelFormat.dwGBitMask == 0x03E0;
    const int32_t width = std::min<int32_t>(picture.width(), int32_t(desc.dwWidth));
    const int32_t height = std::min<int32_t>(picture.height(), int32_t(desc.dwHeight));
    for (int32_t y = 0; y < height; ++y) {
        const uint16_t* from = picture.pixels() + size_t(y) * picture.width();
        auto* to = reinterpret_cast<uint16_t*>(static_cast<uint8_t*>(desc.lpSurface) +
                                               size_t(y) * size_t(desc.lPitch));
        if (!rgb555) {
            std::memcpy(to, from, size_t(width) * sizeof(uint16_t));
            continue;
        }
        for (int32_t x = 0; x < width; ++x)
            to[x] = uint16_t(((from[x] >> 1) & 0x7FE0) | (from[x] & 0x001F));
    }
    surface->Unlock(nullptr);
    return true;
}

namespace {

// ---------------------------------------------------------------- window and full screen

// The window's frame around a picture area as it was left last time, where that fits the
// desktop's work area with the frame, else as layout.h fits it there; centred there.
RECT windowFrame() {
    RECT work{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    RECT frame{0, 0, 0, 0};
    AdjustWindowRect(&frame, windowStyle, FALSE);
    const sys::DisplayOptions& options = state().options;
    const sys::Size area = sys::windowArea(
        {work.right - work.left - (frame.right - frame.left),
         work.bottom - work.top - (frame.bottom - frame.top)},
        {options.windowWidth, options.windowHeight});
    RECT r{0, 0, area.width, area.height};
    AdjustWindowRect(&r, windowStyle, FALSE);
    const int w = r.right - r.left, h = r.bottom - r.top;
    const int x = work.left + std::max(0, (int(work.right - work.left) - w) / 2);
    const int y = work.top + std::max(0, (int(work.bottom - work.top) - h) / 2);
    return {x, y, x + w, y + h};
}

// The window's picture area now.
sys::Size clientSize() {
    RECT client{0, 0, 0, 0};
    GetClientRect(state().window.hwnd, &client);
    return {client.right, client.bottom};
}

void becomeWindow() {
    State& s = state();
    HWND hwnd = s.window.hwnd;
    if (s.display == Display::Exclusive) fallBackToGdi();
    s.fullScreen = false;
    const RECT r = s.windowed.right > s.windowed.left ? s.windowed : windowFrame();
    SetWindowLongPtrA(hwnd, GWL_STYLE, LONG_PTR(windowStyle | WS_VISIBLE));
    SetWindowPos(hwnd, HWND_NOTOPMOST, r.left, r.top, r.right - r.left, r.bottom - r.top,
                 SWP_FRAMECHANGED | SWP_SHOWWINDOW);
}

// The DirectDraw object, made once; false where the machine has none to give.
bool haveDirectDraw() {
    State& s = state();
    if (!s.directDraw && FAILED(DirectDrawCreateEx(nullptr, reinterpret_cast<void**>(&s.directDraw),
                                                   IID_IDirectDraw7, nullptr)))
        s.directDraw = nullptr;
    return s.directDraw != nullptr;
}

// Full screen is DirectDraw's exclusive mode where the machine grants it, else a borderless
// window over the screen that GDI draws.
void becomeFullScreen() {
    State& s = state();
    HWND hwnd = s.window.hwnd;
    GetWindowRect(hwnd, &s.windowed);
    s.windowedArea = clientSize();
    s.fullScreen = true;
    SetWindowLongPtrA(hwnd, GWL_STYLE, LONG_PTR(fullScreenStyle | WS_VISIBLE));
    SetWindowPos(hwnd, HWND_TOP, 0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN),
                 SWP_FRAMECHANGED | SWP_SHOWWINDOW);
    if (s.display == Display::None) return;  // the device is made again when the focus returns
    if (!haveDirectDraw()) return;
    if (takeExclusiveLevel() && setExclusiveMode() && createFlippingChain())
        s.display = Display::Exclusive;
    else
        fallBackToGdi();
}

// Between window and full screen, leaving the game as it is: its surfaces are the back end's
// own memory, so only DirectDraw's objects change hands, and the focus messages the switch
// makes on the way never reach the game.
void toggleFullScreen() {
    State& s = state();
    if (!s.window.hwnd) return;
    s.toggling = true;
    if (s.fullScreen)
        becomeWindow();
    else
        becomeFullScreen();
    SetForegroundWindow(s.window.hwnd);
    SetFocus(s.window.hwnd);
    s.toggling = false;
    s.gdi.redrawAll = true;
    if (const sys::Surface* front = sys::Surface::front())
        sys::backend::showFront(*front, sys::backend::FrontChange::Drawn);
}

// ---------------------------------------------------------------- the pointer kept on the picture

// Keeps the system pointer on the picture where input.h says, through GDI (the exclusive mode's
// screen is the picture), and never without the focus.
void clipPointer() {
    State& s = state();
    HWND hwnd = s.window.hwnd;
    const bool wanted = hwnd && s.display == Display::Gdi && GetFocus() == hwnd &&
                        sys::input::keepsPointerOnPicture(s.fullScreen);
    if (!wanted) {
        if (s.clipped) ClipCursor(nullptr);
        s.clipped = false;
        return;
    }
    const sys::Rect t = pictureInWindow();
    POINT corners[2] = {{t.left, t.top}, {t.right, t.bottom}};
    MapWindowPoints(hwnd, nullptr, corners, 2);
    const RECT picture{corners[0].x, corners[0].y, corners[1].x, corners[1].y};
    RECT now{};
    if (!s.clipped || !GetClipCursor(&now) || !EqualRect(&now, &picture)) ClipCursor(&picture);
    s.clipped = true;
}

void releasePointer() {
    if (state().clipped) ClipCursor(nullptr);
    state().clipped = false;
}

// ---------------------------------------------------------------- game controllers

// XInput's own reader, from the newest of its libraries the machine has; null without any.
// Each is named by its path in the system's folder: by its bare name Windows would look in the
// game's and the working folder first, and run whatever file of that name lies there.
sys::windows::ControllerReader systemControllerReader() {
    char system[MAX_PATH];
    const UINT length = GetSystemDirectoryA(system, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) return nullptr;
    for (const char* library : xinputLibraries) {
        char path[MAX_PATH];
        const int written = std::snprintf(path, sizeof path, "%s\\%s", system, library);
        HMODULE module = written < int(sizeof path) ? LoadLibraryA(path) : nullptr;
        if (!module) continue;
        if (FARPROC read = GetProcAddress(module, "XInputGetState"))
            return reinterpret_cast<sys::windows::ControllerReader>(
                reinterpret_cast<void (*)()>(read));
        FreeLibrary(module);
    }
    return nullptr;
}

float thumb(SHORT value) { return std::max(-1.0f, value / 32767.0f); }

// Every controller plugged in, as one. XInput's stick counts up as positive.
sys::input::Controller readControllers() {
    State& s = state();
    sys::input::Controller all;
    if (!s.readerSought && !s.readController) s.readController = systemControllerReader();
    s.readerSought = true;
    if (!s.readController) return all;
    const bool askEmptySlots = s.looks++ % emptySlotLooks == 0;
    for (DWORD slot = 0; slot < XUSER_MAX_COUNT; ++slot) {
        if (!s.slotPlugged[slot] && !askEmptySlots) continue;
        XINPUT_STATE read{};
        s.slotPlugged[slot] = s.readController(slot, &read) == ERROR_SUCCESS;
        if (!s.slotPlugged[slot]) continue;
        const XINPUT_GAMEPAD& pad = read.Gamepad;
        sys::input::Controller one;
        one.stickX = thumb(pad.sThumbLX);
        one.stickY = -thumb(pad.sThumbLY);
        one.trigger = pad.bRightTrigger / 255.0f;
        for (const PadName& name : padButtons)
            if (pad.wButtons & name.xinput) one.held |= name.bit;
        sys::input::merge(all, one);
    }
    return all;
}

// The controllers' look of this turn, while the window has the focus.
void lookAtControllers() {
    State& s = state();
    const bool focused = s.window.hwnd && GetFocus() == s.window.hwnd;
    sys::input::controllersRead(s.controllerMessages,
                                focused ? readControllers() : sys::input::Controller{});
}

// ---------------------------------------------------------------- messages

// The character of a WM_CHAR as every back end gives it: text as typed where the keys held type
// text, else the shared table's control character for the key pressed; none (0) without one.
// Windows makes more control characters than the table: Control with '[' makes 27, Escape's.
uint32_t gameCharacter(uint32_t typed) {
    uint32_t modifiers = sys::keys::NoModifier;
    if (GetKeyState(VK_SHIFT) < 0) modifiers |= sys::keys::Shift;
    if (GetKeyState(VK_CONTROL) < 0) modifiers |= sys::keys::Control;
    if (GetKeyState(VK_MENU) < 0) modifiers |= sys::keys::Alt;
    if (sys::keys::isTextCharacter(typed) && sys::keys::typesText(modifiers)) return typed;
    return sys::keys::controlCharacter(state().lastKeyDown, modifiers);
}

sys::Message translate(UINT message, WPARAM wParam) {
    switch (message) {
        case WM_SETFOCUS: return {sys::MessageKind::SetFocus, 0};
        case WM_KILLFOCUS: return {sys::MessageKind::KillFocus, 0};
        case WM_KEYDOWN: return {sys::MessageKind::KeyDown, uint32_t(wParam & 0xFF)};
        case WM_CHAR:
            if (const uint32_t c = gameCharacter(uint32_t(wParam & 0xFF)))
                return {sys::MessageKind::Char, c};
            return {sys::MessageKind::Other, 0};
        case WM_LBUTTONDOWN: return {sys::MessageKind::LeftButtonDown, 0};
        case WM_CLOSE:
        case WM_DESTROY: return {sys::MessageKind::Quit, 0};
        default: return {sys::MessageKind::Other, 0};
    }
}

// Alt+Enter, seen as the system key it is. Neither it nor the character it makes reaches the
// game. The window's default handling sees the key-down, so it knows Alt was not pressed alone
// (else letting go of Alt would put the window's menu in charge of the keys), but never the
// character, at which it would only beep.
bool isFullScreenToggle(UINT message, WPARAM wParam, LPARAM lParam) {
    if (!(lParam & altHeld)) return false;
    return (message == WM_SYSKEYDOWN && wParam == VK_RETURN) ||
           (message == WM_SYSCHAR && wParam == '\r');
}

LRESULT CALLBACK windowProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    State& s = state();
    if (isFullScreenToggle(message, wParam, lParam)) {
        if (message == WM_SYSCHAR) return 0;
        if (!(lParam & keyWasDown)) toggleFullScreen();
        return DefWindowProcA(hwnd, message, wParam, lParam);
    }
    if (message == WM_KEYDOWN) {
        if (!(lParam & keyWasDown)) sys::input::press(uint32_t(wParam));
        s.lastKeyDown = uint32_t(wParam & 0xFF);
    }
    if (message == WM_LBUTTONDOWN) sys::input::press(VK_LBUTTON);
    if (message == WM_KILLFOCUS) releasePointer();
    bool painted = false;
    if (s.display == Display::Gdi) {
        if (message == WM_ERASEBKGND) return 1;  // the picture's own painting draws the black
        if (message == WM_SIZE) InvalidateRect(hwnd, nullptr, FALSE);
        if (message == WM_PAINT) {
            PAINTSTRUCT paint;
            if (HDC dc = BeginPaint(hwnd, &paint)) {
                paintGdi(dc);
                EndPaint(hwnd, &paint);
            }
            painted = true;
        }
    }
    // While a box is up the game is on its way out: nothing more reaches it.
    const bool switching = s.toggling && (message == WM_SETFOCUS || message == WM_KILLFOCUS);
    if (s.proc && !s.inBox && !switching && hwnd == s.window.hwnd)
        s.proc(&s.window, translate(message, wParam));
    // A close ends the game, which then gives back the display and ends the process; the window
    // goes with it, so it is not destroyed under DirectDraw meanwhile.
    if (message == WM_CLOSE) return 0;
    return painted ? 0 : DefWindowProcA(hwnd, message, wParam, lParam);
}

}  // namespace

// ---------------------------------------------------------------- the back end's own calls

namespace sys::windows {

void start(HINSTANCE instance, const DisplayOptions& options) {
    state().instance = instance;
    state().options = options;
}

HWND window() { return state().window.hwnd; }

void readControllersWith(ControllerReader reader) { state().readController = reader; }

void shutDown() {
    State& s = state();
    if (s.window.hwnd) {
        // Remembered for the next start: the mode, and the window's size as the player left it.
        sys::DisplaySettings left{!s.fullScreen, s.options.windowWidth, s.options.windowHeight};
        const sys::Size area = s.fullScreen ? s.windowedArea : clientSize();
        if (area.width > 0 && area.height > 0) {
            left.width = area.width;
            left.height = area.height;
        }
        sys::rememberSettings(left);
    }
    backend::deviceReleased();
    releaseGdiPicture();
}

}  // namespace sys::windows

namespace sys {

// ---------------------------------------------------------------- window and messages

void showCursor(bool show) { ShowCursor(show ? TRUE : FALSE); }

// The keyboard types on every screen; a controller on the name entry alone.
void setTextEntry(bool showing) { input::nameEntryShowing(showing); }

void registerWindowClass(const char* className, WindowProc proc) {
    State& s = state();
    s.proc = proc;
    if (!s.instance) s.instance = GetModuleHandleA(nullptr);
    WNDCLASSEXA windowClass{};
    windowClass.cbSize = sizeof windowClass;
    // Closable in full screen too: Alt+F4 and the Close of the window's menu in the taskbar end
    // the game as its close box does in a window.
    windowClass.style = CS_CLASSDC;
    windowClass.lpfnWndProc = windowProcedure;
    windowClass.hInstance = s.instance;
    windowClass.hIcon = LoadIconA(s.instance, MAKEINTRESOURCEA(iconResource));
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    windowClass.lpszClassName = className;
    RegisterClassExA(&windowClass);
}

void unregisterWindowClass(const char* className) {
    State& s = state();
    UnregisterClassA(className, s.instance);
    s.proc = nullptr;
    if (s.comStarted) CoUninitialize();
    s.comStarted = false;
}

Window* createWindow(const char* className, const char* title) {
    State& s = state();
    s.fullScreen = !s.options.window;
    if (s.options.window) {
        const RECT r = windowFrame();
        s.window.hwnd = CreateWindowExA(0, className, title, windowStyle | WS_VISIBLE, r.left,
                                        r.top, r.right - r.left, r.bottom - r.top, nullptr,
                                        nullptr, s.instance, nullptr);
    } else {
        s.window.hwnd = CreateWindowExA(0, className, title, fullScreenStyle | WS_VISIBLE, 0, 0,
                                        GetSystemMetrics(SM_CXSCREEN),
                                        GetSystemMetrics(SM_CYSCREEN), GetDesktopWindow(),
                                        nullptr, s.instance, nullptr);
    }
    s.comStarted = SUCCEEDED(CoInitialize(nullptr));
    return &s.window;
}

void setFocus(Window* window) {
    if (window && window->hwnd) SetFocus(window->hwnd);
}

// What a controller made comes first, one message a turn as the system's.
bool peekMessage(Message& out) {
    State& s = state();
    lookAtControllers();
    if (s.controllerMessages.take(out)) {
        s.controllerMessagePending = true;
        return true;
    }
    MSG message;
    if (!PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) return false;
    s.pending = message;
    s.havePending = true;
    out = translate(message.message, message.wParam);
    return true;
}

// The message goes through the machine's own dispatch, so a key gives its character message
// and the window procedure sees it as Windows delivers it.
void dispatchMessage(const Message& message) {
    State& s = state();
    if (s.controllerMessagePending) {
        s.controllerMessagePending = false;
        if (s.proc && !s.inBox) s.proc(&s.window, message);
        return;
    }
    if (!s.havePending) return;
    s.havePending = false;
    TranslateMessage(&s.pending);
    DispatchMessageA(&s.pending);
}

void waitForMessage() {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, waitForMessageMs, QS_ALLINPUT);
}

// "Down" is the key as the messages taken so far leave it, and "pressed" is a key-down message
// taken since the last query: both follow the same messages, so a press counts once, even when
// it came and went between two polls. (The machine's own pressed bit would count it a second
// time: it is set when the key goes down, long before its message is taken.)
int16_t getAsyncKeyState(Key key) {
    return input::query(key, (GetKeyState(int(key & 0xFF)) & 0x8000) != 0);
}

bool getCursorPos(Point& out) {
    POINT p;
    if (!GetCursorPos(&p)) return false;
    State& s = state();
    if (s.display == Display::Exclusive || !s.window.hwnd) {
        out = {p.x, p.y};
        return true;
    }
    ScreenToClient(s.window.hwnd, &p);
    out = toGamePoint(pictureInWindow(), p.x, p.y);
    return true;
}

void setCursorPos(int32_t x, int32_t y) {
    State& s = state();
    POINT p{x, y};
    if (s.display != Display::Exclusive && s.window.hwnd) {
        const Point client = toAreaPoint(pictureInWindow(), {x, y});
        p = {client.x, client.y};
        ClientToScreen(s.window.hwnd, &p);
    }
    SetCursorPos(p.x, p.y);
}

// ---------------------------------------------------------------- time, dialogs, process

// Whole milliseconds of the performance counter: the frame wait knows to the counter's tick
// when the next one begins.
uint32_t getTickCount() { return uint32_t(counterMs(counterNow())); }
uint32_t timeGetTime() { return control::clockRead(::timeGetTime()); }
void sleep(uint32_t ms) { Sleep(ms); }

// Asleep until the counter reaches the moment the tick count steps to `tick`: one wake, as
// precise as the system's timer (a high-resolution one where Windows has it, else the millisecond
// the game's timer period gives; under Wine its delay, which wakes a tenth of a millisecond after).
void sleepUntil(uint32_t tick) {
    const int64_t now = counterNow();
    const uint64_t nowMs = counterMs(now);
    const int32_t left = int32_t(tick - uint32_t(nowMs));
    if (left <= 0) return;
    const int64_t wait = counterAtMs(nowMs + uint64_t(left)) - now;
    // Relative due times are negative, in 100 ns, rounded up so the wake is never early.
    const int64_t frequency = counterFrequency();
    LARGE_INTEGER due;
    due.QuadPart = -((wait / frequency) * 10000000 + ((wait % frequency) * 10000000 + frequency - 1) / frequency);
    if (const Delay delay = wineDelay()) {
        delay(FALSE, &due);
        return;
    }
    HANDLE timer = frameTimer();
    if (timer && SetWaitableTimer(timer, &due, 0, nullptr, nullptr, FALSE))
        WaitForSingleObject(timer, INFINITE);
    else
        Sleep(DWORD(left));
}

void messageBox(const char* text, const char* caption) {
    std::fprintf(stderr, "%s: %s\n", caption, text);
    std::fflush(stderr);
    State& s = state();
    s.inBox = true;
    // The box has no owner: the desktop comes back, and the pointer with it, so it can be seen
    // and answered.
    releasePointer();
    leaveExclusive();
    if (s.window.hwnd) ShowWindow(s.window.hwnd, SW_HIDE);
    ShowCursor(TRUE);
    MessageBoxA(nullptr, text, caption, MB_OK);
    ShowCursor(FALSE);
    s.inBox = false;
}

// ---------------------------------------------------------------- display hooks

namespace backend {

bool createDevice() {
    State& s = state();
    s.gdi.redrawAll = true;
    if (!s.fullScreen) {
        s.display = Display::Gdi;
        return true;
    }
    if (!haveDirectDraw()) return false;
    s.display = Display::Exclusive;
    return true;
}

void deviceReleased() {
    State& s = state();
    releasePointer();
    leaveExclusive();
    release(s.directDraw);
    s.display = Display::None;
}

// Each step of the exclusive mode the machine refuses leaves full screen to GDI instead.
bool setCooperativeLevel(Window* window, uint32_t flags) {
    State& s = state();
    if (!window || !window->hwnd) return false;
    s.cooperativeFlags = flags;
    if (s.display == Display::Exclusive && !takeExclusiveLevel()) fallBackToGdi();
    return true;
}

bool setDisplayMode() {
    State& s = state();
    if (s.display == Display::Exclusive && !setExclusiveMode()) fallBackToGdi();
    return true;
}

bool createPrimarySurface() {
    State& s = state();
    if (s.display == Display::Exclusive && !createFlippingChain()) fallBackToGdi();
    return true;
}

void showFront(const Surface& front, FrontChange change) {
    State& s = state();
    const bool flipped = change != FrontChange::Drawn;
    if (s.display == Display::Exclusive && s.primary) {
        // A flip shows the back buffer; a picture drawn onto the front goes straight there. The
        // screen shows the same picture again already.
        if (change != FrontChange::Same &&
            windows::writePicture(flipped ? s.back : s.primary, front) && flipped)
            s.primary->Flip(nullptr, DDFLIP_WAIT);
    } else if (s.display == Display::Gdi && s.window.hwnd) {
        if (change != FrontChange::Same || s.gdi.redrawAll) showGdiFrame(front);
    }
    if (!flipped) return;
    // Whether this frame was one of play decides where the pointer may go in a window.
    clipPointer();
    input::flipShown();
}

void frontReleased(const Surface*) {}

// On a disk the file is the player's already.
void fileCompleted(const char*) {}

void requestQuit() {
    if (state().window.hwnd) PostMessageA(state().window.hwnd, WM_CLOSE, 0, 0);
}

// Ctrl+C in the console the game was started from ends it at once, as it does any program.
bool quitRequested() { return false; }

void shutDown(int) { windows::shutDown(); }

}  // namespace backend

}  // namespace sys
