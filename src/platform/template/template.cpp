// The template of a back end: every entry of contract.h in place, each built on the shared piece
// that does its work on every back end, so that it compiles and links as it stands (scripts/test
// builds it as gallery-template). To start a back end for a new system, copy this file into a
// folder of its own and put the system's calls where the comments say; contract.h says what
// each entry owes. As it stands it shows nothing, plays nothing and takes no input: the game
// linked with it runs its main menu until it is ended.
#include <chrono>
#include <cstdio>
#include <memory>
#include <thread>

#include "platform/contract.h"
#include "platform/input.h"
#include "platform/layout.h"
#include "platform/messages.h"
#include "platform/mix.h"
#include "platform/process.h"
#include "platform/window.h"

// The system's window: its handle goes here.
struct sys::Window {};

namespace {

struct State {
    sys::Window window;
    sys::MessageQueue messages;
    // Where the picture lies on the system's screen or window; the system's size goes here.
    sys::PictureLayout layout = sys::layoutPicture(sys::ScreenWidth, sys::ScreenHeight, false);
    bool fullScreen = true;
};

State& state() {
    static State s;
    return s;
}

// Takes every waiting event of the system and turns it into messages: keys through
// input::keyDown and setDown, typed text through input::typed, the left button through
// input::leftButtonDown and setDown, focus changes and the window's close as SetFocus,
// KillFocus and Quit.
void pumpEvents() {}

uint32_t millisecondsNow() {
    using namespace std::chrono;
    return uint32_t(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

// The system's game controllers are read here, each into an input::Controller merged with the
// others (input::merge); none while the window has not the focus.
sys::input::Controller readControllers() { return {}; }

}  // namespace

namespace sys {

// ---------------------------------------------------------------- window.h

void showCursor(bool) {}
void registerWindowClass(const char*, WindowProc proc) { state().messages.setProc(proc); }
void unregisterWindowClass(const char*) { state().messages.setProc(nullptr); }
// The system's window is made here, full screen unless the options ask for a window.
Window* createWindow(const char*, const char*) { return &state().window; }
void setFocus(Window*) {}

bool peekMessage(Message& out) {
    pumpEvents();
    input::controllersRead(state().messages, readControllers());
    return state().messages.take(out);
}

void dispatchMessage(const Message& message) {
    state().messages.dispatch(&state().window, message);
}

// The system's wait for an event, of at most this long, goes here.
void waitForMessage() {
    if (state().messages.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(30));
}

// Down as the events left the key, or as the system tells it now where it can.
int16_t getAsyncKeyState(Key key) { return input::query(key, input::isDown(key)); }

// The system's pointer, in its screen's or window's pixels, goes to toGamePoint here.
bool getCursorPos(Point& out) {
    out = toGamePoint(state().layout.target, ScreenWidth / 2, ScreenHeight / 2);
    return true;
}

// The system's pointer moves to toAreaPoint(layout.target, {x, y}) here.
void setCursorPos(int32_t, int32_t) {}

// A keyboard of the system's own is offered here while the name entry shows, where the player
// may have none at hand.
void setTextEntry(bool showing) { input::nameEntryShowing(showing); }

// ---------------------------------------------------------------- process.h

uint32_t getTickCount() { return millisecondsNow(); }
// The system's own clock, different at every launch, goes here.
uint32_t timeGetTime() { return control::clockRead(millisecondsNow()); }
void sleep(uint32_t ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }
// The system's precise timer, set for the moment the tick count steps to `tick`, goes here.
void sleepUntil(uint32_t tick) {
    const int32_t left = int32_t(tick - millisecondsNow());
    if (left > 0) std::this_thread::sleep_for(std::chrono::milliseconds(left));
}

// The system's modal box goes here, after the line on standard error.
void messageBox(const char* text, const char* caption) {
    std::fprintf(stderr, "%s: %s\n", caption, text);
}

// ---------------------------------------------------------------- the hooks of contract.h

namespace backend {

bool createDevice() { return true; }
bool setCooperativeLevel(Window* window, uint32_t) { return window == &state().window; }
bool setDisplayMode() { return true; }
bool createPrimarySurface() { return true; }
void deviceReleased() {}

// front.pixels() is enlarged with PictureScaler (scale.h) into the system's picture here, only
// the bands that changed (bands.h) where the system keeps what it shows.
void showFront(const Surface&, FrontChange change) {
    if (change == FrontChange::Drawn) return;
    // The system's pointer is kept on the picture here when this is true.
    [[maybe_unused]] const bool keep = input::keepsPointerOnPicture(state().fullScreen);
    input::flipShown();
}

void frontReleased(const Surface*) {}

// The system's sound device is opened here, as contract.h says, at mix::preferredRate or its
// own; a class of the back end's own, derived from AudioStream, pulls mixer.render on the
// device's thread and closes the device in its destructor. Null: the game runs silent.
std::unique_ptr<AudioStream> openAudioStream(mix::Mixer&) { return nullptr; }
void soundCalled(const SoundCall&) {}
void fileCompleted(const char*) {}
void requestQuit() { state().messages.post(MessageKind::Quit); }
// Whether the system asked the game to end from outside its window (a signal), noted where the
// system tells it, on any thread.
bool quitRequested() { return false; }
// Everything the back end holds goes back to the system here.
void shutDown(int) {}

}  // namespace backend

}  // namespace sys

// The program's entry, in the order contract.h gives: the command line, the remembered settings
// and the art's folder where the system has them (see sdl/main.cpp), the back end's own start,
// the game, and the back end's end.
int main() {
    const int status = sys::gameMain();
    sys::backend::shutDown(status);
    return status;
}
