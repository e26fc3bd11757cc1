// The contract of a back end: everything the platform layer needs, and who supplies each piece.
// To add a back end, write a folder beside sdl/, windows/, web/ and headless/ that defines the
// pieces under "Each back end"; link it with the system's folder of its machine and the shared
// code.
// headless/headless.cpp is the worked example: the whole contract in one file, with nothing of a
// real machine in it. Game code never includes this.
//
// Each back end (sdl/, windows/, web/, headless/) defines, as free functions of namespace sys:
//   window.h   showCursor             show or hide the system pointer over the window
//              registerWindowClass    remember the game's window procedure
//              unregisterWindowClass  forget it
//              createWindow           the one window, full screen or as the options say
//              setFocus               give the window the keyboard
//              peekMessage            at most one message off the queue, without waiting
//              dispatchMessage        hand that message to the window procedure
//              waitForMessage         block until a message comes or about 30 ms pass
//              getAsyncKeyState       down now, or pressed since the last query of that key
//              getCursorPos           the pointer in 800 x 600 game pixels (layout.h maps it)
//              setCursorPos           move the pointer to a game pixel
//              setTextEntry           whether the name entry shows (a touch keyboard's cue)
//   process.h  getTickCount           a millisecond tick count
//              timeGetTime            the system's millisecond clock, through control::clockRead
//              sleep                  give up the CPU for a number of milliseconds
//              sleepUntil             give up the CPU until the tick count reaches a deadline
//              messageBox             a modal box with one OK button, printed on standard error
//   and the hooks of namespace sys::backend below, among them the stream of the mixed sound.
// It keeps in its own state only what its system needs; anything two back ends would write
// alike belongs in the shared code instead.
// The game's loop blocks. On a host that never blocks (the browser), sleep, sleepUntil,
// waitForMessage and messageBox are where the host gets its turn and the game's input arrives,
// and a save's flush waits there for the host's storage.
//
// The system's folder (linux/ for SDL and headless on Linux, win32/ for Windows and headless
// there) defines the files of files.h: mapPath, readFile, replaceFile, createFile (an
// OutputFile), launchProgram; and decodeCheckedBitmap of image.h, the reader of a checked
// picture: the system's own where it has one (GDI on Windows), else the portable reader
// decodePortableBitmap (bmp.cpp), which reads every picture exactly as SDL's reader does.
// For the platform's own mains (sdl/main.cpp, windows/main.cpp) it also defines showUsage of
// options.h (where the player sees the command line's help), playWhereTheArtIs of art_folder.h
// (the program's folder where the working folder has no art), and readSettingsFile and
// replaceSettingsFile of settings.h (the file in the player's settings folder); its
// native_files.h reads and replaces files on the machine's own paths for these.
// It calls backend::fileCompleted below for every file made with createFile and kept. The
// browser (web/) has no system folder of its own: emscripten gives it a POSIX file system in
// memory, so it takes linux/'s files, paths and pictures, and only its launcher is its own (its
// page is its command line and its settings). A save there is kept by the flushes replaceFile
// makes anyway: emscripten writes a flushed folder of the browser's storage through to it.
//
// Shared code (src/platform/*.cpp) defines the rest, the same on every back end:
//   display.h  Surface, DisplayDevice and createDisplayDevice (surface.cpp, device.cpp: they call
//              the hooks below), grabScreen and getSystemPalette (device.cpp), loadImage
//              (image.cpp); dib.h, the screen's conversion to a device-independent picture
//   process.h  srand, rand and exitProcess (process.cpp)
//   read_ahead.h  a set-up's pictures and sounds read and decoded on threads of their own, which
//              loadImage and decodeSound take (read_ahead.cpp; none where there are no threads)
//   faults.h   the failures a test injects, honoured here so every back end fails alike
//   control.h  the hooks of tests and benchmarks (control.cpp)
//   layout.h, scale.h, bands.h   where the picture lies on a screen, its sharp enlargement, and
//              what changed since the frame shown: for back ends that draw a real picture
//   keys.h     the characters keys make; wave.h the sound reader; options.h the command line;
//   audio.h    createLoader and createPerformance (audio.cpp): the sounds read with decodeSound
//              and kept as read, played through the one mixer and the back end's stream below
//   mix.h      the mixer: every sound of the game summed, panned, resampled to the stream's rate,
//              at the game's loudness and under its ceiling, the same samples on every back end
//   messages.h, sound_path.h, icon.h   the queue of messages a back end translates its events
//              into, where a positioned sound plays and its pan, and the game's icon
//   settings.h what is remembered between runs (settings.cpp): the mains read it into the
//              options, and a back end that shows a real window gives rememberSettings its
//              mode and size when it shuts down
//
// Two mechanisms, each where it reads best: free functions chosen at link time for services the
// game calls directly (window, time, files); shared classes for the display and the sound, whose
// surfaces and mix are the same on every back end, so the same drawing gives the same pixels
// and the same calls the same samples, with a back end only told through the hooks below (and
// for the sound, pulling the mix through its stream).
#pragma once

