/*
 * Works out the control character of a key-down, by arithmetic for Control with a letter and from
 * a small table for the other keys.
 */
#include "platform/keys.h"

#include "platform/window.h"

namespace sys::keys {

namespace {

struct KeyCharacters {
    uint32_t key;
    uint32_t plain;        // 0: none, or the key's character comes as typed text
    uint32_t withControl;  // 0: none
};
constexpr KeyCharacters controlKeys[] = {
    {KeyBackspace, 0x08, 0x7F}, {KeyTab, 0x09, 0},    {KeyEnter, 0x0D, 0x0A},
    {KeyEscape, 0x1B, 0x1B},    {KeySpace, 0, 0x20},
};

}  // namespace

uint32_t controlCharacter(uint32_t key, uint32_t modifiers) {
    if (modifiers & Alt) return 0;
    const bool control = (modifiers & Control) != 0;
    // 'C' gives 67 - 65 + 1 = 3; Shift plays no part.
    if (control && key >= 'A' && key <= 'Z') return key - 'A' + 1;
    for (const KeyCharacters& k : controlKeys)
        if (k.key == key) return control ? k.withControl : k.plain;
    return 0;
}

}  // namespace sys::keys
