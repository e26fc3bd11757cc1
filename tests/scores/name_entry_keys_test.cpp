// Keys pressed on the name entry, as the desktop delivers them: the key-down in one turn, the
// key's character in the next. Keys with a character of their own (Tab, Escape, Control with a
// letter) reach the typing like any other character; chords with Alt are the system's, and no
// key but Escape makes Escape's character.
#include <cstdio>

#include "scores_fixture.h"

namespace scores_test {
namespace {

const char* typeSound = "Audio\\Type.Aud";

struct KeyOnNameEntry {
    const char* what;
    uint32_t key;
    uint32_t modifiers;
    std::string name;   // after both turns, typed on "Ab"
    int typeSounds;
    int32_t screen;     // after both turns
    bool saved;
};

TEST_F(ScoresTest, KeysOnTheNameEntryTypeTheirCharacterInTheTurnAfterTheKeyDown) {
    const KeyOnNameEntry cases[] = {
        {"a", 'A', 0, "Aba", 1, Screen::EnterName, false},
        {"Shift+a", 'A', sys::keys::Shift, "AbA", 1, Screen::EnterName, false},
        {"Space", sys::KeySpace, 0, "Ab ", 1, Screen::EnterName, false},
        {"Tab", sys::KeyTab, 0, "Ab", 1, Screen::EnterName, false},
        {"Ctrl+a", 'A', sys::keys::Control, "Ab", 1, Screen::EnterName, false},
        {"Backspace", sys::KeyBackspace, 0, "A", 1, Screen::EnterName, false},
        {"Ctrl+Backspace", sys::KeyBackspace, sys::keys::Control, "Ab", 1, Screen::EnterName,
         false},
        {"Enter", sys::KeyEnter, 0, "Ab", 1, Screen::HighScores, true},
        {"Ctrl+Enter", sys::KeyEnter, sys::keys::Control, "Ab", 1, Screen::EnterName, false},
        // Its key-down leaves for the main menu; its character then finds no name entry.
        {"Escape", sys::KeyEscape, 0, "Ab", 0, Screen::MainMenu, false},
        {"Alt+d", 'D', sys::keys::Alt, "Ab", 0, Screen::EnterName, false},
        {"Alt+Shift+d", 'D', sys::keys::Alt | sys::keys::Shift, "Ab", 0, Screen::EnterName, false},
        {"Alt+Escape", sys::KeyEscape, sys::keys::Alt, "Ab", 0, Screen::EnterName, false},
        {"Ctrl+[", 0xDB, sys::keys::Control, "Ab", 0, Screen::EnterName, false},
    };
    for (const KeyOnNameEntry& c : cases) {
        SCOPED_TRACE(c.what);
        std::remove("Scores.sav");
        setPlayerName(*game, "Ab");
        game->nameCursor = 1;
        game->screen = Screen::EnterName;
        headless::clearSoundEvents();

        headless::postKey(c.key, c.modifiers);
        test::runTurns(*game, 1);
        EXPECT_EQ(std::string(game->playerName), "Ab") << "the key-down types nothing";
        EXPECT_TRUE(headless::soundsPlayed().empty());
        test::runTurns(*game, 1);

        EXPECT_EQ(headless::queuedMessages(), 0u);
        EXPECT_EQ(std::string(game->playerName), c.name);
        EXPECT_EQ(headless::soundsPlayed(), std::vector<std::string>(size_t(c.typeSounds), typeSound));
        EXPECT_EQ(game->screen, c.screen);
        EXPECT_EQ(fileExists("Scores.sav"), c.saved);
    }
}

}  // namespace
}  // namespace scores_test
