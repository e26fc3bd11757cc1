// The characters the game's platform makes from key presses, shared by the back ends so that
// the same key gives the game the same messages on each of them.
#pragma once

#include <cstdint>

namespace sys::keys {

enum Modifier : uint32_t { NoModifier = 0, Shift = 0x1, Control = 0x2 };

// The character a key-down gives of itself, the keys that type no text: Backspace 8 (127 with
// Control), Tab 9, Enter 13 (10 with Control), Escape 27, Control with a letter 1 to 26 and
// Control with Space 32. 0 when the key gives no such character; printable keys give theirs
// as typed text.
uint32_t controlCharacter(uint32_t key, uint32_t modifiers);

// A typed character the game's name entry could take: control characters never come as text.
constexpr bool isTextCharacter(uint32_t code) { return code >= 0x20 && code != 0x7F; }

}  // namespace sys::keys
