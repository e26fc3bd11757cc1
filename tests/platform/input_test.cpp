// The input every back end shares: the polling rule the game's keys and button follow, the
// messages a key, a typed character and a click make, and how a back end tells that the game is
// in play from the game's own polls.
#include <gtest/gtest.h>

#include <vector>

#include "platform/input.h"
#include "support/harness.h"
#include "support/key_cases.h"

namespace {

// Each step becomes one call on the shared input state in the test below. Press and Down are
// separate because the state keeps two facts for a key: a press, which waits until a poll takes
// it, and whether the key is down now. A real push of a key is Press followed by Down.
enum class Event { Press, Down, Up, LoseFocus, Query, QueryOther };
struct Step {
    Event event;
    // Read for Query and QueryOther alone; the other steps leave it at 0.
    int16_t answer = 0;  // what a query answers
};
struct PollCase {
    const char* name;
    std::vector<Step> steps;
};

// An answer has two parts: the low bit is a press since the last poll, which that poll uses up,
// and 0x8000 is the key down now. Press, Down, Query, Query therefore gives 0x8001 and then
// 0x8000.
TEST(Input, AQueryAnswersDownNowOrPressedSinceTheLastQuery) {
    constexpr uint32_t key = sys::KeySpace;
    const PollCase cases[] = {
        {"a press that came and went between two polls counts once",
         {{Event::Press}, {Event::Query, 1}, {Event::Query, 0}}},
        {"a key held down is down at every poll, pressed at the first",
         {{Event::Press}, {Event::Down}, {Event::Query, int16_t(0x8001)},
          {Event::Query, int16_t(0x8000)}, {Event::Up}, {Event::Query, 0}}},
        {"two presses before a poll are one",
         {{Event::Press}, {Event::Press}, {Event::Query, 1}, {Event::Query, 0}}},
        {"the focus lost lets go of what is held, not of a press not yet polled",
         {{Event::Press}, {Event::Down}, {Event::LoseFocus}, {Event::Query, 1},
          {Event::Query, 0}}},
        {"a poll of another key leaves the press alone",
         {{Event::Press}, {Event::QueryOther, 0}, {Event::Query, 1}}},
    };
    for (const PollCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The input state outlives a case, so a press left unpolled by one would show up in the
        // first query of the next.
        sys::input::reset();
        for (const Step& step : c.steps) {
            switch (step.event) {
                case Event::Press: sys::input::press(key); break;
                case Event::Down: sys::input::setDown(key, true); break;
                case Event::Up: sys::input::setDown(key, false); break;
                case Event::LoseFocus: sys::input::releaseAll(); break;
                case Event::Query:
                    // The caller hands in whether the key is down; here that is the module's own
                    // record, as Down, Up and LoseFocus left it.
                    EXPECT_EQ(sys::input::query(key, sys::input::isDown(key)), step.answer);
                    break;
                case Event::QueryOther:
                    // F9 is never pressed here, so it answers 0, and the Query after it shows that
                    // presses are kept key by key.
                    EXPECT_EQ(sys::input::query(sys::KeyF9, sys::input::isDown(sys::KeyF9)),
                              step.answer);
                    break;
            }
        }
    }
    // A system that tells the key's state itself is believed.
    sys::input::reset();
    // Nothing was pressed or set down since the reset, so the high bit comes from the argument
    // alone and the low bit stays clear.
    EXPECT_EQ(sys::input::query(key, true), int16_t(0x8000));
    sys::input::reset();
}

TEST(Input, TheGameIsInPlayFromAPollOfTheLeftButtonUntilTheFlip) {
    sys::input::reset();
    int flips = 0;
    sys::control::onPresent([&] { ++flips; });
    sys::input::query(sys::KeySpace, false);
    sys::input::query(sys::KeyF9, false);
    EXPECT_FALSE(sys::input::playing()) << "only the left button tells";
    EXPECT_FALSE(sys::input::keepsPointerOnPicture(false));
    EXPECT_TRUE(sys::input::keepsPointerOnPicture(true)) << "full screen keeps it always";
    sys::input::query(sys::KeyLeftButton, false);
    EXPECT_TRUE(sys::input::playing());
    EXPECT_TRUE(sys::input::keepsPointerOnPicture(false));
    sys::input::flipShown();
    EXPECT_EQ(flips, 1) << "the tests' hook runs at every flip shown";
    EXPECT_FALSE(sys::input::playing()) << "each frame is judged by its own polls";
    // The hook holds a reference to the local flips, so it must be gone before the test returns.
    sys::control::onPresent(nullptr);
    sys::input::reset();
}

TEST(Input, KeysTypedTextAndClicksGiveTheDesktopsMessages) {
    for (const test::KeyCase& c : test::keyCases) {
        SCOPED_TRACE(c.press);
        sys::input::reset();
        sys::MessageQueue queue;
        sys::input::keyDown(queue, sys::input::gameKey(c.key), c.modifiers, false);
        // The text may be null for a key that types nothing. The cast keeps a byte above 127 from
        // turning into a negative code.
        for (const char* t = c.text; t && *t; ++t)
            sys::input::typed(queue, uint8_t(*t), c.modifiers);
        // A chord that isn't the game's still posts one message, of kind Other with code 0, so the
        // queue is never simply empty here.
        std::vector<sys::Message> expected = {c.keyDown == test::KeyDown::Game
                                                  ? sys::Message{sys::MessageKind::KeyDown, c.key}
                                                  : sys::Message{sys::MessageKind::Other, 0}};
        if (c.character) expected.push_back({sys::MessageKind::Char, c.character});
        sys::Message m;
        for (const sys::Message& e : expected) {
            ASSERT_TRUE(queue.take(m));
            EXPECT_EQ(m.kind, e.kind);
            EXPECT_EQ(m.code, e.code);
        }
        // Catches an extra message, such as a Char from a case whose character is 0.
        EXPECT_FALSE(queue.take(m));
        // A key the game knows counts as pressed, in a chord of the system's too.
        const bool known = c.keyDown != test::KeyDown::Unnamed;
        // Polled as not down, so a known key gives just the press bit: 1, not 0x8001.
        EXPECT_EQ(sys::input::query(c.key, false), known ? 1 : 0);
    }

    sys::input::reset();
    sys::MessageQueue queue;
    // The last argument marks a repeat: it still posts its KeyDown, which is taken first below,
    // ahead of the click.
    sys::input::keyDown(queue, 'A', 0, true);
    EXPECT_EQ(sys::input::query('A', false), 0) << "a repeat is no new press";
    sys::input::leftButtonDown(queue);
    sys::Message m;
    ASSERT_TRUE(queue.take(m));
    EXPECT_EQ(m.kind, sys::MessageKind::KeyDown);
    ASSERT_TRUE(queue.take(m));
    EXPECT_EQ(m.kind, sys::MessageKind::LeftButtonDown);
    EXPECT_EQ(sys::input::query(sys::KeyLeftButton, false), 1);
    sys::input::reset();
}

using InputInTheGame = test::GameTest;

// The real game polls the left button on the play screen alone, so the pointer is kept on the
// picture in a window there and nowhere else.
TEST_F(InputInTheGame, OnlyThePlayScreensFramesAreFramesOfPlay) {
    struct {
        int32_t screen;
        bool inPlay;
    } const screens[] = {
        {Screen::MainMenu, false},   {Screen::Playing, true},    {Screen::Help, false},
        {Screen::Credits, false},    {Screen::HighScores, false}, {Screen::EnterName, false},
        {Screen::LevelIntro, false},
    };
    constexpr int frames = 5;
    for (const auto& s : screens) {
        SCOPED_TRACE(s.screen);
        game->screen = s.screen;
        game->gamePlayed = 1;
        // The count runs on across screens, so only its growth over these turns is compared.
        const int before = headless::framesInPlay();
        test::runTurns(*game, frames);
        EXPECT_EQ(headless::framesInPlay() - before, s.inPlay ? frames : 0);
    }
}

}  // namespace
