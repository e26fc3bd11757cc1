// The contract of a back end: what it supplies, what each entry must do and when the game calls
// it, and the shared pieces it builds on. Game code never includes this.
//
// To add a back end, copy template/template.cpp (every entry in place, built by scripts/test as
// gallery-template so that it cannot fall behind this list) into a folder of its own beside
// sdl/, windows/, web/ and headless/, and fill each entry with the system's calls. web/ is the
// worked example of a back end that builds on the shared pieces: a message queue of its own
// (messages.h), the input module (input.h), the picture's layout, enlargement and changed bands
// (layout.h, scale.h, bands.h). headless/ is the back end of the tests and tools: a virtual
// clock and scripted input, nothing of a real machine. A back end keeps only what its system
// alone can do; what two back ends would write alike belongs in the shared code.
//
// Every entry is called on the game's thread, the one that runs gameMain, unless it says
// otherwise; none may call back into the game but dispatchMessage. The game's loop blocks: on a
// host that never blocks (the browser) sleep, sleepUntil, waitForMessage and messageBox are
// where the host gets its turn and the game's input arrives, and a save's flush waits there for
// the host's storage.
//
// ---- main(), the program's entry (sdl/main.cpp, windows/main.cpp, web/main.cpp)
//   1. The command line, parseDisplayOptions (options.h): a bad option or --help ends the
//      program here, before anything is opened (a host without one, the browser, skips 1 to 3).
//   2. applyRememberedSettings (settings.h) into the options, where the command line gave no mode.
//   3. playWhereTheArtIs (art_folder.h): the working folder the game reads and writes in.
//   4. The back end's own start: the options handed to it, the system's event and timer services
//      started (the window, the display and the sound come up only when the game asks for them).
//   5. status = sys::gameMain(): the whole game, its window made and its set-up done within.
//   6. The back end's shut down, as backend::shutDown does, then return status. The game may end
//      the process sooner through exitProcess, which calls backend::shutDown itself.
//
// ---- window.h: the window, its messages and the player's input
//   registerWindowClass(name, proc)  First of all: keep proc, the window procedure that
//       dispatchMessage calls. unregisterWindowClass, the last call of gameMain, forgets it.
//   createWindow(name, title)  Once, before the display's set-up: the one window, full screen
//       unless the options ask for a window. It may stay hidden until the first frame shows.
//       Never null: a system that cannot make one lets the display's set-up refuse instead.
//   showCursor(show)  Hide (or show) the system pointer over the window; the game draws its own.
//       Called once, before the window exists: it holds for the window made later.
//   setFocus(window)  Give the window the keyboard, at each return of the focus.
//   peekMessage(out)  Once a turn of the game's loop: take the system's waiting events, turning
//       each into messages (below), hand the system's game controllers to
//       input::controllersRead (an empty Controller while the window has not the focus), and
//       hand back the oldest message, or false at once when none waits. Never blocks.
//   dispatchMessage(message)  Right after peekMessage gave it: call the window procedure with it.
//   waitForMessage()  While the game is paused (it has no focus): block until a message waits or
//       about 30 ms pass.
//   getAsyncKeyState(key)  The game polls the left button (on the play screen, every frame),
//       Space (the intro) and F9 (each turn): answer input::query(key, down now), which keeps
//       the rule "down now, or pressed since the last query" and notes a poll of the left button.
//   getCursorPos(out)  The pointer in the game's 800 x 600 pixels wherever the picture is shown
//       (layout.h's toGamePoint); false when there is no window. The game reads it every frame.
//   setCursorPos(x, y)  Move the pointer to a game pixel (the play screen keeps it off the
//       gun's bar; the menu puts it on Start). The next getCursorPos answers (x, y) even before
//       the system reports the move.
//   setTextEntry(showing)  At the start of every frame: whether the name entry shows. Every back
//       end tells input::nameEntryShowing, where a controller types. A back end whose player may
//       have no keyboard at hand (a touch screen's page) offers one of its own while it does; a
//       desktop's keyboard types on every screen.
//   The messages, in the order their events came, one a turn:
//     SetFocus / KillFocus  The window got or lost the keyboard focus (a page: became, or
//       stopped being, the one the player looks at). The game pauses and releases every display
//       and audio object at KillFocus, and sets them all up again at SetFocus. Focus changes the
//       back end makes itself (its switch between window and full screen) never reach the game.
//     KeyDown code  A key the game knows (input::gameKey), in the game's codes; any other key an
//       Other message, or its own code where the system gives the game's codes for every key
//       (Windows). A chord of the system's (Alt without Control, keys.h) is one Other message.
//       input::keyDown posts these for a back end with a queue of its own.
//     Char code  After a key-down, the character the key makes of itself (keys.h's
//       controlCharacter), and for text typed, each character below 256 that isTextCharacter,
//       never in a chord of the system's (input::typed). The name entry takes them.
//     LeftButtonDown  The left button (or a touch) went down: the game shoots and presses
//       buttons with it (input::leftButtonDown, which also counts the press).
//     Quit  The window was closed, Alt+F4, an interrupt or termination signal, or requestQuit:
//       the game ends its loop and shuts down as at Exit.
//     Other  Anything else the system sends; it still takes a turn.
//   Alt+Enter is the back end's own: it switches between window and full screen, leaving the
//   game as it was, and neither it nor its character reaches the game.
//
// ---- process.h: time and dialogs
//   getTickCount()  A monotonic millisecond count; the frame wait and the banners count on it.
//   timeGetTime()  The system's millisecond clock, different at every launch, returned through
//       control::clockRead; the game seeds its draws with it at every set-up.
//   sleep(ms)  Give up the CPU for about ms milliseconds (the banners' pauses).
//   sleepUntil(tick)  The frame wait: give up the CPU until getTickCount reads tick or later (as
//       it wraps, up to 2^31 ms ahead; at once when it does already), woken once, as soon after
//       that moment as the system's precise timer allows and before the count steps again.
//       Never spin: the game calls it again if it returns early.
//   messageBox(text, caption)  Print "caption: text" on standard error, then show a modal box
//       with one OK button, seen over a full-screen window (let go of the pointer, leave an
//       exclusive mode), and return when it is answered. The game shows one only before it ends.
//
// ---- the sound: the shared code (audio.cpp, mix.cpp) reads, keeps and mixes every sound; a
// back end supplies only the stream that plays the mix, and hears of the game's audio calls
//   openAudioStream(mixer)  At every set-up (start-up and each return of the focus), on the
//       game's thread: open the system's sound device at mix::preferredRate where it plays that
//       rate, else at its own, call mixer.start(that rate), and from then on play what
//       mixer.render gives, interleaved stereo floats, a few tens of milliseconds ahead at most.
//       render runs on the stream's own thread or in the system's audio callback (SDL's audio
//       thread, the Windows stream's thread of its own, the page's audio node between the
//       game's turns): that is the one call a back end makes off the game's thread, and it
//       touches nothing but the mixer. The stream's destructor, at every release, stops the
//       device and returns only once render is no longer called. Null without a device: the
//       game runs silent, every sound still read.
//   soundCalled(call)  Each call the game makes on its audio objects, as it makes it, on the
//       game's thread: the headless back end keeps them for tests, the page notes each sound
//       played for its tests, the others have nothing to do.
//
// ---- the hooks of namespace sys::backend below, called by the shared code
//   The display's set-up steps, the device's end, showFront and frontReleased, fileCompleted,
//   requestQuit, quitRequested and shutDown: each says what it owes where it is declared.
//
// ---- The system's folder (linux/ for SDL and headless on Linux, win32/ for Windows and headless
// there) supplies the files of files.h: mapPath, readFile, replaceFile, updateSharedFile and
// readSharedFile (the file saved under a lock that other games share), createFile (an
// OutputFile), launchProgram; and decodeCheckedBitmap of image.h, the reader of a checked
// picture: the system's own where it has one (GDI on Windows), else the portable reader
// decodePortableBitmap (bmp.cpp), which reads every picture exactly as SDL's reader does.
// For the platform's own mains it also supplies showUsage of options.h (where the player sees
// the command line's help), playWhereTheArtIs of art_folder.h, and readSettingsFile and
// replaceSettingsFile of settings.h (the file in the player's settings folder); its
// native_files.h reads and replaces files on the machine's own paths for these. It calls
// backend::fileCompleted for every file made with createFile and kept. The browser (web/) has no
// system folder of its own: emscripten gives it a POSIX file system in memory, so it takes
// linux/'s files, paths and pictures, and only its launcher and its shared files are its own
// (its page is its command line and its settings). A save there is kept by the flushes
// replaceFile makes anyway: emscripten writes a flushed folder of the browser's storage through
// to it; its shared files are read from that storage and saved under a lock that the browser's
// tabs share (web/storage.cpp).
//
// ---- Shared code (src/platform/*.cpp), the same on every back end:
//   display.h  Surface, DisplayDevice and createDisplayDevice (surface.cpp, device.cpp: they call
//              the hooks below), grabScreen and getSystemPalette (device.cpp), loadImage
//              (image.cpp); dib.h, the screen's conversion to a device-independent picture
//   process.h  srand, rand and exitProcess (process.cpp)
//   read_ahead.h  a set-up's pictures and sounds read and decoded on threads of their own, which
//              loadImage and decodeSound take (read_ahead.cpp; none where there are no threads)
//   input.h    the key state and its polling rule, the keys the game knows, the messages of keys,
//              text and clicks, whether the game is in play, for the pointer's confinement, and
//              the game controllers: their buttons as clicks and keys, their stick as moves of
//              the pointer, and on the name entry their wheel of letters
//   messages.h the queue of messages for a back end whose system has none of its own
//   faults.h   the failures a test injects, honoured here so every back end fails alike
//   control.h  the hooks of tests and benchmarks (control.cpp)
//   layout.h, scale.h, bands.h   where the picture lies on a screen, its sharp enlargement, and
//              what changed since the frame shown: for back ends that draw a real picture
//   keys.h     the characters keys make; wave.h the sound reader; options.h the command line;
//   audio.h    createLoader and createPerformance (audio.cpp): the sounds read with decodeSound
//              and kept as read, played through the one mixer and the back end's stream below
//   mix.h      the mixer: every sound of the game summed, panned, resampled to the stream's rate,
//              at the game's loudness and under its ceiling, the same samples on every back end
//   sound_path.h, icon.h   where a positioned sound plays and its pan, and the game's icon
//   settings.h what is remembered between runs (settings.cpp): the mains read it into the
//              options, and a back end that shows a real window gives rememberSettings its
//              mode and size when it shuts down
//
// Two mechanisms, each where it reads best: free functions chosen at link time for services the
// game calls directly (window, time, files); shared classes for the display and the sound, whose
// surfaces and mix are the same on every back end, so the same drawing gives the same pixels
// and the same calls the same samples, with a back end only told through the hooks below (and
// for the sound, pulling the mix through its stream).
//
// ---- Joining the build: cmake/sources.cmake lists each back end's folder (its sources apart
// from its main.cpp); the build of its system (cmake/linux.cmake, cmake/windows.cmake or
// cmake/web/CMakeLists.txt) makes a library of it with the shared code and a program with the
// game, as cmake/linux.cmake does for sdl/ and template/.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/audio.h"
#include "platform/display.h"

