// The display device and the drawing primitives every screen uses.
#include "game/game.h"
#include "platform/process.h"

namespace {

// Own the screen exclusively, full screen, and allow the reboot keys and mode X.
constexpr uint32_t cooperativeFlags = 0x53;
constexpr uint32_t fillWithoutBackBuffer = 0x80004003;  // an invalid-pointer result

// Shows the message first, then releases what exists and ends the process with -1. Because it does
// not return, initDisplay can use each pointer straight after its check.
[[noreturn]] void displayFailed(Game& game, const char* text) {
    sys::messageBox(text, "InitDirectDraw failed");
    game.releaseResources();
    sys::exitProcess(-1);
}

// Keyed and KeyedNoWait give the same flag here, so they draw alike; a value outside the enum
// falls through to an unkeyed copy.
uint32_t blitFlags(BlitMode mode) {
    switch (mode) {
        case Opaque: return sys::BlitNoKey;
        case Keyed:
        case KeyedNoWait: return sys::BlitSourceKey;
    }
    return sys::BlitNoKey;
}

}  // namespace

// Each step needs the one before it: the cooperative level and mode are set on the queried device,
// which creates the primary surface, which in turn hands out the back surface. A failing step ends
// the process, so the only value returned is 1.
int32_t Game::initDisplay() {
    std::unique_ptr<sys::DisplayDevice> first = sys::createDisplayDevice();
    if (!first) displayFailed(*this, "DirectDraw create failed");
    directDraw = first->queryInterface();
    if (!directDraw) displayFailed(*this, "Querry interface failed");
    if (!directDraw->setCooperativeLevel(window, cooperativeFlags))
        displayFailed(*this, "Set cooperative level failed");
    if (!directDraw->setDisplayMode(sys::ScreenWidth, sys::ScreenHeight, 16))
        displayFailed(*this, "Can't set suitable display mode");
    primarySurface = directDraw->createPrimarySurface(1);
    if (!primarySurface) displayFailed(*this, "Create Front Surface failed");
    backSurface = primarySurface->getAttachedSurface();
    if (!backSurface) displayFailed(*this, "Create Back Surface failed");
    return 1;
}

// Releases in the reverse order of initDisplay, each surface before the object it was obtained
// from.
void Game::releaseDisplay() {
    backSurface.reset();
    primarySurface.reset();
    directDraw.reset();
}

// The reference is to the shared srcRect, so the next call overwrites it. drawText passes its
// address straight into blit; keep a separate Rect for anything that must last longer.
sys::Rect& Game::setRect(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    srcRect = {left, top, right, bottom};
    return srcRect;
}

// A missing surface or texture skips the draw silently, and the result of bltFast is dropped, so
// callers get no sign of a failed blit.
void Game::blit(int32_t x, int32_t y, sys::Surface* texture, const sys::Rect* rect,
                BlitMode mode) {
    if (backSurface && texture) backSurface->bltFast(x, y, *texture, rect, blitFlags(mode));
}

void Game::blitFront(int32_t x, int32_t y, sys::Surface* texture, const sys::Rect* rect,
                     BlitMode mode) {
    if (primarySurface && texture) primarySurface->bltFast(x, y, *texture, rect, blitFlags(mode));
}

int32_t Game::fillBackBuffer(uint32_t color) {
    // Cast to a signed value this is -2147467261, so both failures are negative and only 0 means
    // the fill worked.
    if (!backSurface) return int32_t(fillWithoutBackBuffer);
    return backSurface->colorFill(color) ? 0 : -1;
}

void Game::present() {
    if (primarySurface) primarySurface->flip();
}
