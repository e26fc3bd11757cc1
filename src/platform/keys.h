// The characters the game's platform makes from key presses, shared by the back ends so that
// the same key gives the game the same messages on each of them.
#pragma once

#include <cstdint>

namespace sys::keys {

enum Modifier : uint32_t { NoModifier = 0, Shift = 0x1, Control = 0x2, Alt = 0x4 };

// A key pressed with Alt and without Control belongs to the system, as it does on Windows (Alt+F4,
// Alt+Tab, a menu's Alt+letter): the game gets neither its key-down nor a character, so Alt+D
// types no "d" on the name entry. Alt+Enter, the switch between window and full screen, is the
// back ends' own. Control with Alt is AltGr, which types.
constexpr bool isSystemChord(uint32_t modifiers) { return (modifiers & (Control | Alt)) == Alt; }

// Whether a press with these modifiers types text: not with Control alone, whose characters are
// the control characters below, nor in a system chord.
constexpr bool typesText(uint32_t modifiers) {
    const uint32_t held = modifiers & (Control | Alt);
    return held == 0 || held == (Control | Alt);
}

// The character a key-down gives of itself, the keys that type no text: Backspace 8 (127 with
// Control), Tab 9, Enter 13 (10 with Control), Escape 27, Control with a letter 1 to 26 and
// Control with Space 32. No other key makes one: Control with '[' gives no 27, which is Escape's
// alone. 0 when the key gives no such character, and always with Alt held; printable keys give
// theirs as typed text.
uint32_t controlCharacter(uint32_t key, uint32_t modifiers);

// A typed character the game's name entry could take: control characters never come as text.
constexpr bool isTextCharacter(uint32_t code) { return code >= 0x20 && code != 0x7F; }

}  // namespace sys::keys