namespace sys::mix {
class Mixer;
}

namespace sys::backend {

// The steps of the display's set-up, at start-up and at every return of the focus, in this
// order; each may refuse, and the game then shows its message and ends. The device is made,
// then given the window (flags as the game has always asked for an exclusive mode), put in the
// game's 800 x 600 x 16 mode (the back end may show it enlarged instead), and asked for the
// primary surface. A back end that shows a real picture gets ready to show it here.
bool createDevice();
bool setCooperativeLevel(Window* window, uint32_t flags);
bool setDisplayMode();
bool createPrimarySurface();
// The last reference to the device is gone (each loss of the focus, and the end): let go of
// what showing the picture holds; the window stays.
void deviceReleased();

// What became of the front surface.
enum class FrontChange {
    Drawn,    // a blit or a fill onto it (a banner over the last frame): show it now
    Flipped,  // a flip brought a new picture, once a frame: show it now
    Same,     // a flip of a frame drawn exactly as the one shown: the screen shows it already
};
// Shows the front surface: its pixels are 800 x 600 RGB565 (fromRgb565 widens them as every
// back end does), readable during the call; the surface lives until frontReleased. Called in
// the middle of the game's frame, so it draws and returns. For Same it draws only when its own
// picture has to be drawn again whole (its window changed since). After a flip, Flipped or
// Same, it ends with the flip's duties: it keeps the system pointer on the picture where
// input::keepsPointerOnPicture says (or tells its host whether the game is in play, from
// input::playing), then calls input::flipShown, which runs the tests' hooks and starts the next
// frame's inference of play.
void showFront(const Surface& front, FrontChange change);
// A primary surface is about to go; the one alive, if any, is always Surface::front(). Stop
// reading its pixels (a copy of what the screen showed may be kept).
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

// Ask the game to quit as if its window were closed: a Quit message in a later turn. It may be
// called from within showFront (a test's frame count ran out).
void requestQuit();
// Whether something outside the window has asked the game to end (a signal: Ctrl+C, the terminal
// closed), which a Quit message brings in a later turn. Set-up asks between the files it reads,
// and ends the game there rather than after all of them. Any thread may ask.
bool quitRequested();
// Give back everything the back end holds on the machine (the display mode first, the pointer,
// the sound device) and remember the window's settings (settings.h); the process ends with
// `status` right after. It may come at any moment, from exitProcess, before or after anything
// was made, and it is called once.
void shutDown(int status);

}  // namespace sys::backend

namespace sys::control {

// A back end's showFront reaches this through input::flipShown after every flip it has shown, a
// flip of the same picture included.
void framePresented();
// Whether a frame drawn exactly as the one on the screen is skipped (control.h).
bool skippingUnchangedFrames();
// A back end's timeGetTime returns its clock through this.
uint32_t clockRead(uint32_t ms);

}  // namespace sys::control
