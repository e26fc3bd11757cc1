// The measuring side of the SDL back end, for the frame benchmark and the tests of the real
// game: a hook on every presented frame, a frame limit after which the game is asked to quit
// as if the window were closed, and a hook on the seed clock.
#pragma once

#include <cstdint>
#include <functional>

namespace sdlcontrol {

// Called after every flip has been shown on the screen.
void onPresent(std::function<void()> hook);

// After this many presented frames the back end posts a quit request (0: never).
void quitAfterFrames(int frames);

// Called with every value timeGetTime gives the game, which reads it only to seed its random
// draws at each set-up.
void onTimeGetTime(std::function<void(uint32_t)> hook);

}  // namespace sdlcontrol
