// The thin layer between the game and the machine, every service at once: window.h, process.h,
// files.h, display.h and audio.h, each saying at its top who supplies it (contract.h lists
// every piece for the author of a back end). The back ends: sdl/ (Linux), windows/ (Windows),
// web/ (the browser), headless/ (tests and tools). None of the headers names a type of SDL or of
// Windows. The game's files include the services they use instead, so that a change to one
// service rebuilds only its users; this is for tests and tools that use the whole layer.
#pragma once

#include "platform/audio.h"
#include "platform/display.h"
#include "platform/files.h"
#include "platform/process.h"
#include "platform/read_ahead.h"
#include "platform/window.h"
