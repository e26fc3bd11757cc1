// What each back end supplies to the shared parts of the platform layer (surfaces, device,
// files). Game code never includes this.
#pragma once

#include "platform/platform.h"

namespace sys::backend {

// The 16 standard colours a display's system palette starts with.
inline constexpr ColorRef standardColors[16] = {
    rgb(0, 0, 0),       rgb(128, 0, 0),   rgb(0, 128, 0),   rgb(128, 128, 0),
    rgb(0, 0, 128),     rgb(128, 0, 128), rgb(0, 128, 128), rgb(192, 192, 192),
    rgb(128, 128, 128), rgb(255, 0, 0),   rgb(0, 255, 0),   rgb(255, 255, 0),
    rgb(0, 0, 255),     rgb(255, 0, 255), rgb(0, 255, 255), rgb(255, 255, 255)};

// The steps of the display set-up; each may refuse.
bool createDevice();
bool setCooperativeLevel(Window* window, uint32_t flags);
bool setDisplayMode(int32_t width, int32_t height, int32_t bitsPerPixel);
bool createPrimarySurface();
bool attachBackBuffer();
bool createSurface(int32_t width, int32_t height);
// The last reference to the device is gone.
void deviceReleased();

// The front surface changed (a flip or a blit onto it): show it now.
void showFront(const Surface& front, bool flipped);
// A primary surface is about to go; the one alive, if any, is always Surface::front().
void frontReleased(const Surface* front);

}  // namespace sys::backend
