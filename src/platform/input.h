// The player's keys and buttons as every back end keeps them for the game: which keys the game
// knows, the key state with the game's polling rule ("down now, or pressed since the last query"),
// the messages a key, a typed character or a click make, and whether the game is in play, which
// decides where the pointer may go. A back end feeds it its system's events and answers the
// game's polls from it; it keeps only its system's own calls. Game code never includes this.
//
// A new source of input joins through the same calls as the keyboard and the mouse: a button
// that shoots calls leftButtonDown and setDown(KeyLeftButton) as a mouse button does, one that
// stands for a key calls keyDown and setDown, and a stick moves the pointer as setCursorPos does.
#pragma once

#include <cstdint>

#include "platform/messages.h"
#include "platform/window.h"

namespace sys::input {

// The code of a key the game knows, given as the game numbers keys (upper-case ASCII for letters
// and digits): Backspace, Tab, Enter, Escape, Space, F9, the letters and the digits. 0 for any
// other key: the back end gives the game an Other message for it.
uint32_t gameKey(uint32_t key);

// ---- the key state, shared by every back end

// The key or button went down: it counts as pressed until the next query of it. A repeat of a
// key held down is no new press.
void press(uint32_t key);
// Whether the key is down now, for a back end whose system does not tell it at the query.
void setDown(uint32_t key, bool down);
bool isDown(uint32_t key);
// Nothing is held any more: the keys held as the focus goes are never seen to come up.
void releaseAll();
// getAsyncKeyState's answer: 0x8000 when `down` (the key down now, as the back end knows it), or
// 1 when it was pressed since the last query of it, a press the query ends. A query of the left
// button tells that the game is in play (see playing).
int16_t query(uint32_t key, bool down);
// Back to nothing held, nothing pressed, not in play (the headless back end's reset).
void reset();

// ---- in play, and the end of showFront

// Whether the game polled the left button since the last flip shown: the play screen polls it
// every frame, and no other screen does, so this is how a back end knows the game is in play.
bool playing();
// Whether the system pointer is to be kept on the picture, so that no move of the mouse is lost
// in the black around it: always in full screen, and in a window while the game is in play.
bool keepsPointerOnPicture(bool fullScreen);
// The end of showFront after a flip (a change other than Drawn), once the back end has kept the
// pointer where playing says: the tests' hook runs, and the next frame's inference starts.
void flipShown();

// ---- the messages of a back end whose system has no message queue of its own

// A key went down with these modifiers (keys.h), as the game numbers it (0 for a key the game
// does not know): an Other message for an unknown key or a chord of the system's, else the
// key-down and the character the key makes of itself, if any (Tab, Escape, Enter, Backspace,
// Control with a letter). A printable key's character comes with the text it types (typed).
// The key counts as pressed unless `repeat`, and also in a chord.
void keyDown(MessageQueue& queue, uint32_t key, uint32_t modifiers, bool repeat);
// Text typed with these modifiers, one character: a Char message when the game's 8-bit
// characters hold it and the keys held type text. Control characters come from key-downs only,
// so none arrives twice.
void typed(MessageQueue& queue, uint32_t character, uint32_t modifiers);
// The left button went down (a click, a touch): pressed, and its message.
void leftButtonDown(MessageQueue& queue);

}  // namespace sys::input
