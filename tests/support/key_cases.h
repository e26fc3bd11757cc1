// Key presses and the messages the game's platform makes of them: the key-down, then, in the
// next turn, the character the key gives, if any. Every back end must give the same.
#pragma once

#include <cstdint>

#include "platform/keys.h"
#include "platform/platform.h"

namespace test {

struct KeyCase {
    const char* name;
    uint32_t key;        // the game's key code
    uint32_t modifiers;  // sys::keys::Modifier
    uint32_t character;  // of the Char message after the key-down; 0 for none
    const char* text;    // what the desktop's text input types for the press; null for nothing
};

inline constexpr uint32_t shift = sys::keys::Shift;
inline constexpr uint32_t control = sys::keys::Control;

inline constexpr KeyCase keyCases[] = {
    {"a", 'A', 0, 'a', "a"},
    {"Shift+a", 'A', shift, 'A', "A"},
    {"Ctrl+a", 'A', control, 1, nullptr},
    {"Ctrl+Shift+z", 'Z', control | shift, 26, nullptr},
    {"7", '7', 0, '7', "7"},
    {"Shift+7", '7', shift, '&', "&"},
    {"Ctrl+7", '7', control, 0, nullptr},
    {"Space", sys::KeySpace, 0, ' ', " "},
    {"Ctrl+Space", sys::KeySpace, control, ' ', nullptr},
    {"Tab", sys::KeyTab, 0, 9, nullptr},
    {"Shift+Tab", sys::KeyTab, shift, 9, nullptr},
    {"Ctrl+Tab", sys::KeyTab, control, 0, nullptr},
    {"Escape", sys::KeyEscape, 0, 27, nullptr},
    {"Enter", sys::KeyEnter, 0, 13, nullptr},
    {"Ctrl+Enter", sys::KeyEnter, control, 10, nullptr},
    {"Backspace", sys::KeyBackspace, 0, 8, nullptr},
    {"Ctrl+Backspace", sys::KeyBackspace, control, 127, nullptr},
    {"F9", sys::KeyF9, 0, 0, nullptr},
};

}  // namespace test
