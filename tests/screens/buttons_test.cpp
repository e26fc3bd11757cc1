// The buttons: the strict hover test, the hover and link sounds, the click actions, and the two
// pictures of every button with the switches' indicators.
#include <cstring>

#include "screens/screens_support.h"

namespace {

using screens_test::Box;
using screens_test::ScreensTest;

// These strings are compared whole with the recorded sound paths, so case and backslash have to
// match what the game asks for.
constexpr const char* mouseOver = "Audio\\MouseOver.Aud";
constexpr const char* buttonSound = "Audio\\Button.Aud";
// Indexed by a draw modulo 3, so the order matters: swapping two would make the link test expect
// the wrong sound.
constexpr const char* linkSounds[] = {"Audio\\Brask1.Aud", "Audio\\Brask2.Aud",
                                      "Audio\\Brask3.Aud"};

// box is the picture on the screen, right and bottom exclusive, while reach bounds hovering on the
// right. They are kept apart because a switch's hover area runs on past its picture; the other
// three edges serve both.
struct ButtonCase {
    const char* name;
    int32_t screen;
    int32_t id;
    int32_t texture;
    Box box;
    int32_t reach;  // one past the last hovered column
};

// reach equals the box's right edge except for the two switches, where it lies 30 columns further:
// 473 + 30 = 503 for Music and 480 + 30 = 510 for Sound. That takes in their indicators, which
// start at column 479 and are 24 wide.
const ButtonCase buttons[] = {
    {"Start", Screen::MainMenu, ButtonId::Start, TextureId::Start, {323, 258, 478, 295}, 478},
    {"Help", Screen::MainMenu, ButtonId::Help, TextureId::Help, {348, 305, 453, 340}, 453},
    {"High Scores", Screen::MainMenu, ButtonId::HighScores, TextureId::HighScores,
     {267, 352, 534, 387}, 534},
    {"Music", Screen::MainMenu, ButtonId::Music, TextureId::Music, {328, 401, 473, 438}, 503},
    {"Sound", Screen::MainMenu, ButtonId::Sound, TextureId::Sound, {320, 453, 480, 489}, 510},
    {"Credits", Screen::MainMenu, ButtonId::Credits, TextureId::Credits, {312, 503, 488, 540},
     488},
    {"Exit", Screen::MainMenu, ButtonId::Exit, TextureId::Exit, {350, 551, 450, 590}, 450},
    {"Back on help", Screen::Help, ButtonId::Back, TextureId::Back, {676, 0, 800, 37}, 800},
    {"first link", Screen::Credits, ButtonId::WrenkaltLink, TextureId::Wrenkalt_Com,
     {384, 325, 665, 367}, 665},
    {"second link", Screen::Credits, ButtonId::QuorbexLink, TextureId::Quorbex_Com,
     {185, 536, 624, 567}, 624},
    {"Back on credits", Screen::Credits, ButtonId::Back, TextureId::Back, {676, 0, 800, 37}, 800},
    {"Close", Screen::ExitScreen, ButtonId::Close, TextureId::Close, {660, 550, 784, 581}, 784},
};

// Each probe sits at one edge, on the row or column through the middle of the picture, so a single
// limit decides it. For Start, on row 276, columns 323 and 478 are out while 324 and 477 are in;
// down column 400, rows 258 and 295 are out while 259 and 294 are in.
TEST_F(ScreensTest, HoverNeedsThePointerStrictlyInsideTheButtonOrOverItsIndicator) {
    for (const ButtonCase& b : buttons) {
        // The middle comes from the picture, not from reach, so the row probes stay on the button
        // proper: (328 + 473) / 2 gives column 400 for Music.
        const int32_t midX = (b.box.left + b.box.right) / 2;
        const int32_t midY = (b.box.top + b.box.bottom) / 2;
        const struct {
            const char* where;
            sys::Point p;
            bool over;
        } probes[] = {
            {"left column", {b.box.left, midY}, false},
            {"first column inside", {b.box.left + 1, midY}, true},
            {"last column of the reach", {b.reach - 1, midY}, true},
            {"first column past the reach", {b.reach, midY}, false},
            {"top row", {midX, b.box.top}, false},
            {"first row inside", {midX, b.box.top + 1}, true},
            {"last row inside", {midX, b.box.bottom - 1}, true},
            {"bottom row", {midX, b.box.bottom}, false},
        };
        for (const auto& probe : probes) {
            SCOPED_TRACE(testing::Message() << b.name << ", " << probe.where);
            game->screen = b.screen;
            hoverAt(probe.p);
            EXPECT_TRUE(presentsButton(b.texture, b.box, probe.over ? 1 : 0));
            // The other picture must not match as well. presents() skips colour-keyed pixels and
            // the crosshair's box, so if too little were left to compare, both cells would pass
            // and this check would fail.
            EXPECT_FALSE(presentsButton(b.texture, b.box, probe.over ? 0 : 1));
        }
    }
}

// A sound is due when the pointer is on a button other than the remembered one. The events are not
// cleared between steps, so the count runs 1, 2, 2, 3, 4.
TEST_F(ScreensTest, MouseOverSoundsOncePerArrival) {
    const Box start{323, 258, 478, 295};
    const Box help{348, 305, 453, 340};
    hoverAt(screens_test::centre(start), 5);
    EXPECT_EQ(played(mouseOver), 1);
    EXPECT_EQ(hoveredButton, ButtonId::Start);

    // Straight onto another button: once more, for that one.
    hoverAt(screens_test::centre(help), 5);
    EXPECT_EQ(played(mouseOver), 2);
    EXPECT_EQ(hoveredButton, ButtonId::Help);

    // Off and back on again.
    hoverAt({20, 20}, 2);
    EXPECT_EQ(hoveredButton, ButtonId::None);
    EXPECT_EQ(played(mouseOver), 2);
    hoverAt(screens_test::centre(help), 3);
    EXPECT_EQ(played(mouseOver), 3);

    // Across a screen change the hovered button is remembered: Back on help, then Back on
    // credits at the same place, sounds once.
    game->screen = Screen::Help;
    hoverAt({738, 18}, 2);
    game->screen = Screen::Credits;
    turns(2);
    // Arriving on Back in help makes the fourth sound. Both Back buttons share one ButtonId, so
    // the two frames on credits find it already hovered and add none.
    EXPECT_EQ(played(mouseOver), 4);
}

// The frame that plays leaves the cooldown at 44, 44 more hovered frames bring it to 0, and the
// next one plays again, so the first two sounds fall on hovered frames 1 and 46.
TEST_F(ScreensTest, FirstLinkPlaysItsOwnSoundEvery45HoveredFrames) {
    game->screen = Screen::Credits;
    // Set to something other than None, so that a link that cleared the remembered button would be
    // noticed.
    hoveredButton = ButtonId::Start;
    // The link sounds follow the generator's draws: 0, 1, 2 give Brask1, Brask2, Brask3.
    sys::srand(77);
    const int first = sys::rand() % 3;
    const int second = sys::rand() % 3;
    // Seeding again rewinds the generator, so the game's draws repeat the two just taken. This
    // holds as long as the hovered frames draw nothing besides the link sound's number.
    sys::srand(77);

    const sys::Point link{524, 346};
    hoverAt(link);
    // The whole list is compared, so a hover sound alongside the link's would fail here too.
    EXPECT_EQ(headless::soundsPlayed(), std::vector<std::string>{linkSounds[first]});
    EXPECT_EQ(game->linkSoundCooldown, 44);
    // It never counts as hovered: the hover remembered from the menu stays.
    EXPECT_EQ(hoveredButton, ButtonId::Start);

    turns(44);
    EXPECT_EQ(headless::soundsPlayed().size(), 1u);
    EXPECT_EQ(game->linkSoundCooldown, 0);

    // Away from it the countdown stands still.
    headless::clearSoundEvents();
    hoverAt(link);
    EXPECT_EQ(headless::soundsPlayed(), std::vector<std::string>{linkSounds[second]});
    hoverAt(link, 10);
    EXPECT_EQ(game->linkSoundCooldown, 34);
    hoverAt({20, 20}, 100);
    EXPECT_EQ(game->linkSoundCooldown, 34);

    // With the sound off it counts the same and nothing is heard.
    game->soundOn = 0;
    headless::clearSoundEvents();
    // 34 frames bring the cooldown to 0 and the 35th, the one that would have been heard, starts
    // it again at 44.
    hoverAt(link, 35);
    EXPECT_EQ(game->linkSoundCooldown, 44);
    EXPECT_TRUE(headless::soundsPlayed().empty());
    EXPECT_EQ(played(mouseOver), 0);
}

// handleButton is called directly, with rectangles that overlap under the pointer. Back serves as
// the probe: it goes to the main menu if it still sees a click, so staying on credits means the
// link before it took the click.
TEST_F(ScreensTest, OnlyTheLinkButtonsUseUpTheClick) {
    // Two buttons over the same spot: the second sees a click the first left pending.
    headless::setPointer(500, 350);
    // No frame runs in this test, so the pointer is copied into the game and the click raised by
    // hand.
    game->cursor = headless::pointer();
    game->clickPending = 1;
    game->screen = Screen::Credits;
    sys::Surface* back = game->textures[TextureId::Back].get();
    game->handleButton(game->textures[TextureId::Wrenkalt_Com].get(), ButtonId::WrenkaltLink, 384,
                       325, 665, 367);
    EXPECT_EQ(game->clickPending, 0);
    game->handleButton(back, ButtonId::Back, 450, 330, 574, 367);
    EXPECT_EQ(game->screen, Screen::Credits);

    game->clickPending = 1;
    game->handleButton(game->textures[TextureId::Quorbex_Com].get(), ButtonId::QuorbexLink, 400,
                       330, 839, 361);
    EXPECT_EQ(game->clickPending, 0);
    game->handleButton(back, ButtonId::Back, 450, 330, 574, 367);
    EXPECT_EQ(game->screen, Screen::Credits);

    game->clickPending = 1;
    game->handleButton(game->textures[TextureId::Sound].get(), ButtonId::Sound, 400, 330, 560,
                       366);
    EXPECT_EQ(game->clickPending, 1);
    game->handleButton(back, ButtonId::Back, 450, 330, 574, 367);
    EXPECT_EQ(game->screen, Screen::MainMenu);
    // The links' clicks and Sound's own; Sound switched the sound off before Back's.
    EXPECT_EQ(played(buttonSound), 3);
}

// The fields Start resets begin away from their new-game values, such as health 7 against 100, and
// those it leaves alone get values of their own, such as medal 2 and spawnTimer 17. One reset too
// few or too many then shows.
TEST_F(ScreensTest, StartSetsUpANewGameAndLeavesTheRestAlone) {
    game->scoreUnranked = 0;
    game->level = 3;
    game->lives = 0;
    game->health = 7;
    game->score = 4321;
    game->innocentsShot = 5;
    game->nameCursor = 4;
    std::strcpy(game->playerName, "Nora");
    game->medal = 2;
    game->spawnTimer = 17;
    game->gunCooldown = 9;
    game->introTimer = 23;
    game->musicOn = 0;
    game->soundOn = 1;

    clickAt(Box{323, 258, 478, 295});

    EXPECT_EQ(game->screen, Screen::LevelIntro);
    EXPECT_EQ(game->scoreUnranked, 1);
    EXPECT_EQ(game->level, 1);
    EXPECT_EQ(game->lives, 3);
    EXPECT_EQ(game->health, 100);
    EXPECT_EQ(game->score, 0);
    EXPECT_EQ(game->innocentsShot, 0);
    EXPECT_EQ(game->gamePlayed, 1);
    EXPECT_EQ(game->nameCursor, -1);
    EXPECT_EQ(game->playerName[0], 0);
    EXPECT_EQ(game->clickPending, 0);
    EXPECT_EQ(game->medal, 2);
    EXPECT_EQ(game->spawnTimer, 17);
    EXPECT_EQ(game->gunCooldown, 9);
    // The click's frame changes the screen without counting the intro down, so a timer left over
    // from an earlier intro survives Start.
    EXPECT_EQ(game->introTimer, 23);
    EXPECT_EQ(game->musicOn, 0);
    // The fixture begins with no button hovered, so the click's frame is also an arrival: the
    // hover sound comes first, then the click's.
    EXPECT_EQ(headless::soundsPlayed(), (std::vector<std::string>{mouseOver, buttonSound}));
}

// With gamePlayed set, the button leads to name entry. Name and cursor come through unchanged,
// whereas Start empties the name and puts the cursor at -1.
TEST_F(ScreensTest, HighScoresAfterAGameKeepsTheTypedName) {
    game->gamePlayed = 1;
    std::strcpy(game->playerName, "Nora");
    game->nameCursor = 3;
    clickAt(Box{267, 352, 534, 387});
    EXPECT_EQ(game->screen, Screen::EnterName);
    EXPECT_STREQ(game->playerName, "Nora");
    EXPECT_EQ(game->nameCursor, 3);
}

TEST_F(ScreensTest, SwitchesFlipAndTheirIndicatorsShowTheNewState) {
    const Box music{328, 401, 473, 438};
    const Box sound{320, 453, 480, 489};
    // The indicator's texture holds two 24 x 24 cells side by side, off at the left and on at the
    // right.
    const sys::Rect off{0, 0, 24, 24};
    const sys::Rect on{24, 0, 48, 24};

    hoverAt({10, 10});
    EXPECT_TRUE(presents(TextureId::Indicator, on, 479, 404));
    EXPECT_TRUE(presents(TextureId::Indicator, on, 479, 456));

    // Music off: everything sounding stops; the click's own frame shows it off.
    headless::clearSoundEvents();
    clickAt(music);
    EXPECT_EQ(game->musicOn, 0);
    bool stopped = false;
    for (const headless::SoundEvent& e : headless::soundEvents())
        stopped = stopped || e.kind == headless::SoundEvent::Stop;
    EXPECT_TRUE(stopped);
    EXPECT_TRUE(presents(TextureId::Indicator, off, 479, 404));
    EXPECT_TRUE(presentsButton(TextureId::Music, music, 1));

    // Music on again: the music starts from the top.
    headless::clearSoundEvents();
    clickAt(music);
    EXPECT_EQ(game->musicOn, 1);
    EXPECT_EQ(played("Audio\\BkGnd.mus"), 1);
    EXPECT_TRUE(presents(TextureId::Indicator, on, 479, 404));

    // Sound off: the click is still heard, the next one is not; the indicator follows.
    headless::clearSoundEvents();
    clickAt(sound);
    EXPECT_EQ(game->soundOn, 0);
    EXPECT_EQ(played(buttonSound), 1);
    EXPECT_TRUE(presents(TextureId::Indicator, off, 479, 456));
    // Over the indicator itself still counts as over the button.
    clickAt(sys::Point{500, 470});
    EXPECT_EQ(game->soundOn, 1);
    // Still the 1 from the click before: the button sound is decided before the flag flips, and at
    // that moment the sound was off.
    EXPECT_EQ(played(buttonSound), 1);
    EXPECT_TRUE(presentsButton(TextureId::Sound, sound, 1));
}

// Column 20 lies left of the leftmost button, which starts at 185, so the pointer hovers nothing
// on the four screens and the crosshair covers none of the compared pictures.
TEST_F(ScreensTest, ButtonsShowTheirNormalPictureWhenNotHovered) {
    for (const int32_t screen : {Screen::MainMenu, Screen::Help, Screen::Credits,
                                 Screen::ExitScreen}) {
        game->screen = screen;
        hoverAt({20, 590});
        for (const ButtonCase& b : buttons) {
            if (b.screen != screen) continue;
            SCOPED_TRACE(b.name);
            EXPECT_TRUE(presentsButton(b.texture, b.box, 0));
        }
    }
}

}  // namespace
