// What the platform remembers from one run to the next: whether the game was left in a window,
// and the window's size. Kept in a small text file in the player's settings folder, with nothing
// of the game's own state; a bad, missing or unreadable file gives the defaults, and the file is
// written again when what it would hold changes. Game code never includes this.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/options.h"

namespace sys {

struct DisplaySettings {
    bool window = false;            // left in a window, not full screen
    int32_t width = 0, height = 0;  // the window's picture area in pixels; 0: none remembered
};

// The smallest and largest window size remembered; a size outside is no size at all.
constexpr int32_t smallestRememberedSide = 100;
constexpr int32_t largestRememberedSide = 32767;

// The file's text, and the settings read from a text: the defaults for whatever is missing,
// unknown or bad in it.
std::string formatSettings(const DisplaySettings& settings);
DisplaySettings parseSettings(const std::string& text);

// For the platform's own mains: the remembered settings read and put into the options where
// the command line gave no mode of its own. From then on the program remembers.
void applyRememberedSettings(DisplayOptions& options);
// A back end's settings as the game leaves them, when it shuts down. The file is written only by
// a program that read it first (a test's or a benchmark's game leaves the player's alone), and
// only when its text changes.
void rememberSettings(const DisplaySettings& settings);

// The file in the player's settings folder, read, and replaced (its folder made first). Supplied
// by the system's folder; false where there is no such folder or the file cannot be read or
// written.
bool readSettingsFile(std::vector<uint8_t>& out);
bool replaceSettingsFile(const std::string& text);

}  // namespace sys
