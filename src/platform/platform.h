// The thin layer between the game and the machine. Game code calls only what these headers
// declare, one per service; each says at its top who supplies it, and contract.h lists every
// piece for the author of a back end. The back ends: sdl/ (Linux), windows/ (Windows), web/
// (the browser), headless/ (tests and tools). None of the headers names a type of SDL or of
// Windows.
#pragma once

#include "platform/audio.h"
#include "platform/display.h"
#include "platform/files.h"
#include "platform/process.h"
#include "platform/read_ahead.h"
#include "platform/window.h"
