// The SDL back end's key translation: the key-downs and the text input SDL reports become the
// same messages as on the headless back end (and on the game's own platform), none twice.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>
#include <vector>

#include "platform/platform.h"
#include "support/key_cases.h"

namespace {

SDL_Keycode sdlKey(uint32_t key) {
    if (key >= 'A' && key <= 'Z') return SDL_Keycode(SDLK_a + (key - 'A'));
    if (key >= '0' && key <= '9') return SDL_Keycode(SDLK_0 + (key - '0'));
    switch (key) {
        case sys::KeySpace: return SDLK_SPACE;
        case sys::KeyTab: return SDLK_TAB;
        case sys::KeyEscape: return SDLK_ESCAPE;
        case sys::KeyEnter: return SDLK_RETURN;
        case sys::KeyBackspace: return SDLK_BACKSPACE;
        case sys::KeyF9: return SDLK_F9;
        case test::keyLeftBracket: return SDLK_LEFTBRACKET;
        default: return SDLK_UNKNOWN;
    }
}

Uint16 sdlModifiers(uint32_t modifiers) {
    Uint16 mod = KMOD_NONE;
    if (modifiers & test::shift) mod |= KMOD_LSHIFT;
    if (modifiers & test::control) mod |= KMOD_LCTRL;
    if (modifiers & test::alt) mod |= KMOD_LALT;
    return mod;
}

// What the desktop reports for one press: the key-down, the typed text if it types any, and the
// key-up with the modifiers let go as well.
void press(SDL_Keycode key, Uint16 mod, const char* text) {
    SDL_Event down{};
    down.type = SDL_KEYDOWN;
    down.key.state = SDL_PRESSED;
    down.key.keysym.sym = key;
    down.key.keysym.scancode = SDL_GetScancodeFromKey(key);
    down.key.keysym.mod = mod;
    ASSERT_EQ(SDL_PushEvent(&down), 1);
    if (text) {
        SDL_Event typed{};
        typed.type = SDL_TEXTINPUT;
        std::strncpy(typed.text.text, text, sizeof typed.text.text - 1);
        ASSERT_EQ(SDL_PushEvent(&typed), 1);
    }
    SDL_Event up = down;
    up.type = SDL_KEYUP;
    up.key.state = SDL_RELEASED;
    up.key.keysym.mod = KMOD_NONE;
    ASSERT_EQ(SDL_PushEvent(&up), 1);
}

std::vector<sys::Message> drain() {
    std::vector<sys::Message> seen;
    sys::Message m;
    while (sys::peekMessage(m)) seen.push_back(m);
    return seen;
}

class SdlKeys : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0); }
    void TearDown() override { SDL_QuitSubSystem(SDL_INIT_EVENTS); }
};

TEST_F(SdlKeys, EachKeyGivesItsKeyDownThenItsCharacter) {
    for (const test::KeyCase& c : test::keyCases) {
        SCOPED_TRACE(c.press);
        press(sdlKey(c.key), sdlModifiers(c.modifiers), c.text);
        const std::vector<sys::Message> seen = drain();
        ASSERT_EQ(seen.size(), c.character ? 2u : 1u);
        if (c.keyDown == test::KeyDown::Game) {
            EXPECT_EQ(seen[0].kind, sys::MessageKind::KeyDown);
            EXPECT_EQ(seen[0].code, c.key);
        } else {
            EXPECT_EQ(seen[0].kind, sys::MessageKind::Other);
        }
        if (c.character) {
            EXPECT_EQ(seen[1].kind, sys::MessageKind::Char);
            EXPECT_EQ(seen[1].code, c.character);
        }
    }
}

TEST_F(SdlKeys, TypedTextGivesTheCharactersTheGameCanHoldAndNoControlCharacter) {
    struct {
        const char* text;
        std::vector<uint32_t> codes;
    } const cases[] = {
        {"ab", {'a', 'b'}},
        {"\xC3\xA9", {0xE9}},                // e acute, within the game's 8-bit characters
        {"\xE2\x82\xAC", {}},                // the euro sign is not
        {"\xF0\x9F\x98\x80", {}},            // nor is a four-byte character
        {"\t\x1B\x7F", {}},                  // control characters come from key-downs only
        {"x\xC3", {'x'}},                    // a character cut short is dropped
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        SDL_Event typed{};
        typed.type = SDL_TEXTINPUT;
        std::strncpy(typed.text.text, c.text, sizeof typed.text.text - 1);
        ASSERT_EQ(SDL_PushEvent(&typed), 1);
        const std::vector<sys::Message> seen = drain();
        ASSERT_EQ(seen.size(), c.codes.size());
        for (size_t i = 0; i < seen.size(); ++i) {
            EXPECT_EQ(seen[i].kind, sys::MessageKind::Char);
            EXPECT_EQ(seen[i].code, c.codes[i]);
        }
    }
}

TEST_F(SdlKeys, AKeyTheGameDoesNotNameIsOneOtherMessage) {
    press(SDLK_LSHIFT, KMOD_NONE, nullptr);
    press(SDLK_DELETE, KMOD_NONE, nullptr);
    const std::vector<sys::Message> seen = drain();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].kind, sys::MessageKind::Other);
    EXPECT_EQ(seen[1].kind, sys::MessageKind::Other);
}

}  // namespace
