// What the parts of the SDL back end tell each other. Game code never includes this.
#pragma once

#include "platform/options.h"

namespace sys::sdl {

// How the game is to be shown, from its command line; set before the window is made.
void setDisplayOptions(const DisplayOptions& options);

// The signals the game takes, before anything is written or SDL starts: those that ask it to
// end (Ctrl+C, a termination, the terminal closed, a quit from the keyboard) end it as the
// desktop's close does, its settings remembered; a standard error nobody reads ends nothing.
void takeSignals();

// Set in the environment of the child process that finds out, for the game, whether a graphics
// card draws OpenGL here; the child runs probeOpenGl and ends with its result.
inline constexpr const char* openGlProbeVariable = "GALLERY_OPENGL_PROBE";
// 0 when a graphics card draws OpenGL, 1 when the CPU does or there is none.
int probeOpenGl();

// Asks the X server, without loading any OpenGL driver, whether a window manager runs and
// whether a graphics card's OpenGL could draw at all. Both stay true when there is no X server.
void askXServer(bool& windowManager, bool& directRendering);

// Closes the audio device if a stream has it open; safe to call at any time.
void closeAudio();

// Everything the back end opened, before the process ends: the audio device, then SDL itself.
void shutDown();

}  // namespace sys::sdl
