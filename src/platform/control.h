// The hooks of tests and benchmarks, the same on every back end: what they use to watch the real
// game's frames and end it. Game code never includes this.
#pragma once

#include <cstdint>
#include <functional>

namespace sys::control {

// Called after every flip has been shown.
void onPresent(std::function<void()> hook);

// After this many flips have been shown the game is asked to quit, as if its window were closed
// (0: never).
void quitAfterFrames(int frames);

// On (as at start): a frame drawn exactly as the one on the screen is neither drawn nor flipped,
// only counted. Off: every frame is drawn and flipped as it comes, for the pictures to be
// compared with.
void skipUnchangedFrames(bool skip);

// Called with every value timeGetTime gives the game, which reads it only to seed its random
// draws at each set-up.
void onTimeGetTime(std::function<void(uint32_t)> hook);

}  // namespace sys::control
