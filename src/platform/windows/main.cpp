// The program's entry on Windows: the display options from the command line and what was
// remembered of the last run, the folder with the art, millisecond timers for the waits,
// the game, then the machine given back. The C runtime's start-up calls main for a desktop
// program too; the name WinMain belongs to the game's own entry.
#include <windows.h>
#include <mmsystem.h>

#include "platform/art_folder.h"
#include "platform/options.h"
#include "platform/process.h"
#include "platform/settings.h"
#include "platform/windows/windows_backend.h"

int main(int argc, char** argv) {
    sys::DisplayOptions options;
    int status = 0;
    if (!sys::parseDisplayOptions(argc, argv, options, status)) return status;
    sys::applyRememberedSettings(options);
    sys::playWhereTheArtIs(sys::artFiles());
    sys::windows::start(GetModuleHandleA(nullptr), options);
    // Sleeps to the millisecond, and the frame wait's timer where it has no finer one.
    timeBeginPeriod(1);
    status = sys::gameMain();
    timeEndPeriod(1);
    sys::windows::shutDown();
    return status;
}
