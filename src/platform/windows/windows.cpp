// The Windows back end: the game's own window class and message pump, the keyboard and mouse
// polled as Windows polls them, and the front surface shown through DirectDraw 7 in the exclusive
// 800 x 600 x 16 mode, or through GDI in a window when that mode is refused or --window asks.
#include "platform/windows/windows_backend.h"

#include <ddraw.h>
#include <mmsystem.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/backend.h"
#include "platform/options.h"
#include "platform/win32/win32.h"

struct sys::Window {
    HWND hwnd = nullptr;
};

namespace {

constexpr int iconResource = 101;
constexpr DWORD waitForMessageMs = 30;

enum class Display { None, Exclusive, Gdi };

struct State {
    HINSTANCE instance = nullptr;
    sys::DisplayOptions options;
    sys::Window window;
    sys::WindowProc proc = nullptr;
    MSG pending{};
    bool havePending = false;
    bool inBox = false;
    bool comStarted = false;
    bool pressed[256] = {};

    Display display = Display::None;
    IDirectDraw7* directDraw = nullptr;
    IDirectDrawSurface7* primary = nullptr;
    IDirectDrawSurface7* back = nullptr;
    bool rgb555 = false;
    const sys::Surface* front = nullptr;

    std::function<void()> presentHook;
    int framesShown = 0;
    int quitAfter = 0;
};

State& state() {
    static State s;
    return s;
}

template <typename T>
void release(T*& object) {
    if (object) object->Release();
    object = nullptr;
}

// ---------------------------------------------------------------- the picture in a window

// A window pixel to a game pixel and back, by pixel centres so the round trip is exact.
int32_t toGame(int windowPos, int origin, int extent, int32_t gameExtent) {
    const int64_t v = (int64_t(2 * (windowPos - origin) + 1) * gameExtent) / (2 * int64_t(extent));
    return int32_t(v < 0 ? 0 : v >= gameExtent ? gameExtent - 1 : v);
}
int toWindow(int32_t gamePos, int origin, int extent, int32_t gameExtent) {
    return origin + int((int64_t(2 * gamePos + 1) * extent) / (2 * int64_t(gameExtent)));
}

sys::Rect pictureInWindow() {
    RECT client{0, 0, sys::ScreenWidth, sys::ScreenHeight};
    if (state().window.hwnd) GetClientRect(state().window.hwnd, &client);
    return sys::layoutPicture(client.right, client.bottom, state().options.integerScale).target;
}

void paintGdi(HDC dc) {
    const sys::Surface* front = state().front;
    if (!front) return;
    RECT client{};
    GetClientRect(state().window.hwnd, &client);
    const sys::Rect r = pictureInWindow();
    // Black around the picture, never over it, so nothing flickers.
    const RECT bars[] = {{0, 0, client.right, r.top},
                         {0, r.bottom, client.right, client.bottom},
                         {0, r.top, r.left, r.bottom},
                         {r.right, r.top, client.right, r.bottom}};
    for (const RECT& bar : bars)
        if (bar.right > bar.left && bar.bottom > bar.top)
            FillRect(dc, &bar, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    const sys::win32::Rgb565Info info = sys::win32::rgb565Info(front->width(), front->height());
    SetStretchBltMode(dc, COLORONCOLOR);
    StretchDIBits(dc, r.left, r.top, r.right - r.left, r.bottom - r.top, 0, 0, front->width(),
                  front->height(), front->pixels(), info.get(),
                  DIB_RGB_COLORS, SRCCOPY);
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
}

// Writes the picture into a surface of the flipping chain, row by row at the surface's pitch and
// in its pixel format.
bool writeInto(IDirectDrawSurface7* surface, const sys::Surface& picture) {
    DDSURFACEDESC2 desc{};
    desc.dwSize = sizeof desc;
    HRESULT result = surface->Lock(nullptr, &desc, DDLOCK_WAIT | DDLOCK_WRITEONLY, nullptr);
    if (result == DDERR_SURFACELOST && SUCCEEDED(state().primary->Restore()))
        result = surface->Lock(nullptr, &desc, DDLOCK_WAIT | DDLOCK_WRITEONLY, nullptr);
    if (FAILED(result)) return false;
    const int32_t width = std::min<int32_t>(picture.width(), int32_t(desc.dwWidth));
    const int32_t height = std::min<int32_t>(picture.height(), int32_t(desc.dwHeight));
    for (int32_t y = 0; y < height; ++y) {
        const uint16_t* from = picture.pixels() + size_t(y) * picture.width();
        auto* to = reinterpret_cast<uint16_t*>(static_cast<uint8_t*>(desc.lpSurface) +
                                               size_t(y) * size_t(desc.lPitch));
        if (!state().rgb555) {
            std::memcpy(to, from, size_t(width) * sizeof(uint16_t));
            continue;
        }
        for (int32_t x = 0; x < width; ++x)
            to[x] = uint16_t(((from[x] >> 1) & 0x7FE0) | (from[x] & 0x001F));
    }
    surface->Unlock(nullptr);
    return true;
}

// ---------------------------------------------------------------- messages

sys::Message translate(UINT message, WPARAM wParam) {
    switch (message) {
        case WM_SETFOCUS: return {sys::MessageKind::SetFocus, 0};
        case WM_KILLFOCUS: return {sys::MessageKind::KillFocus, 0};
        case WM_KEYDOWN: return {sys::MessageKind::KeyDown, uint32_t(wParam & 0xFF)};
        case WM_CHAR: return {sys::MessageKind::Char, uint32_t(wParam & 0xFF)};
        case WM_LBUTTONDOWN: return {sys::MessageKind::LeftButtonDown, 0};
        case WM_CLOSE:
        case WM_DESTROY: return {sys::MessageKind::Quit, 0};
        default: return {sys::MessageKind::Other, 0};
    }
}

LRESULT CALLBACK windowProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    State& s = state();
    if (message == WM_KEYDOWN) s.pressed[wParam & 0xFF] = true;
    if (message == WM_LBUTTONDOWN) s.pressed[VK_LBUTTON] = true;
    if (message == WM_PAINT && s.display == Display::Gdi) {
        PAINTSTRUCT paint;
        if (HDC dc = BeginPaint(hwnd, &paint)) {
            paintGdi(dc);
            EndPaint(hwnd, &paint);
        }
    }
    // While a box is up the game is on its way out: nothing more reaches it.
    if (s.proc && !s.inBox && hwnd == s.window.hwnd) s.proc(&s.window, translate(message, wParam));
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

}  // namespace

// ---------------------------------------------------------------- the back end's own calls

namespace sys::windows {

void start(HINSTANCE instance, const DisplayOptions& options) {
    state().instance = instance;
    state().options = options;
}

HWND window() { return state().window.hwnd; }

void shutDown() {
    State& s = state();
    leaveExclusive();
    release(s.directDraw);
    s.display = Display::None;
}

void onPresent(std::function<void()> hook) { state().presentHook = std::move(hook); }
void quitAfterFrames(int frames) { state().quitAfter = frames; }

}  // namespace sys::windows

namespace sys {

// ---------------------------------------------------------------- window and messages

void showCursor(bool show) { ShowCursor(show ? TRUE : FALSE); }

void registerWindowClass(const char* className, WindowProc proc) {
    State& s = state();
    s.proc = proc;
    if (!s.instance) s.instance = GetModuleHandleA(nullptr);
    WNDCLASSEXA windowClass{};
    windowClass.cbSize = sizeof windowClass;
    // In a window of its own the game can be closed from its frame.
    windowClass.style = s.options.window ? CS_CLASSDC : CS_CLASSDC | CS_NOCLOSE;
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
    if (s.options.window) {
        RECT frame{0, 0, ScreenWidth, ScreenHeight};
        AdjustWindowRect(&frame, WS_OVERLAPPEDWINDOW, FALSE);
        s.window.hwnd = CreateWindowExA(0, className, title, WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                        CW_USEDEFAULT, CW_USEDEFAULT, frame.right - frame.left,
                                        frame.bottom - frame.top, nullptr, nullptr, s.instance,
                                        nullptr);
    } else {
        s.window.hwnd = CreateWindowExA(0, className, title, WS_POPUP | WS_VISIBLE, 0, 0,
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

bool peekMessage(Message& out) {
    State& s = state();
    MSG message;
    if (!PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) return false;
    s.pending = message;
    s.havePending = true;
    out = translate(message.message, message.wParam);
    return true;
}

// The message goes through the machine's own dispatch, so a key gives its character message
// and the window procedure sees it as Windows delivers it.
void dispatchMessage(const Message&) {
    State& s = state();
    if (!s.havePending) return;
    s.havePending = false;
    TranslateMessage(&s.pending);
    DispatchMessageA(&s.pending);
}

void waitForMessage() { MsgWaitForMultipleObjects(0, nullptr, FALSE, waitForMessageMs, QS_ALLINPUT); }

int16_t getAsyncKeyState(Key key) {
    State& s = state();
    const uint32_t k = key & 0xFF;
    // A press the window saw counts even if it came and went between two polls.
    const int16_t result = int16_t(GetAsyncKeyState(int(k)) | (s.pressed[k] ? 1 : 0));
    s.pressed[k] = false;
    return result;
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
    const Rect r = pictureInWindow();
    out.x = toGame(p.x, r.left, r.right - r.left, ScreenWidth);
    out.y = toGame(p.y, r.top, r.bottom - r.top, ScreenHeight);
    return true;
}

void setCursorPos(int32_t x, int32_t y) {
    State& s = state();
    POINT p{x, y};
    if (s.display != Display::Exclusive && s.window.hwnd) {
        const Rect r = pictureInWindow();
        p.x = toWindow(x, r.left, r.right - r.left, ScreenWidth);
        p.y = toWindow(y, r.top, r.bottom - r.top, ScreenHeight);
        ClientToScreen(s.window.hwnd, &p);
    }
    SetCursorPos(p.x, p.y);
}

// ---------------------------------------------------------------- time, dialogs, process

uint32_t getTickCount() { return ::timeGetTime(); }
uint32_t timeGetTime() { return ::timeGetTime(); }
void sleep(uint32_t ms) { Sleep(ms); }
void spinPause() { Sleep(0); }

void messageBox(const char* text, const char* caption) {
    std::fprintf(stderr, "%s: %s\n", caption, text);
    std::fflush(stderr);
    State& s = state();
    s.inBox = true;
    // The box has no owner: the desktop comes back, and the pointer with it, so it can be seen
    // and answered.
    leaveExclusive();
    if (s.window.hwnd) ShowWindow(s.window.hwnd, SW_HIDE);
    ShowCursor(TRUE);
    MessageBoxA(nullptr, text, caption, MB_OK);
    ShowCursor(FALSE);
    s.inBox = false;
}

void exitProcess(int status) {
    std::fflush(stdout);
    std::fflush(stderr);
    windows::shutDown();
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
    if (s.options.window) {
        s.display = Display::Gdi;
        return true;
    }
    if (FAILED(DirectDrawCreateEx(nullptr, reinterpret_cast<void**>(&s.directDraw),
                                  IID_IDirectDraw7, nullptr)))
        return false;
    s.display = Display::Exclusive;
    return true;
}

void deviceReleased() {
    State& s = state();
    leaveExclusive();
    release(s.directDraw);
    s.display = Display::None;
}

bool setCooperativeLevel(Window* window, uint32_t flags) {
    State& s = state();
    if (!window || !window->hwnd) return false;
    if (s.display != Display::Exclusive) return true;
    if (FAILED(s.directDraw->SetCooperativeLevel(window->hwnd, flags)) &&
        FAILED(s.directDraw->SetCooperativeLevel(window->hwnd, flags & ~DWORD(DDSCL_ALLOWMODEX))))
        fallBackToGdi();
    return true;
}

bool setDisplayMode(int32_t width, int32_t height, int32_t bitsPerPixel) {
    State& s = state();
    if (width != ScreenWidth || height != ScreenHeight || bitsPerPixel != 16) return false;
    if (s.display == Display::Exclusive &&
        FAILED(s.directDraw->SetDisplayMode(DWORD(width), DWORD(height), DWORD(bitsPerPixel), 0, 0)))
        fallBackToGdi();
    return true;
}

bool createPrimarySurface() {
    State& s = state();
    if (s.display != Display::Exclusive) return true;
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
        fallBackToGdi();
        return true;
    }
    s.rgb555 = format.dwGBitMask == 0x03E0;
    return true;
}

bool attachBackBuffer() { return true; }
bool createSurface(int32_t, int32_t) { return true; }

void showFront(const Surface& front, bool flipped) {
    State& s = state();
    if (s.display == Display::Exclusive && s.primary) {
        // A flip shows the back buffer; a picture drawn onto the front goes straight there.
        if (writeInto(flipped ? s.back : s.primary, front) && flipped)
            s.primary->Flip(nullptr, DDFLIP_WAIT);
    } else if (s.display == Display::Gdi && s.window.hwnd) {
        if (HDC dc = GetDC(s.window.hwnd)) {
            paintGdi(dc);
            ReleaseDC(s.window.hwnd, dc);
        }
    }
    if (!flipped) return;
    ++s.framesShown;
    if (s.presentHook) s.presentHook();
    if (s.quitAfter > 0 && s.framesShown == s.quitAfter && s.window.hwnd)
        PostMessageA(s.window.hwnd, WM_CLOSE, 0, 0);
}

void frontCreated(const Surface* front) { state().front = front; }
void frontReleased(const Surface* front) {
    if (state().front == front) state().front = nullptr;
}

}  // namespace backend

}  // namespace sys
