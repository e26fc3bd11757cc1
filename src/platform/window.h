// Window and input: the game's one window, its messages, the keys and the pointer.
// Supplied by each back end (sdl/, windows/, web/, headless/).
#pragma once

#include <cstdint>

#include "platform/geometry.h"

namespace sys {

enum class MessageKind { None, SetFocus, KillFocus, KeyDown, Char, LeftButtonDown, Quit, Other };

struct Message {
    MessageKind kind = MessageKind::None;
    uint32_t code = 0;  // key code for KeyDown, character code for Char
};

// Key codes, numbered as the game's keyboard has always numbered them.
enum Key : uint32_t {
    KeyLeftButton = 0x01,
    KeyBackspace = 0x08,
    KeyTab = 0x09,
    KeyEnter = 0x0D,
    KeyEscape = 0x1B,
    KeySpace = 0x20,
    KeyF9 = 0x78,
};

struct Window;  // owned by the back end; it goes with the process
using WindowProc = void (*)(Window* window, const Message& message);

void showCursor(bool show);
void registerWindowClass(const char* className, WindowProc proc);
void unregisterWindowClass(const char* className);
Window* createWindow(const char* className, const char* title);
void setFocus(Window* window);

// Takes at most one message off the queue; false when there is none.
bool peekMessage(Message& out);
void dispatchMessage(const Message& message);
// Blocks until a message is waiting (or a short while has passed); used while paused.
void waitForMessage();

// Non-zero when the key is down now or was pressed since the last query of the same key.
int16_t getAsyncKeyState(Key key);

// The pointer in the game's 800 x 600 screen pixels, wherever the picture is shown.
bool getCursorPos(Point& out);
void setCursorPos(int32_t x, int32_t y);

// Whether the game's name entry is showing, told at the start of every frame. A back end whose
// player may have no keyboard at hand (a touch screen's page) offers one of its own while it is;
// a desktop's keyboard types on every screen.
void setTextEntry(bool showing);

}  // namespace sys
