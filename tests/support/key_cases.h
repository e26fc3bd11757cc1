// Key presses and the messages the game's platform makes of them: the key-down, then, in the
// next turn, the character the key gives, if any. Every back end must give the same.
#pragma once

#include <cstdint>

#include "platform/keys.h"
#include "platform/platform.h"

namespace test {

// What reaches the game of a press's key-down.
enum class KeyDown {
    Game,     // the key-down with the key's code
    System,   // nothing but an Other message: a chord with Alt is the system's
    Unnamed,  // a key the game has no use for: Windows and the headless back end give its code,
              // SDL, which names only the game's keys, an Other message
};

struct KeyCase {
    const char* press;   // as xdotool names it
    uint32_t key;        // the game's key code (Windows' virtual-key code)
    uint32_t modifiers;  // sys::keys::Modifier
    uint32_t character;  // of the Char message after the key-down; 0 for none
    const char* text;    // what the desktop's text input types for the press; null for nothing
    KeyDown keyDown = KeyDown::Game;
};

inline constexpr uint32_t shift = sys::keys::Shift;
inline constexpr uint32_t control = sys::keys::Control;
inline constexpr uint32_t alt = sys::keys::Alt;
inline constexpr uint32_t keyLeftBracket = 0xDB;  // VK_OEM_4, '[' on a US keyboard

inline constexpr KeyCase keyCases[] = {
    {"a", 'A', 0, 'a', "a"},
    {"shift+a", 'A', shift, 'A', "A"},
    {"ctrl+a", 'A', control, 1, nullptr},
    {"ctrl+shift+z", 'Z', control | shift, 26, nullptr},
    {"7", '7', 0, '7', "7"},
    {"shift+7", '7', shift, '&', "&"},
    {"ctrl+7", '7', control, 0, nullptr},
    {"space", sys::KeySpace, 0, ' ', " "},
    {"ctrl+space", sys::KeySpace, control, ' ', nullptr},
    {"Tab", sys::KeyTab, 0, 9, nullptr},
    {"shift+Tab", sys::KeyTab, shift, 9, nullptr},
    {"ctrl+Tab", sys::KeyTab, control, 0, nullptr},
    {"Escape", sys::KeyEscape, 0, 27, nullptr},
    {"Return", sys::KeyEnter, 0, 13, nullptr},
    {"ctrl+Return", sys::KeyEnter, control, 10, nullptr},
    {"BackSpace", sys::KeyBackspace, 0, 8, nullptr},
    {"ctrl+BackSpace", sys::KeyBackspace, control, 127, nullptr},
    {"F9", sys::KeyF9, 0, 0, nullptr},
    // Alt+letter types nothing, though X's text input types the letter.
    {"alt+d", 'D', alt, 0, "d", KeyDown::System},
    {"alt+shift+d", 'D', alt | shift, 0, "D", KeyDown::System},
    {"alt+Escape", sys::KeyEscape, alt, 0, nullptr, KeyDown::System},
    {"ctrl+alt+d", 'D', control | alt, 0, nullptr},
    // 27 is Escape's character alone, though Windows makes it of Control with '[' too.
    {"ctrl+bracketleft", keyLeftBracket, control, 0, nullptr, KeyDown::Unnamed},
    {"a", 'A', 0, 'a', "a"},  // text after a chord with Alt is typed again
};

}  // namespace test
