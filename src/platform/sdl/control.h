// The measuring side of the SDL back end, for the frame benchmark: a hook on every presented
// frame and a frame limit after which the game is asked to quit as if the window were closed.
#pragma once

#include <functional>

namespace sdlcontrol {

// Called after every flip has been shown on the screen.
void onPresent(std::function<void()> hook);

// After this many presented frames the back end posts a quit request (0: never).
void quitAfterFrames(int frames);

}  // namespace sdlcontrol
