// The menu, help, credits and exit screens as they are presented, and the level intro's
// countdown into play.
#include "screens/screens_support.h"

namespace {

using screens_test::ScreensTest;

// x and y say where the source's top-left corner lands, not the texture's, so a part cut from
// inside a picture is placed by its own corner.
struct Shown {
    int32_t texture;
    int32_t x, y;
    sys::Rect source;  // empty for the whole picture; else that part, placed at (x, y)
};

// bare has to stay clear of the buttons and the crosshair too, or fill would be compared with
// something drawn over the background.
struct ScreenCase {
    const char* name;
    int32_t screen;
    uint16_t fill;
    sys::Point bare;  // a pixel no picture covers
    std::vector<Shown> pictures;
};

// The two Idea_Layout parts belong to one picture at (87, 290). Rows 0 to 34 end at the link's
// top, 290 + 35 = 325, and row 77 lands on its bottom, 290 + 77 = 367. The rows between are
// covered, so comparing them would fail.
TEST_F(ScreensTest, PointerScreensShowTheirPicturesOnTheirBackground) {
    const ScreenCase cases[] = {
        {"main menu", Screen::MainMenu, 0x80, {30, 300},
         {{TextureId::Wrenkalt, 140, 25, {}}, {TextureId::GameName, 112, 150, {}}}},
        {"help", Screen::Help, 0x80, {30, 30},
         {{TextureId::Wanted, 325, 0, {103, 168, 254, 356}}, {TextureId::HelpPage, 0, 200, {}}}},
        {"credits", Screen::Credits, 0x80, {30, 300},
         {{TextureId::Wrenkalt, 140, 25, {}},
          {TextureId::GameName, 112, 150, {}},
          // Idea_Layout above and below the first link button, which is drawn over it.
          {TextureId::Idea_Layout, 87, 290, {0, 0, 626, 35}},
          {TextureId::Idea_Layout, 87, 367, {0, 77, 626, 170}},
          {TextureId::Prog, 149, 469, {}}}},
        {"exit", Screen::ExitScreen, 0xFFFF, {30, 300}, {{TextureId::Wanted, 226, 17, {}}}},
    };
    for (const ScreenCase& c : cases) {
        SCOPED_TRACE(c.name);
        game->screen = c.screen;
        // This point is outside the buttons of these four screens. Where the crosshair covers a
        // picture, presents() leaves its box out, and presentsWholeAt() checks the crosshair
        // itself.
        hoverAt({700, 300});
        EXPECT_EQ(test::presentedPixel(c.bare.x, c.bare.y), c.fill);
        for (const Shown& picture : c.pictures) {
            SCOPED_TRACE(picture.texture);
            // A source written as {} has right 0, which none of the real parts has.
            if (picture.source.right == 0)
                EXPECT_TRUE(presentsWhole(picture.texture, picture.x, picture.y));
            else
                EXPECT_TRUE(presents(picture.texture, picture.source, picture.x, picture.y));
        }
        // The crosshair is on top of everything, at the pointer.
        EXPECT_TRUE(presentsWholeAt(TextureId::MousePtr, 700, 300));
    }
}

// The timer starts at 60. Sixty frames take it to 0 with the intro still up; the next starts play
// and reloads 60. The pointer is watched because starting play moves it to (280, 127), while the
// countdown must leave it alone.
TEST_F(ScreensTest, TheIntroCountsDown61FramesThenStartsPlay) {
    game->screen = Screen::LevelIntro;
    headless::setPointer(600, 500);
    turns(60);
    EXPECT_EQ(game->screen, Screen::LevelIntro);
    EXPECT_EQ(game->introTimer, 0);
    EXPECT_EQ(headless::pointer().x, 600);
    turns(1);
    EXPECT_EQ(game->screen, Screen::Playing);
    EXPECT_EQ(game->introTimer, 60);
    EXPECT_EQ(headless::pointer().x, 280);
    EXPECT_EQ(headless::pointer().y, 127);
}

// Space ends in the same state as the countdown, with the timer at 60 and the pointer moved, but
// after one frame.
TEST_F(ScreensTest, SpaceStartsPlayInTheIntrosFirstFrame) {
    game->screen = Screen::LevelIntro;
    headless::pressKey(sys::KeySpace);
    turns(1);
    EXPECT_EQ(game->screen, Screen::Playing);
    EXPECT_EQ(game->introTimer, 60);
    EXPECT_EQ(headless::pointer().y, 127);
}

// Ten frames take the timer from 60 to 50, and Escape's own frame takes nothing off. Start leaves
// introTimer alone, so the 50 carries over into the next intro.
TEST_F(ScreensTest, EscapeLeavesTheIntroTimerWhereItStopped) {
    game->screen = Screen::LevelIntro;
    turns(10);
    headless::postKey(sys::KeyEscape);
    turns(1);
    EXPECT_EQ(game->screen, Screen::MainMenu);
    EXPECT_EQ(game->introTimer, 50);
    turns(1);  // Escape's character, which the main menu passes on
    EXPECT_EQ(headless::queuedMessages(), 0u);

    // The next game's intro counts down only from there: 50 frames and one more.
    clickAt(screens_test::Box{323, 258, 478, 295});
    EXPECT_EQ(game->screen, Screen::LevelIntro);
    turns(50);
    EXPECT_EQ(game->screen, Screen::LevelIntro);
    turns(1);
    EXPECT_EQ(game->screen, Screen::Playing);
}

// Digit cells are 50 columns wide, so level n starts at (n - 1) * 50, level 3 at 100. Four frames
// run in the whole test, too few for the countdown to leave the intro.
TEST_F(ScreensTest, TheIntroShowsTheLevelsNumberAndTown) {
    struct {
        int32_t level;
        sys::Rect digit;
        int32_t town;
        int32_t townX;
    } const cases[] = {
        {1, {0, 0, 50, 42}, TextureId::Fethard, 183},
        {2, {50, 0, 100, 42}, TextureId::Clonmel, 142},
        {3, {100, 0, 150, 42}, TextureId::Cashel, 187},
    };
    headless::setPointer(700, 550);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        game->level = c.level;
        game->screen = Screen::LevelIntro;
        turns(1);
        EXPECT_EQ(test::presentedPixel(30, 300), 0x80);
        EXPECT_TRUE(presentsWhole(TextureId::Badge, 367, 50));
        EXPECT_TRUE(presentsWhole(TextureId::Level, 270, 125));
        EXPECT_TRUE(presents(TextureId::LevelDigits, c.digit, 481, 125));
        EXPECT_TRUE(presentsWhole(TextureId::Wrenkalt, 340, 201));
        EXPECT_TRUE(presentsWhole(c.town, c.townX, 425));
        // No crosshair on the intro.
        EXPECT_EQ(test::presentedPixel(701, 551), 0x80);
    }

