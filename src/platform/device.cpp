/*
 * Hands out display devices and surfaces to the game, passing each set-up step to the back end and
 * adding the checks and injected failures that hold for all back ends. Devices share one reference
 * count, so the back end hears of the release only when the last of them is destroyed. Screen
 * capture and the palette need no device: they read the front surface and a fixed table.
 */
#include "platform/backend.h"
#include "platform/faults.h"
#include "platform/platform.h"

namespace sys {

namespace {
int deviceReferences = 0;
// No picture of the game is anywhere near this; anything larger is a damaged file.
constexpr int32_t largestSurfaceSide = 4096;
}  // namespace

std::unique_ptr<DisplayDevice> createDisplayDevice() {
    if (!backend::createDevice()) return nullptr;
    ++deviceReferences;
    return std::make_unique<DisplayDevice>();
}

DisplayDevice::~DisplayDevice() {
    // Each place that makes a device raises the count first, so this decrement always has its
    // partner.
    if (--deviceReferences == 0) backend::deviceReleased();
}

std::unique_ptr<DisplayDevice> DisplayDevice::queryInterface() {
    if (faults::queryInterface) return nullptr;
    ++deviceReferences;
    return std::make_unique<DisplayDevice>();
}

bool DisplayDevice::setCooperativeLevel(Window* window, uint32_t flags) {
    return backend::setCooperativeLevel(window, flags);
}

bool DisplayDevice::setDisplayMode(int32_t width, int32_t height, int32_t bitsPerPixel) {
    return backend::setDisplayMode(width, height, bitsPerPixel);
}

std::unique_ptr<Surface> DisplayDevice::createPrimarySurface(int32_t backBufferCount) {
    // The count is tested first, so a wrong one never reaches the back end.
    if (backBufferCount != 1 || !backend::createPrimarySurface()) return nullptr;
    return std::make_unique<Surface>(ScreenWidth, ScreenHeight, true);
}

std::unique_ptr<Surface> DisplayDevice::createSurface(int32_t width, int32_t height) {
    if (width <= 0 || height <= 0 || width > largestSurfaceSide || height > largestSurfaceSide)
        return nullptr;
    if (faults::surfacesBeforeFailure == 0) return nullptr;
    // With 2, two requests get past this point and the third fails; 0 stays 0, so later ones fail
    // too, and -1 is never counted down.
    if (faults::surfacesBeforeFailure > 0) --faults::surfacesBeforeFailure;
    if (!backend::createSurface(width, height)) return nullptr;
    return std::make_unique<Surface>(width, height, false);
}

// The same on every back end: what the front surface shows, and the standard colours.
bool grabScreen(std::vector<uint16_t>& out) {
    const Surface* front = Surface::front();
    if (!front) return false;
    out.assign(front->pixels(), front->pixels() + size_t(front->width()) * front->height());
    return true;
}

bool getSystemPalette(ColorRef out[16]) {
    if (faults::systemPalette) return false;
    for (int i = 0; i < 16; ++i) out[i] = backend::standardColors[i];
    return true;
}

}  // namespace sys
