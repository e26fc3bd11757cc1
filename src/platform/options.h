// The command line of the game's executable: how the picture is to be shown. Shared by the back
// ends that show a real picture; game code never includes this.
#pragma once

#include <cstdint>
#include <string>

namespace sys {

struct DisplayOptions {
    bool window = false;        // start in a window instead of full screen
    bool integerScale = false;  // enlarge by whole factors only, black around the picture
    bool modeGiven = false;     // --window or --full-screen: it wins over the remembered mode
    // The window's picture area to start with, as last left (settings.h); 0: fitted to the
    // desktop.
    int32_t windowWidth = 0, windowHeight = 0;
};

// Reads the command line into `out`. False when the program is to end at once with
// `exitStatus`: 0 after --help (the usage shown as help; 1 when it cannot be written), 2 after
// an option it does not know (a one-line error and the usage shown as an error), both through
// showUsage.
bool parseDisplayOptions(int argc, char** argv, DisplayOptions& out, int& exitStatus);

// The command line's help or its error, as a console shows it (the descriptions in a column
// beside the options) and as a message box does, whose font lines up no columns of spaces and
// whose narrow text breaks long lines: there each option stands on a line of its own with its
// description below it, the lines broken between phrases only.
struct UsageText {
    std::string console, box;
};

// Shows the command line's help or its error where the player sees them. Supplied by the
// system's folder: on standard output (help) or standard error (an error) where the program has
// them; on Windows otherwise in the console it was started from, or else in a message box.
// False when the text could not be written, with errno saying why.
bool showUsage(const UsageText& text, bool error);

}  // namespace sys