#include <cstdint>
#include <memory>

#include "platform/platform.h"

namespace sys::mix {
class Mixer;
}

namespace sys::backend {

// The steps of the display set-up; each may refuse. The device is made, then given the window,
// put in the game's 800 x 600 x 16 mode, and asked for the primary surface.
bool createDevice();
bool setCooperativeLevel(Window* window, uint32_t flags);
bool setDisplayMode();
bool createPrimarySurface();
// The last reference to the device is gone.
void deviceReleased();

// What became of the front surface.
enum class FrontChange {
    Drawn,    // a blit or a fill onto it: show it now
    Flipped,  // a flip brought a new picture: show it now
    Same,     // a flip of a frame drawn exactly as the one shown: the screen shows it already
};
void showFront(const Surface& front, FrontChange change);
// A primary surface is about to go; the one alive, if any, is always Surface::front().
void frontReleased(const Surface* front);

// A file made with createFile is complete: its OutputFile was released without being discarded
// (the path as it was opened). Where files do not outlast the back end, it hands the file to the
// player here (the browser offers a capture as a download); on a disk there is nothing to do.
void fileCompleted(const char* path);

// The device's stream of the game's sound. The game's performance opens it at every set-up
// (start-up and each focus return) and lets it go at every release (each focus loss and the
// end). Opening: the device, at mix::preferredRate where it plays that rate, else at its own;
// then mixer.start(its rate) before the first render. From then on it plays what mixer.render
// gives, interleaved stereo floats, pulled on its own thread or in the system's callback, a few
// tens of milliseconds ahead at most. Its destructor stops the device and returns only once
// render is no longer called. Null without a device: the game runs silent.
class AudioStream {
public:
    virtual ~AudioStream() = default;
};
std::unique_ptr<AudioStream> openAudioStream(mix::Mixer& mixer);

// Each call the game makes on its audio objects, as it makes it, for the back end to note: the
// headless back end keeps them for tests; the others have nothing to do.
struct SoundCall {
    enum Kind { Load, Play, Stop, CloseDown, Position } kind;
    const char* path;  // the sound's file, for Load and Play
    PlayKind play;
    float x, y, z;     // for Position, and for Play where the sound's path had been placed
    bool repeats;      // for Play: the sound was asked to repeat for ever
};
void soundCalled(const SoundCall& call);

// Ask the game to quit as if its window were closed: a Quit message in a later turn.
void requestQuit();
// Give back everything the back end holds on the machine; the process ends with `status` right
// after.
void shutDown(int status);

}  // namespace sys::backend

namespace sys::control {

// A back end calls this after every flip it has shown, a flip of the same picture included.
void framePresented();
// Whether a frame drawn exactly as the one on the screen is skipped (control.h).
bool skippingUnchangedFrames();
// A back end's timeGetTime returns its clock through this.
uint32_t clockRead(uint32_t ms);

}  // namespace sys::control
