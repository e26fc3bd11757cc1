// How the screens follow one another, driven by real clicks and keys through the main loop, and
// the three banners that hold the last frame of play for a moment.
#include <vector>

#include "screens/screens_support.h"

namespace {

using screens_test::Box;
using screens_test::ScreensTest;

// What is fed in once, before the first turn of a row. Click and Escape are posted as messages;
// Space is a key held down, so it stays down through all of the row's turns.
enum class Input { None, Click, Escape, Space };

// One row of the table: the game is put on screen from, given one input with the pointer at a
// fixed place, run for a number of frames and then expected on screen to.
struct Transition {
    const char* name;
    int32_t from;
    // Copied into the game before the input. It decides where the High Scores button leads: 0 goes
    // straight to the table of scores, 1 goes to the name entry first.
    int32_t gamePlayed;
    sys::Point pointer;
    Input input;
    // Turns asked of the main loop, not always turns run: the Close row asks for 5, but its loop
    // has to stop by itself after 1.
    int frames;
    int32_t to;
    bool ends;  // the main loop stops after the first frame
};

constexpr sys::Point startButton{400, 276};
constexpr sys::Point helpButton{400, 322};
constexpr sys::Point highScoresButton{400, 369};
constexpr sys::Point musicButton{400, 419};
constexpr sys::Point soundButton{400, 471};
constexpr sys::Point creditsButton{400, 521};
constexpr sys::Point exitButton{400, 570};
constexpr sys::Point backButton{738, 18};
constexpr sys::Point firstLink{524, 346};
constexpr sys::Point secondLink{404, 551};
constexpr sys::Point closeButton{722, 565};
// Lies on no main menu button, so a press here must change nothing. The Escape and timed rows use
// it too, to keep the pointer from playing a part in their result.
constexpr sys::Point nowhere{20, 20};

TEST_F(ScreensTest, TransitionsFollowTheInput) {
    // Some rows only mean something in pairs. The intro is still showing after 60 turns and has
    // given way to play after 61, which pins its length to the frame; a change to that length has
    // to move both rows.
    const Transition table[] = {
        {"Start", Screen::MainMenu, 0, startButton, Input::Click, 1, Screen::LevelIntro, false},
        {"Help", Screen::MainMenu, 0, helpButton, Input::Click, 1, Screen::Help, false},
        {"High Scores before any game", Screen::MainMenu, 0, highScoresButton, Input::Click, 1,
         Screen::HighScores, false},
        {"High Scores after a game", Screen::MainMenu, 1, highScoresButton, Input::Click, 1,
         Screen::EnterName, false},
        {"Credits", Screen::MainMenu, 0, creditsButton, Input::Click, 1, Screen::Credits, false},
        {"Exit", Screen::MainMenu, 0, exitButton, Input::Click, 1, Screen::ExitScreen, false},
        {"Music stays", Screen::MainMenu, 0, musicButton, Input::Click, 1, Screen::MainMenu, false},
        {"Sound stays", Screen::MainMenu, 0, soundButton, Input::Click, 1, Screen::MainMenu, false},
        {"a press on no button", Screen::MainMenu, 0, nowhere, Input::Click, 3, Screen::MainMenu,
         false},
        {"Back from help", Screen::Help, 0, backButton, Input::Click, 1, Screen::MainMenu, false},
        {"Back from credits", Screen::Credits, 0, backButton, Input::Click, 1, Screen::MainMenu,
         false},
        {"first link stays", Screen::Credits, 0, firstLink, Input::Click, 1, Screen::Credits,
         false},
        {"second link stays", Screen::Credits, 0, secondLink, Input::Click, 1, Screen::Credits,
         false},
        {"Close", Screen::ExitScreen, 0, closeButton, Input::Click, 5, Screen::ExitScreen, true},
        {"Escape on the main menu", Screen::MainMenu, 0, nowhere, Input::Escape, 1,
         Screen::MainMenu, false},
        {"Escape on help", Screen::Help, 0, nowhere, Input::Escape, 1, Screen::MainMenu, false},
        {"Escape on credits", Screen::Credits, 0, nowhere, Input::Escape, 1, Screen::MainMenu,
         false},
        {"Escape on the high scores", Screen::HighScores, 0, nowhere, Input::Escape, 1,
         Screen::MainMenu, false},
        {"Escape on name entry", Screen::EnterName, 1, nowhere, Input::Escape, 1,
         Screen::MainMenu, false},
        {"Escape on the intro", Screen::LevelIntro, 1, nowhere, Input::Escape, 1,
         Screen::MainMenu, false},
        {"Escape in play", Screen::Playing, 1, nowhere, Input::Escape, 1, Screen::MainMenu,
         false},
        {"Escape on the exit screen", Screen::ExitScreen, 0, nowhere, Input::Escape, 3,
         Screen::ExitScreen, false},
        {"the intro runs out", Screen::LevelIntro, 1, nowhere, Input::None, 61, Screen::Playing,
         false},
        {"the intro one frame short", Screen::LevelIntro, 1, nowhere, Input::None, 60,
         Screen::LevelIntro, false},
        {"Space skips the intro", Screen::LevelIntro, 1, nowhere, Input::Space, 1,
         Screen::Playing, false},
        {"victory", Screen::Victory, 1, nowhere, Input::None, 1, Screen::EnterName, false},
        {"game over", Screen::GameOver, 1, nowhere, Input::None, 1, Screen::EnterName, false},
        {"level won", Screen::LevelWon, 1, nowhere, Input::None, 1, Screen::LevelIntro, false},
    };
    for (const Transition& t : table) {
        SCOPED_TRACE(t.name);
        // The fixture has already booted a game, so that one goes first, then the headless
        // platform is reset, and only then is a new game booted on it. Each row thus starts
        // without the screen, input or turn count of the row before.
        test::shutDownGame();
        headless::reset();
        game = test::bootGame();
        // This is a global and not part of the game object, so it is cleared by hand, as the
        // fixture's SetUp does.
        hoveredButton = ButtonId::None;
        // The screen is set directly, without the input that would normally lead to it, so a row
        // tests only the one step out of it.
        game->screen = t.from;
        game->gamePlayed = t.gamePlayed;
        headless::setPointer(t.pointer.x, t.pointer.y);
        switch (t.input) {
            case Input::None: break;
            case Input::Click: headless::postClick(); break;
            case Input::Escape: headless::postKey(sys::KeyEscape); break;
            case Input::Space: headless::setKeyDown(sys::KeySpace, true); break;
        }
        test::runTurns(*game, t.frames);
        EXPECT_EQ(game->screen, t.to);
        // Checks both ways: Close must end the loop after 1 of its 5 turns, while Escape on the
        // exit screen must run all of its 3, so a loop that stops early cannot pass for a screen
        // that merely stayed.
        EXPECT_EQ(headless::turns(), t.ends ? 1 : t.frames);
    }
}

TEST_F(ScreensTest, ClickPendingIsLeftForTheNextScreenOnlyByTheIntroAndTheBanners) {
    // A press on the menu that hits nothing is dropped at the end of that frame.
    clickAt(nowhere);
    EXPECT_EQ(game->clickPending, 0);
    // Moves onto Start without a new press. Had the dropped press been kept, it would now act on
    // Start and leave the main menu.
    hoverAt(startButton, 2);
    EXPECT_EQ(game->screen, Screen::MainMenu);

    // A press on the intro outlives it and is still pending for the first frame of play.
    game->screen = Screen::LevelIntro;
    // The press and the held Space arrive in the same turn, so the intro ends in the very turn
    // that takes the press.
    headless::postClick();
    headless::setKeyDown(sys::KeySpace, true);
    turns(1);
    EXPECT_EQ(game->screen, Screen::Playing);
    EXPECT_EQ(game->clickPending, 1);
    // The test last put the pointer on Start, at (400, 276), so finding it at (280, 127) shows
    // that the step from the intro into play moved it.
    EXPECT_EQ(headless::pointer().x, 280);
    EXPECT_EQ(headless::pointer().y, 127);
    // A held key stays down until it is released, and would still count in the turns below.
    headless::setKeyDown(sys::KeySpace, false);

    // Nor does a banner touch it.
    for (const int32_t banner : {Screen::Victory, Screen::GameOver, Screen::LevelWon}) {
        // The screen is overwritten on every pass, so the screen that follows a banner never gets
        // a turn in which it could use up the press.
        game->screen = banner;
        game->clickPending = 1;
        turns(1);
        EXPECT_EQ(game->clickPending, 1) << banner;
    }
}

// A banner's picture, the place of its top left corner on the screen, and the screen that must
// follow after a single turn.
struct BannerCase {
    int32_t screen;
    int32_t texture;
    int32_t x, y;
    int32_t next;
};

// Rebuilds the expected screen pixel by pixel from a copy taken before the banner and the banner's
// texture, then compares it with what is really shown.
TEST_F(ScreensTest, BannersPaintOverTheLastFrameHoldAndMoveOn) {
    const BannerCase cases[] = {
        {Screen::Victory, TextureId::Success, 235, 261, Screen::EnterName},
        {Screen::GameOver, TextureId::GameOver, 187, 256, Screen::EnterName},
        {Screen::LevelWon, TextureId::LevelWon, 251, 273, Screen::LevelIntro},
    };
    for (const BannerCase& c : cases) {
        SCOPED_TRACE(c.screen);
        // A frame on the screen to paint over: the main menu with the pointer on Start.
        game->screen = Screen::MainMenu;
        hoverAt(startButton);
        const std::vector<uint16_t> before = headless::screen();
        // The back surface is copied as well, to show that the banner goes onto the visible screen
        // alone. The copy takes the pixels as one unbroken run of rows.
        const std::vector<uint16_t> backBefore(
            game->backSurface->pixels(),
            game->backSurface->pixels() + sys::ScreenWidth * sys::ScreenHeight);
        const int presented = headless::framesPresented();
        // Sleep and clock are running totals that carry over from case to case, so only their
        // differences across the banner's turn count.
        const uint32_t slept = headless::sleptTotal();
        const uint32_t clock = headless::now();

        game->screen = c.screen;
        turns(1);

        EXPECT_EQ(game->screen, c.next);
        // The hold is the only sleep of this turn: an ordinary frame wait on top of it would break
        // the exact match.
        EXPECT_EQ(headless::sleptTotal() - slept, 1500u);
        EXPECT_GE(headless::now() - clock, 1500u);
        // The banner must not pass through the normal presenting of a frame, so the count stays
        // where the menu's frame left it.
        EXPECT_EQ(headless::framesPresented(), presented);
        const sys::Surface& t = *game->textures[c.texture];
        const std::vector<uint16_t> after = headless::screen();
        int differences = 0;
        for (int32_t y = 0; y < sys::ScreenHeight; ++y) {
            for (int32_t x = 0; x < sys::ScreenWidth; ++x) {
                const size_t at = size_t(y) * sys::ScreenWidth + x;
                uint16_t expected = before[at];
                // Screen position turned into a position in the picture: for Victory at (235,
                // 261), screen pixel (240, 270) is picture pixel (5, 9). A negative result, or one
                // past the picture's size, lies outside it and must still show the old frame.
                const int32_t tx = x - c.x;
                const int32_t ty = y - c.y;
                if (tx >= 0 && ty >= 0 && tx < t.width() && ty < t.height()) {
                    const uint16_t source = test::texturePixel(*game, c.texture, tx, ty);
                    // Pixels in the colour key are transparent, so the old frame is expected to
                    // show through them.
                    if (source != t.colorKey()) expected = source;
                }
                // Mismatches are counted, so that a misplaced banner gives one failure with a
                // number and not one for every pixel.
                if (after[at] != expected) ++differences;
            }
        }
        EXPECT_EQ(differences, 0);
        EXPECT_TRUE(std::equal(backBefore.begin(), backBefore.end(),
                               game->backSurface->pixels()));
    }
}

TEST_F(ScreensTest, LevelWonStartsTheRaisedLevelBeforeItsIntro) {
    // What was left of the won level must not survive into the next one.
    Actor* leftOver = new Actor;
    // An unlikely position that serves as a tag. The list is searched for it after the turn,
    // because the actor belongs to the game by then and its pointer must not be followed any more.
    leftOver->x = 12345;
    leftOver->role = ActorRole::Hostile;
    game->actors = leftOver;
    // The level is already the raised one when the banner comes up. It has to be 2 afterwards as
    // well, so the banner itself must not add to it.
    game->level = 2;
    game->screen = Screen::LevelWon;
    turns(1);
    EXPECT_EQ(game->screen, Screen::LevelIntro);
    EXPECT_EQ(game->level, 2);
    for (const Actor* a = game->actors; a; a = a->next) EXPECT_NE(a->x, 12345);

    // The next turn shows the intro of level 2 over the whole frame.
    const int presented = headless::framesPresented();
    turns(1);
    EXPECT_EQ(headless::framesPresented(), presented + 1);
    // The strip from 50 to 100 is the second cell of a row of digits 50 pixels wide, the one
    // expected for level 2.
    EXPECT_TRUE(presents(TextureId::LevelDigits, {50, 0, 100, 42}, 481, 125));
    EXPECT_TRUE(presentsWhole(TextureId::Clonmel, 142, 425));
}

TEST_F(ScreensTest, OtherScreenValuesDrawNothing) {
    // Values with no screen behind them, a negative one included. The value must also stay as it
    // is, with no fallback to another screen.
    for (const int32_t unused : {4, 8, 10, 11, 12, 14, 17, -1}) {
        game->screen = unused;
        const int presented = headless::framesPresented();
        const uint32_t slept = headless::sleptTotal();
        headless::clearSoundEvents();
        turns(1);
        EXPECT_EQ(game->screen, unused);
        EXPECT_EQ(headless::framesPresented(), presented) << unused;
        // Only the frame wait: no banner's hold.
        EXPECT_LT(headless::sleptTotal() - slept, 1500u);
    }
}

// The platform hears where the name entry starts and ends, by every way in and out of it, and
// nothing of it from any other screen; a pause on the name entry keeps it showing.
TEST_F(ScreensTest, ThePlatformIsToldWhileTheNameEntryShows) {
    // Some steps run turns of their own, while Type, Enter and Escape only post input, which is
    // taken in the two turns that follow every step.
    enum Step { Banner, FromMenu, Type, Enter, Escape, Pause, Help, Play, Nothing };
    struct Case {
        const char* name;
        int32_t from;
        int32_t gamePlayed;
        std::vector<Step> steps;
        // Starts with true when the name entry opens and is empty when the case never reaches it.
        std::vector<bool> changes;  // each change the platform was told, in order
    };
    const Case cases[] = {
        {"game over, a name, Enter", Screen::GameOver, 1, {Banner, Type, Enter, Nothing},
         {true, false}},
        {"victory, Escape", Screen::Victory, 1, {Banner, Escape, Nothing}, {true, false}},
        {"the High Scores button after a game, a pause there, Enter", Screen::MainMenu, 1,
         {FromMenu, Pause, Type, Enter, Nothing}, {true, false}},
        {"the High Scores button before any game", Screen::MainMenu, 0, {FromMenu, Nothing}, {}},
        {"a level won", Screen::LevelWon, 1, {Banner, Nothing}, {}},
        {"help and play", Screen::MainMenu, 0, {Help, Escape, Play, Escape, Nothing}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::shutDownGame();
        headless::reset();
        game = test::bootGame();
        hoveredButton = ButtonId::None;
        game->screen = c.from;
        game->gamePlayed = c.gamePlayed;
        for (Step step : c.steps) {
            switch (step) {
                case Banner: turns(1); break;
                case FromMenu: clickAt(highScoresButton); break;
                case Type: headless::postChar('A'); break;
                case Enter: headless::postChar(13); break;
                case Escape: headless::postKey(sys::KeyEscape); break;
                case Pause:
                    // Losing the focus pauses the game for three turns before it comes back. If
                    // the pause closed and reopened the name entry, the list of changes would hold
                    // an extra false and true.
                    headless::post({sys::MessageKind::KillFocus, 0});
                    turns(3);
                    headless::post({sys::MessageKind::SetFocus, 0});
                    break;
                case Help: clickAt(helpButton); break;
                // Goes through the intro with Space held, so that a single turn reaches play.
                case Play: game->screen = Screen::LevelIntro; headless::setKeyDown(sys::KeySpace, true);
                    turns(1);
                    headless::setKeyDown(sys::KeySpace, false);
                    break;
                case Nothing: break;
            }
            turns(2);
            // Compared after each step with the screen the game is really on, so a case needs no
            // list of expected screens.
            EXPECT_EQ(headless::textEntryShowing(), game->screen == Screen::EnterName)
                << "after step " << step << " on screen " << game->screen;
        }
        // The whole history is compared too, since an off and on again within one step would
        // escape the check made at the step's end.
        EXPECT_EQ(headless::textEntryChanges(), c.changes);
    }
}

}  // namespace
