// The test side of the headless back end: script input, move the virtual clock, and read back
// what the game did. Failures are injected through platform/faults.h, the hooks every back end
// shares are platform/control.h.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/control.h"
#include "platform/faults.h"
#include "platform/input.h"
#include "platform/keys.h"
#include "platform/platform.h"

namespace headless {

// Back to a fresh machine: clock at 0, no input, no records, no failures, no hooks.
void reset();

// ---- time: moves only when the game sleeps or waits for a message, or when a test moves it
uint32_t now();
void setClock(uint32_t ms);
void advance(uint32_t ms);
uint32_t sleptTotal();  // milliseconds the game has slept since reset
int wakes();            // times the game was woken from a sleep or a wait since reset

// ---- input
void post(const sys::Message& message);
// A key press as the desktop gives it: the key-down message, then the character the key makes,
// if any, for the next turn (modifiers from sys::keys). Letters, digits and Space type their
// character (Shift: upper case, the digits' US signs); the other characters are those of
// sys::keys::controlCharacter. The key also counts as pressed.
void postKey(uint32_t key, uint32_t modifiers = 0);
void postChar(uint32_t code);
void postClick();                    // a left-button-down message; the button counts as pressed
void setKeyDown(uint32_t key, bool down);
void pressKey(uint32_t key);         // "pressed since the last query", without holding it
void setPointer(int32_t x, int32_t y);
sys::Point pointer();
// The game controller as the back end reads it at every turn from now on, until set again (an
// empty one: none plugged in). Its `pressed` buttons count at the next turn only.
void setController(const sys::input::Controller& controller);
size_t queuedMessages();
// Called each time the game looks for a message, before it looks (one call per loop turn).
void onPeek(std::function<void()> hook);
int turns();  // how many times the game has looked for a message

// ---- display
int framesPresented();  // every flip, those of an unchanged frame included
// Flips of a frame drawn exactly as the one on the screen, which were neither drawn nor
// exchanged (platform/control.h turns that off).
int framesSkipped();
// Flips of frames in which the game polled the left button, as the play screen alone does: the
// frames a back end takes for frames of play (platform/input.h).
int framesInPlay();
// The picture on the screen now (the front surface), and the one the last flip presented.
const std::vector<uint16_t>& screen();
const std::vector<uint16_t>& lastPresented();
uint16_t screenPixel(int32_t x, int32_t y);
// Off: a flip no longer copies the presented picture for lastPresented() nor calls the hooks of
// platform/control.h, so a benchmark times the game's frame alone. On after reset().
void keepPresentedFrames(bool keep);
int liveSurfaces();
int liveDevices();
bool cursorShown();
// What the game last told of its name entry (sys::setTextEntry), and each change it told.
bool textEntryShowing();
const std::vector<bool>& textEntryChanges();

// ---- dialogs and exit
// Called when the game ends the process at once, just before it ends: a test's own tidying up
// of what this process made.
void onExitProcess(std::function<void()> hook);
// A quit asked for from outside the window, as Ctrl+C in a terminal asks it: a Quit message for
// the next turn, and set-up ends the game before its next file.
void askToQuit();
struct Box {
    std::string caption;
    std::string text;
};
const std::vector<Box>& boxes();
// ---- files: those made with sys::createFile and kept, as the system's folder reported them
const std::vector<std::string>& filesCompleted();

// ---- audio
struct SoundEvent {
    enum Kind { Load, Play, Stop, CloseDown, Position } kind;
    std::string path;               // the sound's file, for Load, Play and Position
    sys::PlayKind play = sys::PlayKind::Secondary;
    float x = 0, y = 0, z = 0;      // the sound's position when it was played
    uint32_t time = 0;              // the virtual clock
    bool repeats = false;           // for Play: the segment was asked to repeat for ever
};
const std::vector<SoundEvent>& soundEvents();
void clearSoundEvents();
std::vector<std::string> soundsPlayed();  // paths of Play events, in order
int liveAudioObjects();  // loaders, performances, segments, paths and buffers not yet released
// The stream plays the game's mix on the virtual clock: as it moves, the frames up to it are
// rendered, so a sound played at a time starts at that time's frame of the stream. The rate of
// the device, for streams opened from now on (44100 Hz after reset); without a device the
// game's performance opens none and the game is silent.
void setSoundRate(int32_t rate);
void setAudioDevice(bool present);
// While on (off after reset), the frames rendered are kept: interleaved stereo, full scale 1.
void recordSound(bool on);
const std::vector<float>& mixedSound();
void clearMixedSound();

}  // namespace headless