    // Any other level has no digit cell and no town.
    game->level = 4;
    turns(1);
    // The first area is the digit's 50 x 42 cell, the second a band from column 142, where the
    // leftmost town begins. ASSERT stops at the first wrong pixel instead of reporting thousands.
    for (int32_t y = 125; y < 167; ++y)
        for (int32_t x = 481; x < 531; ++x) ASSERT_EQ(test::presentedPixel(x, y), 0x80);
    for (int32_t y = 425; y < 505; ++y)
        for (int32_t x = 142; x < 658; ++x) ASSERT_EQ(test::presentedPixel(x, y), 0x80);
}

TEST_F(ScreensTest, CloseOnTheExitScreenEndsTheLoopAfterItsFrame) {
    game->screen = Screen::ExitScreen;
    headless::postKey(sys::KeyEscape);
    // One turn for the key and one for its character, so neither is still queued ahead of the
    // click. Escape does not leave this screen.
    turns(2);
    EXPECT_EQ(game->screen, Screen::ExitScreen);
    const int presented = headless::framesPresented();
    const int before = headless::turns();
    headless::setPointer(722, 565);
    headless::postClick();
    turns(10);
    // Ten turns were asked for and one ran, which is how the end of the loop shows.
    EXPECT_EQ(headless::turns() - before, 1);
    EXPECT_EQ(headless::framesPresented(), presented + 1);
    EXPECT_TRUE(presentsButton(TextureId::Close, {660, 550, 784, 581}, 1));
}

}  // namespace
