/*
 * Turns the device's set-up steps into plain success or failure, letting an injected fault refuse
 * a step before the back end is asked. DisplayDevice objects hold no state of their own: they
 * share one reference count, and the back end's device is released with the last of them. Screen
 * copies read the front surface's memory directly.
 */
#include "platform/contract.h"
#include "platform/faults.h"
#include "platform/file_limits.h"

namespace sys {

namespace {

int deviceReferences = 0;

// The 16 standard colours a display's system palette starts with.
constexpr ColorRef standardColors[16] = {
    rgb(0, 0, 0),       rgb(128, 0, 0),   rgb(0, 128, 0),   rgb(128, 128, 0),
    rgb(0, 0, 128),     rgb(128, 0, 128), rgb(0, 128, 128), rgb(192, 192, 192),
    rgb(128, 128, 128), rgb(255, 0, 0),   rgb(0, 255, 0),   rgb(255, 255, 0),
    rgb(0, 0, 255),     rgb(255, 0, 255), rgb(0, 255, 255), rgb(255, 255, 255)};

using faults::DisplayStep;
using faults::displayStepFails;

}  // namespace

std::unique_ptr<DisplayDevice> createDisplayDevice() {
    if (displayStepFails(DisplayStep::CreateDevice) || !backend::createDevice()) return nullptr;
    ++deviceReferences;
    return std::make_unique<DisplayDevice>();
}

DisplayDevice::~DisplayDevice() {
    // With a created device and its queried second reference alive the count is 2; destroying
    // either leaves 1, and only the other's destruction reaches the back end.
    if (--deviceReferences == 0) backend::deviceReleased();
}

std::unique_ptr<DisplayDevice> DisplayDevice::queryInterface() {
    if (displayStepFails(DisplayStep::QueryInterface)) return nullptr;
    ++deviceReferences;
    return std::make_unique<DisplayDevice>();
}

bool DisplayDevice::setCooperativeLevel(Window* window, uint32_t flags) {
    return !displayStepFails(DisplayStep::CooperativeLevel) &&
           backend::setCooperativeLevel(window, flags);
}

// Only the game's own mode is ever asked for.
bool DisplayDevice::setDisplayMode(int32_t width, int32_t height, int32_t bitsPerPixel) {
    return !displayStepFails(DisplayStep::DisplayMode) && width == ScreenWidth &&
           height == ScreenHeight && bitsPerPixel == 16 && backend::setDisplayMode();
}

std::unique_ptr<Surface> DisplayDevice::createPrimarySurface(int32_t backBufferCount) {
    if (backBufferCount != 1 || displayStepFails(DisplayStep::PrimarySurface) ||
        !backend::createPrimarySurface())
        return nullptr;
    return std::make_unique<Surface>(ScreenWidth, ScreenHeight, true);
}

// Off-screen surfaces are the shared memory alone: no back end is asked.
std::unique_ptr<Surface> DisplayDevice::createSurface(int32_t width, int32_t height) {
    if (width <= 0 || height <= 0 || width > largestPictureSide || height > largestPictureSide)
        return nullptr;
    if (faults::surfacesBeforeFailure == 0) return nullptr;
    // A count of 2 lets two surfaces through and refuses the third, staying at 0 from then on; a
    // negative count never refuses. Sizes out of range return earlier and use up none of it.
    if (faults::surfacesBeforeFailure > 0) --faults::surfacesBeforeFailure;
    return std::make_unique<Surface>(width, height, false);
}

bool grabScreen(ScreenCopy& out) {
    const Surface* front = Surface::front();
    if (!front) return false;
    out.width = front->width();
    out.height = front->height();
    // Rows lie one after another without gaps, so a single range copies the whole picture.
    out.pixels.assign(front->pixels(), front->pixels() + size_t(out.width) * out.height);
    return true;
}

bool getSystemPalette(ColorRef out[16]) {
    if (faults::systemPalette) return false;
    for (int i = 0; i < 16; ++i) out[i] = standardColors[i];
    return true;
}

}  // namespace sys
