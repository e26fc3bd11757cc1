// What the parts of the Windows back end tell each other. Game code never includes this.
#pragma once

#include <windows.h>
#include <ddraw.h>
#include <xinput.h>

#include "platform/display.h"
#include "platform/options.h"

namespace sys::windows {

// A COM object given back, its pointer left null; nothing for a null one.
template <typename T>
void release(T*& object) {
    if (object) object->Release();
    object = nullptr;
}

// Before the game starts: the program's module and how the picture is to be shown.
void start(HINSTANCE instance, const DisplayOptions& options);

// The game's window, or null before it exists (sound needs one for its cooperative level).
HWND window();

// Writes the picture into a DirectDraw surface, row by row at its pitch and in its 16-bit pixel
// format: the picture's own 5-6-5, or the 5-5-5 some cards give the exclusive mode, into which
// every channel is carried by its top five bits. False when the surface cannot be locked.
bool writePicture(IDirectDrawSurface7* surface, const Surface& picture);

// What reads a game controller, as XInput's XInputGetState does: ERROR_SUCCESS and its state, or
// another value for a slot with none plugged in.
using ControllerReader = DWORD(WINAPI*)(DWORD slot, XINPUT_STATE* state);
// Before the game starts: the controllers are read with `reader` in place of XInput's own (a
// test's stand-in). Without it, XInput's is found in the system's libraries at the first look.
void readControllersWith(ControllerReader reader);

// Everything the back end holds on the machine, before the process ends: the display mode is
// given back first.
void shutDown();

}  // namespace sys::windows
