// The command line of the game's executable: how the picture is to be shown. Shared by the back
// ends that show a real picture; game code never includes this.
#pragma once

namespace sys {

struct DisplayOptions {
    bool window = false;        // start in a window instead of full screen
    bool integerScale = false;  // enlarge by whole factors only, black around the picture
};

// Reads the command line into `out`. False when the program is to end at once with
// `exitStatus`: 0 after --help (the usage on standard output; 1 when it cannot be written), 2
// after an option it does not know (a one-line error and the usage on standard error).
bool parseDisplayOptions(int argc, char** argv, DisplayOptions& out, int& exitStatus);

}  // namespace sys
