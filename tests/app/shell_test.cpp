// The program's shell: the record's first state, start-up, the window procedure, the main loop,
// and the release and rebuild of every platform object on a focus change.
#include <atomic>
#include <cstdio>
#include <cstring>
#include <string>

#include "support/harness.h"

namespace {

using test::GameTest;

// The record is built directly, without the fixture, so these are the values its constructor
// leaves before any set-up has run.
TEST(GameRecord, StartsOnTheMainMenuWithNothingSetUp) {
    headless::reset();
    Game game;
    EXPECT_EQ(game.screen, Screen::MainMenu);
    EXPECT_EQ(game.running, 1);
    EXPECT_EQ(game.paused, 0);
    EXPECT_EQ(game.clickPending, 0);
    EXPECT_EQ(game.musicOn, 1);
    EXPECT_EQ(game.soundOn, 1);
    EXPECT_EQ(game.gamePlayed, 0);
    EXPECT_EQ(game.level, 1);
    EXPECT_EQ(game.score, 0);
    EXPECT_EQ(game.medal, 0);
    EXPECT_EQ(game.introTimer, 60);
    EXPECT_EQ(game.linkSoundCooldown, 0);
    EXPECT_EQ(game.gunCooldown, 0);
    EXPECT_EQ(game.spawnTimer, 0);
    EXPECT_EQ(game.actors, nullptr);
    EXPECT_EQ(game.playerName[0], 0);
    // The cursor is the index of the last character typed, so -1 goes with an empty name: the
    // first letter moves it to 0, and "Ann" puts it at 2.
    EXPECT_EQ(game.nameCursor, -1);
    EXPECT_EQ(game.scoreUnranked, 1);
    EXPECT_EQ(game.directDraw, nullptr);
    EXPECT_EQ(game.primarySurface, nullptr);
    EXPECT_EQ(game.backSurface, nullptr);
    for (const auto& t : game.textures) EXPECT_EQ(t, nullptr);
    EXPECT_EQ(game.musicLoader, nullptr);
    EXPECT_EQ(game.musicPerformance, nullptr);
    for (const SoundSlot& s : game.sounds) {
        EXPECT_EQ(s.segment, nullptr);
        EXPECT_EQ(s.audioPath, nullptr);
        EXPECT_EQ(s.buffer3D, nullptr);
    }
    // Releasing before any set-up finds nothing to release.
    game.releaseResources();
    EXPECT_EQ(headless::liveSurfaces(), 0);
    EXPECT_TRUE(headless::soundEvents().empty());
}

// Everything a frame of play keeps in the record, to compare across a focus change.
struct Snapshot {
    // The paused flag and the pending click are not among these fields, so a click made during the
    // pause does not count as a difference.
    int32_t screen, level, lives, health, score, frags, medal, introTimer, gunCooldown,
        spawnTimer, innocentsShot, nameCursor, musicOn, soundOn;
    // Compared as an address: after the return the record must point at the very same actors, not
    // at an equal copy.
    Actor* actors;
    char name[20];
    bool operator==(const Snapshot& o) const { return std::memcmp(this, &o, sizeof o) == 0; }
};
Snapshot snapshot(const Game& g) {
    Snapshot s{};
    s = {g.screen, g.level, g.lives, g.health, g.score, g.frags, g.medal, g.introTimer,
         g.gunCooldown, g.spawnTimer, g.innocentsShot, g.nameCursor, g.musicOn, g.soundOn,
         g.actors, {}};
    // Takes all 20 bytes rather than stopping at the terminator, so whatever lies behind the name
    // is compared too.
    std::memcpy(s.name, g.playerName, sizeof s.name);
    return s;
}

TEST_F(GameTest, FocusLossReleasesEverythingAndItsReturnRebuildsItKeepingTheGame) {
    // These values differ from those of a new record, such as level 1, score 0 and intro timer 60,
    // so a set-up that restarted the game would show in the comparison below.
    game->level = 2;
    game->lives = 2;
    game->health = 70;
    game->score = 345;
    game->frags = 7;
    game->introTimer = 33;
    game->musicOn = 0;
    std::strcpy(game->playerName, "Ann");
    game->nameCursor = 2;
    const Snapshot before = snapshot(*game);
    const int surfaces = headless::liveSurfaces();
    // One surface for each texture, and two more for the primary and the back surface.
    EXPECT_EQ(surfaces, 2 + TextureCount);

    // Posting only queues the message; the single turn that follows takes it from the queue and
    // does the release.
    headless::post({sys::MessageKind::KillFocus, 0});
    test::runTurns(*game, 1);
    EXPECT_EQ(game->paused, 1);
    EXPECT_EQ(headless::liveSurfaces(), 0);
    EXPECT_EQ(headless::liveDevices(), 0);
    EXPECT_EQ(headless::liveAudioObjects(), 0);
    EXPECT_EQ(game->directDraw, nullptr);

    // A second loss releases nothing more; a click while paused waits for the next screen.
    const int frames = headless::framesPresented();
    // A turn handles one message, so two of the five turns use up this pair and the other three
    // run with an empty queue. The frame count must stand still through all of them.
    headless::post({sys::MessageKind::KillFocus, 0});
    headless::postClick();
    test::runTurns(*game, 5);
    EXPECT_EQ(game->paused, 1);
    EXPECT_EQ(game->clickPending, 1);
    EXPECT_EQ(headless::framesPresented(), frames);

    // Emptied here so that the first sound found below is the first one after the rebuild.
    headless::clearSoundEvents();
    headless::post({sys::MessageKind::SetFocus, 0});
    test::runTurns(*game, 1);
    EXPECT_EQ(game->paused, 0);
    EXPECT_EQ(headless::liveSurfaces(), surfaces);
    EXPECT_NE(game->textures[TextureId::Ape], nullptr);
    // The turn that handles the return also draws a frame, so this holds only because that frame
    // leaves the listed fields alone, the intro timer included.
    EXPECT_TRUE(snapshot(*game) == before);
    // The music starts again from every set-up, even with the Music switch off.
    const std::vector<std::string> played = headless::soundsPlayed();
    // An assertion that stops the test, because front() on an empty list is undefined.
    ASSERT_FALSE(played.empty());
    EXPECT_EQ(played.front(), "Audio\\BkGnd.mus");
}

TEST_F(GameTest, FocusGainedWhileRunningChangesNothing) {
    game->screen = Screen::Playing;
    game->lives = 3;
    game->health = 100;
    game->spawnTimer = 1000000;
    test::runTurns(*game, 30);
    // These three pointers serve only to compare identity afterwards; the record keeps ownership
    // of the objects.
    const sys::DisplayDevice* device = game->directDraw.get();
    const sys::Surface* ape = game->textures[TextureId::Ape].get();
    const sys::Segment* music = game->sounds[SoundId::BkGnd].segment.get();
    // The caret, which play does not draw, is where a second set-up would restart it.
    game->caretSprite.frame = 1;
    game->caretSprite.tick = 5;
    const int frames = headless::framesPresented();
    // Clears what the thirty turns may have logged, so the empty list expected below speaks for
    // the next three turns alone.
    headless::clearSoundEvents();

    headless::post({sys::MessageKind::SetFocus, 0});
    test::runTurns(*game, 3);
    EXPECT_EQ(game->paused, 0);
    // The turn that takes the focus message presents its frame like the other two.
    EXPECT_EQ(headless::framesPresented(), frames + 3);
    // No second set-up: the same device, pictures and sounds, no file read, no music restart.
    EXPECT_EQ(game->directDraw.get(), device);
    EXPECT_EQ(game->textures[TextureId::Ape].get(), ape);
    EXPECT_EQ(game->sounds[SoundId::BkGnd].segment.get(), music);
    EXPECT_EQ(headless::liveSurfaces(), 2 + TextureCount);
    EXPECT_TRUE(headless::soundEvents().empty());
    EXPECT_EQ(game->caretSprite.frame, 1);
    EXPECT_EQ(game->caretSprite.tick, 5);
}

// The five sprites of the record: what each is cut from, its frames and their pace.
struct FixedSprite {
    const char* name;
    // A pointer to member names a field of Game without needing a record, so one table serves any
    // instance: g.*f.sprite picks the sprite out of g.
    Sprite Game::*sprite;
    int32_t kind, frameCount, frameDelay, width, height;
};
// The three single-frame sprites carry a delay of 9999; the caret with 2 frames and the cartridge
// case with 3 are the ones that have another frame to step to.
constexpr FixedSprite fixedSprites[] = {
    {"crosshair", &Game::cursorSprite, SpriteKind::MousePtr, 1, 9999, 16, 15},
    {"caret", &Game::caretSprite, SpriteKind::Blinker, 2, 8, 31, 10},
    {"gun", &Game::gunSprite, SpriteKind::Gun, 1, 9999, 120, 123},
    {"cartridge case", &Game::shellSprite, SpriteKind::Bullet, 3, 6, 12, 11},
    {"muzzle flash", &Game::muzzleSprite, SpriteKind::GunFire, 1, 9999, 37, 32},
};

// Call this before a frame draws any of the five, or take the drawing back first: drawing a sprite
// advances its tick, and a fresh one has frame and tick at 0.
void expectFixedSpritesFresh(const Game& g) {
    for (const FixedSprite& f : fixedSprites) {
        SCOPED_TRACE(f.name);
        const Sprite& s = g.*f.sprite;
        EXPECT_EQ(s.kind, f.kind);
        EXPECT_EQ(s.frameCount, f.frameCount);
        EXPECT_EQ(s.frameDelay, f.frameDelay);
        EXPECT_EQ(s.width, f.width);
        EXPECT_EQ(s.height, f.height);
        EXPECT_EQ(s.frame, 0);
        EXPECT_EQ(s.tick, 0);
    }
}

TEST_F(GameTest, FiveFixedSpritesStartAfreshAtEverySetUp) {
    expectFixedSpritesFresh(*game);
    // The second round begins with sprites that a focus return has already rebuilt once, which
    // shows that the restart is repeatable.
    for (int cycle = 1; cycle <= 2; ++cycle) {
        SCOPED_TRACE(testing::Message() << "focus return " << cycle);
        for (const FixedSprite& f : fixedSprites) {
            // Where play and the name entry leave them.
            Sprite& s = game->*f.sprite;
            // The last frame is 2 for the cartridge case and 1 for the caret, but 0 for the
            // single-frame sprites; for those the tick of 3 is what reveals a missing restart.
            s.frame = f.frameCount - 1;
            s.tick = 3;
        }
        // Both messages are queued together, yet one is handled per turn: the first turn must
        // leave the game paused, and the second must resume it and draw.
        headless::post({sys::MessageKind::KillFocus, 0});
        headless::post({sys::MessageKind::SetFocus, 0});
        game->screen = Screen::HighScores;  // a frame that draws only the crosshair
        test::runTurns(*game, 1);
        ASSERT_EQ(game->paused, 1);
        test::runTurns(*game, 1);
        ASSERT_EQ(game->paused, 0);
        // The frame that followed drew the crosshair once.
        EXPECT_EQ(game->cursorSprite.tick, 1);
        // Takes back the one tick just accounted for, so that the same check can be applied to all
        // five sprites.
        game->cursorSprite.tick = 0;
        expectFixedSpritesFresh(*game);
    }
}

// Four messages are queued. One turn leaves 3 and two more leave 1, and each of the three turns
// still presents a frame, so handling a message does not cost a frame.
TEST_F(GameTest, OneMessageIsHandledPerTurn) {
    for (int i = 0; i < 3; ++i) headless::postClick();
    headless::post({sys::MessageKind::Other, 0});
    test::runTurns(*game, 1);
    EXPECT_EQ(headless::queuedMessages(), 3u);
    test::runTurns(*game, 2);
    EXPECT_EQ(headless::queuedMessages(), 1u);
    EXPECT_EQ(headless::framesPresented(), 3);
}

TEST_F(GameTest, EscapeShowsTheMainMenuOnEveryScreenButTheExitScreen) {
    const int32_t screens[] = {Screen::MainMenu, Screen::Playing,  Screen::Victory,
                               Screen::GameOver, Screen::Help,     Screen::HighScores,
                               Screen::EnterName, Screen::Credits, Screen::LevelIntro,
                               Screen::LevelWon, Screen::ExitScreen};
    for (const int32_t screen : screens) {
        SCOPED_TRACE(screen);
        game->screen = screen;
        game->score = 55;
        // Dispatching delivers the message straight away, without a turn, so no frame can change
        // the screen between the key and the check.
        sys::dispatchMessage({sys::MessageKind::KeyDown, sys::KeyEscape});
        EXPECT_EQ(game->screen, screen == Screen::ExitScreen ? Screen::ExitScreen : Screen::MainMenu);
        EXPECT_EQ(game->score, 55);
        sys::dispatchMessage({sys::MessageKind::KeyDown, sys::KeySpace});
    }
}

TEST_F(GameTest, CharactersReachTheNameOnlyOnTheNameEntry) {
    for (const int32_t screen : {Screen::MainMenu, Screen::Playing, Screen::HighScores}) {
        game->screen = screen;
        sys::dispatchMessage({sys::MessageKind::Char, 'A'});
        // A cursor still at -1 shows that the letter was dropped and not stored for a later name
        // entry.
        EXPECT_EQ(game->nameCursor, -1);
    }
    game->screen = Screen::EnterName;
    sys::dispatchMessage({sys::MessageKind::Char, 'A'});
    EXPECT_EQ(game->nameCursor, 0);
    EXPECT_STREQ(game->playerName, "A");
}

TEST(MainLoop, EveryFrameTakesTwentyMillisecondsAsleepInOneWake) {
    // The tick count where the game starts, once so that its frames cross its wrap to zero.
    for (const uint32_t clock : {0u, 123457u, 0xFFFFFFF5u}) {
        SCOPED_TRACE(clock);
        headless::reset();
        test::enterFreshArtDir();
        headless::setClock(clock);
        Game* game = test::bootGame();
        const uint32_t start = headless::now();
        const uint32_t slept = headless::sleptTotal();
        const int wakes = headless::wakes();
        test::runTurns(*game, 50);
        EXPECT_EQ(headless::now() - start, 50u * 20u);
        EXPECT_EQ(headless::sleptTotal() - slept, 50u * 20u);
        EXPECT_EQ(headless::wakes() - wakes, 50);
        test::shutDownGame();
    }
}

TEST_F(GameTest, TheFrameWaitCountsFromTheFramesStart) {
    // However long the frame's own work takes (here at its flip), the next frame starts 20 ms
    // after it began, or at once when the work took that long already.
    const struct {
        uint32_t work;
        uint32_t period;
        int wakes;
    } cases[] = {{1, 20, 1}, {7, 20, 1}, {19, 20, 1}, {20, 20, 0}, {25, 25, 0}, {61, 61, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.work);
        sys::control::onPresent([&] { headless::advance(c.work); });
        const uint32_t start = headless::now();
        const int wakes = headless::wakes();
        test::runTurns(*game, 10);
        EXPECT_EQ(headless::now() - start, 10 * c.period);
        EXPECT_EQ(headless::wakes() - wakes, 10 * c.wakes);
    }
    sys::control::onPresent(nullptr);
}

TEST_F(GameTest, QuitEndsTheLoop) {
    headless::post({sys::MessageKind::Quit, 0});
    // The loop is entered directly instead of through a fixed number of turns, so the test
    // finishes only if the quit message makes the loop return.
    runMainLoop(*game);
    EXPECT_EQ(game->running, 0);
}

TEST(StartUp, RunsUntilQuitThenReleasesEverythingAndReturnsZero) {
    headless::reset();
    const std::string dir = test::enterFreshArtDir();
    int turns = 0;
    // The hook runs whenever the loop looks for a message and posts the quit on the tenth look.
    // Ten frames are expected, so the turn that receives the quit still presents one. It holds a
    // reference to the local counter and is therefore removed as soon as WinMain returns.
    headless::onPeek([&] {
        if (++turns == 10) headless::post({sys::MessageKind::Quit, 0});
    });
    EXPECT_EQ(WinMain(), 0);
    headless::onPeek(nullptr);
    EXPECT_FALSE(headless::cursorShown());
    EXPECT_EQ(headless::framesPresented(), 10);
    EXPECT_EQ(headless::liveSurfaces(), 0);
    EXPECT_EQ(headless::liveDevices(), 0);
    EXPECT_EQ(headless::liveAudioObjects(), 0);
    // WinMain releases the platform objects but leaves the record itself allocated. Deleting it
    // and clearing both globals keeps a stale record away from the tests that follow.
    delete theGame;
    theGame = nullptr;
    gameReady = 0;
}

TEST(StartUp, FocusMessagesBeforeTheRecordExistsAreIgnored) {
    headless::reset();
    test::enterFreshArtDir();
    // WinMain does not run here, so the window procedure is registered by hand; the dispatched
    // messages need it as their target.
    sys::registerWindowClass("DirectX App", windowProc);

    // The record is made and set up but not yet marked ready: focus changes do nothing.
    gameReady = 0;
    Game* game = new Game();
    theGame = game;
    ASSERT_GE(game->setUpResources(), 0);
    const int surfaces = headless::liveSurfaces();
    headless::clearSoundEvents();
    sys::dispatchMessage({sys::MessageKind::KillFocus, 0});
    EXPECT_EQ(game->paused, 0);
    EXPECT_EQ(headless::liveSurfaces(), surfaces);
    EXPECT_NE(game->directDraw, nullptr);
    // A return of focus has work to do only while the game is paused. Without this line the
    // unchanged state would prove nothing about the ready flag.
    game->paused = 1;
    sys::dispatchMessage({sys::MessageKind::SetFocus, 0});
    EXPECT_EQ(game->paused, 1);
    EXPECT_EQ(headless::liveSurfaces(), surfaces);
    EXPECT_TRUE(headless::soundEvents().empty());
    test::shutDownGame();
    ASSERT_EQ(headless::liveSurfaces(), 0);
    headless::clearSoundEvents();

    // While the window is made there is no record at all: nothing is set up or released.
    sys::dispatchMessage({sys::MessageKind::SetFocus, 0});
    sys::dispatchMessage({sys::MessageKind::KillFocus, 0});
    EXPECT_EQ(headless::liveDevices(), 0);
    EXPECT_EQ(headless::liveSurfaces(), 0);
    EXPECT_TRUE(headless::soundEvents().empty());
}

struct DisplayFailure {
    sys::faults::DisplayStep step;
    const char* name;  // of the test
    // Becomes part of a regular expression and must match the program's message letter for letter,
    // "Querry" included. A text with special characters would need escaping, as the bracket in the
    // exit line is.
    const char* text;
};

// Adds no set-up of its own; it only carries the parameter, so the test body resets the platform
// itself.
class DisplayFailureTest : public testing::TestWithParam<DisplayFailure> {};

TEST_P(DisplayFailureTest, ShowsItsMessageReleasesAndExitsWithMinusOne) {
    headless::reset();
    test::enterFreshArtDir();
    sys::faults::failDisplayStep(GetParam().step);
    EXPECT_EXIT(WinMain(), testing::ExitedWithCode(test::exitStatusMinusOne),
                std::string("InitDirectDraw failed: ") + GetParam().text +
                    "\nheadless: exit status -1 \\(surfaces 0, ");
}

std::string failureName(const testing::TestParamInfo<DisplayFailure>& info) {
    return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(
    EachStep, DisplayFailureTest,
    testing::Values(
        DisplayFailure{sys::faults::DisplayStep::CreateDevice, "CreateDevice",
                       "DirectDraw create failed"},
        DisplayFailure{sys::faults::DisplayStep::QueryInterface, "QueryInterface",
                       "Querry interface failed"},
        DisplayFailure{sys::faults::DisplayStep::CooperativeLevel, "CooperativeLevel",
                       "Set cooperative level failed"},
        DisplayFailure{sys::faults::DisplayStep::DisplayMode, "DisplayMode",
                       "Can't set suitable display mode"},
        DisplayFailure{sys::faults::DisplayStep::PrimarySurface, "PrimarySurface",
                       "Create Front Surface failed"},
        DisplayFailure{sys::faults::DisplayStep::BackBuffer, "BackBuffer",
                       "Create Back Surface failed"}),
    failureName);


// Ctrl+C in the terminal while set-up reads the art: the game ends at the next file it would
// load, as a quit ends it (status 0), not after reading every picture and sound. The files the
// threads that read ahead were reading when it came are read to their end, and no other is begun:
// at most three besides the one being read.
TEST(SetUpInterruptedTest, AQuitAskedWhileTheArtIsReadEndsTheGameBeforeTheNextFile) {
    constexpr int artFiles = TextureCount + SoundCount;
    for (const int asked : {1, 30, TextureCount, TextureCount + 4}) {
        SCOPED_TRACE(asked);
        headless::reset();
        test::enterFreshArtDir();
        static std::atomic<int> read;
        read = 0;
        const int askedAt = asked;
        sys::faults::whileReading = [askedAt] {
            if (++read == askedAt) headless::askToQuit();
        };
        headless::onExitProcess([askedAt] {
            const int n = read;
            std::fprintf(stderr, "files read: %d, within three of the one asked at: %s\n", n,
                         n >= askedAt && n <= askedAt + 3 ? "yes" : "no");
        });
        EXPECT_EXIT(WinMain(), testing::ExitedWithCode(0), "within three of the one asked at: yes\n");
    }
    // Not asked, set-up reads every file and the game plays.
    headless::reset();
    test::enterFreshArtDir();
    std::atomic<int> read{0};
    sys::faults::whileReading = [&] { ++read; };
    Game* game = test::bootGame();
    EXPECT_EQ(read, artFiles);
    EXPECT_EQ(game->running, 1);
    test::shutDownGame();
    headless::reset();
}

}  // namespace
