// What the parts of the SDL back end tell each other. Game code never includes this.
#pragma once

namespace sys::sdl {

// Halts every sound and closes the mixer if it is open; safe to call at any time.
void closeMixer();

// Everything the back end opened, before the process ends: the mixer, then SDL itself.
void shutDown();

}  // namespace sys::sdl
