// Failures a test can inject into the platform layer. They are honoured by the shared code that
// every back end goes through (the display device, the surfaces, the palette, the files), so a
// fault set here fails the same way on every back end. Game code never includes this.
#pragma once

#include <cstddef>
#include <functional>

namespace sys::faults {

// The steps of the display set-up, in the order the game takes them.
enum class DisplayStep { CreateDevice, QueryInterface, CooperativeLevel, DisplayMode, PrimarySurface, BackBuffer };
void failDisplayStep(DisplayStep step);
bool displayStepFails(DisplayStep step);

extern bool deviceContext;         // Surface::getDC fails
extern bool lockSurface;           // Surface::lock fails
extern long diskFullAfter;         // the disk takes no more of a file written after this many of its bytes (-1: never)
extern int surfacesBeforeFailure;  // createSurface fails after this many more (-1: never)
extern bool systemPalette;         // getSystemPalette fails
extern bool newFilesRefused;       // no new file can be made beside a file, as in a folder the
                                   // player may not write in; the files there may be written

// Runs inside every read of a file between taking its size and reading it, so a test can change
// the file meanwhile (empty: nothing runs).
extern std::function<void()> whileReading;

// How many of `size` more bytes of a file the disk takes, `written` of them being there already.
size_t bytesTaken(size_t written, size_t size);

// No fault at all.
void clear();

}  // namespace sys::faults
