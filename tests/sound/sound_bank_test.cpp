// The sound bank on the headless back end: what set-up loads and plays, what a bad sound file
// does to start-up and to a focus return, where effects sit, and the two switches.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <ostream>
#include <string>
#include <system_error>
#include <vector>

#include "support/harness.h"

namespace {

using headless::SoundEvent;
using test::GameTest;

// The files in the order every set-up reads them, as the game writes their paths.
const std::vector<std::string> loadOrder = {
    "Audio\\BkGnd.mus",        "Audio\\Type.Aud",        "Audio\\GunFire.Aud",
    "Audio\\EnemyGunFire.Aud", "Audio\\InnocentCry.Aud", "Audio\\VokCry.Aud",
    "Audio\\MonsterDies.Aud",  "Audio\\Brask1.Aud",      "Audio\\Brask2.Aud",
    "Audio\\Brask3.Aud",       "Audio\\Button.Aud",      "Audio\\Timeout.Aud",
    "Audio\\MouseOver.Aud"};

// The paths of the Load events recorded since the last clear, in the order they happened.
std::vector<std::string> loadsRecorded() {
    std::vector<std::string> paths;
    for (const SoundEvent& e : headless::soundEvents())
        if (e.kind == SoundEvent::Load) paths.push_back(e.path);
    return paths;
}

// The comparison adds 1 for a match and 0 otherwise.
int countEvents(SoundEvent::Kind kind) {
    int n = 0;
    for (const SoundEvent& e : headless::soundEvents()) n += e.kind == kind;
    return n;
}

// Only queues the message; the game acts on it when turns are run afterwards.
void focusAway() { headless::post({sys::MessageKind::KillFocus, 0}); }
void focusBack() { headless::post({sys::MessageKind::SetFocus, 0}); }

// The set-up just recorded loaded all 13 files in order and then, as its last sound call, started
// the music as the primary sound.
void expectCompleteSetUp() {
    // Compares the whole list, so a missing, repeated or reordered load fails here.
    EXPECT_EQ(loadsRecorded(), loadOrder);
    const std::vector<SoundEvent>& events = headless::soundEvents();
    ASSERT_FALSE(events.empty());
    const SoundEvent& last = events.back();
    EXPECT_EQ(last.kind, SoundEvent::Play);
    EXPECT_EQ(last.path, "Audio\\BkGnd.mus");
    EXPECT_EQ(last.play, sys::PlayKind::Primary);
    EXPECT_TRUE(last.repeats);
    // The music must be the only thing played, not just the last.
    EXPECT_EQ(headless::soundsPlayed(), std::vector<std::string>{"Audio\\BkGnd.mus"});
}

// Checks the set-up made by the fixture first, then the one a focus return makes.
TEST_F(GameTest, EverySetUpLoadsTheThirteenSoundsInOrderThenStartsTheMusic) {
    expectCompleteSetUp();

    headless::clearSoundEvents();
    focusAway();
    test::runTurns(*game, 1);
    // Losing the focus must release every audio object, so the return has to build them all again.
    EXPECT_EQ(headless::liveAudioObjects(), 0);
    // Drops whatever the focus loss recorded, so that only the return's own loads are compared.
    headless::clearSoundEvents();
    focusBack();
    test::runTurns(*game, 1);
    expectCompleteSetUp();
}

// ---------------------------------------------------------------- bad sound files

enum class Damage { Missing, Garbage, Truncated };

struct BadFile {
    const char* path;  // as the game writes it
    Damage damage;
};

// Spoils one file on disk in place. A failed assertion here ends only this helper, not the test
// that called it, which goes on to its own checks.
void damage(const BadFile& bad) {
    const std::string file = sys::mapPath(bad.path);
    switch (bad.damage) {
        case Damage::Missing:
            // Also proves that the file was there to begin with.
            ASSERT_EQ(std::remove(file.c_str()), 0);
            break;
        case Damage::Garbage: {
            FILE* f = std::fopen(file.c_str(), "wb");
            ASSERT_NE(f, nullptr);
            // A fixed pattern, the same on every run: it starts 11, 48, 85, so the file doesn't
            // open with the RIFF tag.
            for (int i = 0; i < 4000; ++i) std::fputc((i * 37 + 11) & 0xFF, f);
            std::fclose(f);
            break;
        }
        // The RIFF header takes 12 bytes and the chunk header 8, so a cut at 30 leaves 10 bytes of
        // the format body.
        case Damage::Truncated:
            // Cut inside the format chunk: the header promises more than the file holds.
            ASSERT_EQ(::truncate(file.c_str(), 30), 0);
            break;
    }
}

// The place of a path in loadOrder, 2 for GunFire. A path that isn't listed gives the list's size,
// which would make the caller expect all the loads.
size_t loadIndex(const char* path) {
    size_t i = 0;
    while (i < loadOrder.size() && loadOrder[i] != path) ++i;
    return i;
}

// Set-up read every file before the bad one, showed the media message, closed the performance
// down and let go of the loader and the performance; nothing was played.
void expectMediaFailure(const Game& game, const BadFile& bad) {
    // The bad file itself is left out, so a failed load must record no Load event. For BkGnd.mus
    // the list is empty; for MouseOver.Aud it holds the 12 files before it.
    const std::vector<std::string> before(loadOrder.begin(),
                                          loadOrder.begin() + long(loadIndex(bad.path)));
    EXPECT_EQ(loadsRecorded(), before);
    // Fatal, because the next lines read the first box.
    ASSERT_EQ(headless::boxes().size(), 1u);
    EXPECT_EQ(headless::boxes()[0].caption, "Game");
    EXPECT_EQ(headless::boxes()[0].text, "Media not found, Program will now quit");
    EXPECT_EQ(countEvents(SoundEvent::CloseDown), 1);
    EXPECT_TRUE(headless::soundsPlayed().empty());
    EXPECT_EQ(game.musicLoader, nullptr);
    EXPECT_EQ(game.musicPerformance, nullptr);
}

// Covers the first file, the last and some between, so that set-up fails with nothing, a few or
// nearly all of the sounds loaded. Each pair of file and damage must be unique, as the test names
// are built from it.
const BadFile badFiles[] = {
    {"Audio\\BkGnd.mus", Damage::Missing},     {"Audio\\MouseOver.Aud", Damage::Missing},
    {"Audio\\GunFire.Aud", Damage::Garbage},   {"Audio\\BkGnd.mus", Damage::Garbage},
    {"Audio\\Timeout.Aud", Damage::Truncated}, {"Audio\\MouseOver.Aud", Damage::Truncated},
};

// GoogleTest finds this by argument lookup, so it has to stay in BadFile's namespace; without it a
// failure would show the struct's raw bytes.
void PrintTo(const BadFile& bad, std::ostream* out) { *out << bad.path << " " << int(bad.damage); }

// GoogleTest takes only letters, digits and underscores in these names, so the directory and the
// extension are cut off: GunFire.Aud with Garbage becomes GunFireGarbage.
std::string badFileName(const ::testing::TestParamInfo<BadFile>& info) {
    // Indexed by the enum's value, so the order must match Damage.
    static const char* const damages[] = {"Missing", "Garbage", "Truncated"};
    std::string name = info.param.path + 6;  // after "Audio\\"
    name = name.substr(0, name.find('.'));
    return name + damages[int(info.param.damage)];
}

// Start-up from the entry point, in an art directory with one bad sound file.
class BadSoundAtStartUp : public ::testing::TestWithParam<BadFile> {
protected:
    // Enters the art directory without starting the game, which leaves the test time to spoil a
    // file before WinMain reads it.
    void SetUp() override {
        headless::reset();
        dir = test::enterFreshArtDir();
    }
    void TearDown() override {
        test::shutDownGame();
        // Checked once the game is shut down and before the back end is reset, so that it counts
        // what the game itself left behind.
        EXPECT_EQ(headless::liveAudioObjects(), 0);
        headless::reset();
        std::error_code ignored;
        const std::string ours = (std::filesystem::temp_directory_path() / "gallery-test-").string();
        // Removes the directory only if its path begins with the tests' own temporary prefix,
        // which an empty dir doesn't. The error code keeps a failed removal from throwing.
        if (dir.rfind(ours, 0) == 0) std::filesystem::remove_all(dir, ignored);
    }
    std::string dir;
};

TEST_P(BadSoundAtStartUp, ShowsTheMediaMessageAndReturnsWithoutEnteringTheLoop) {
    damage(GetParam());
    // The failed start still returns 0; the message box and the counts below are what tell it from
    // a normal run.
    EXPECT_EQ(WinMain(), 0);
    // The game object outlives WinMain, which lets the check below look at its pointers.
    ASSERT_NE(theGame, nullptr);
    expectMediaFailure(*theGame, GetParam());
    EXPECT_EQ(headless::turns(), 0);
    EXPECT_EQ(headless::framesPresented(), 0);
}

INSTANTIATE_TEST_SUITE_P(Files, BadSoundAtStartUp, ::testing::ValuesIn(badFiles), badFileName);

// GameTest is already a test class, so only the parameter interface is added; TestWithParam would
// bring in a second Test base.
class BadSoundOnFocusReturn : public GameTest, public ::testing::WithParamInterface<BadFile> {};

TEST_P(BadSoundOnFocusReturn, EndsTheLoopAndKeepsTheGamePaused) {
    test::runTurns(*game, 2);
    focusAway();
    test::runTurns(*game, 1);
    // Taken after the focus is lost, so that any frame drawn during the failed return shows up as
    // a difference.
    const int framesBefore = headless::framesPresented();
    // The sounds were already loaded once from good files; only the set-up on focus return meets
    // the damage.
    damage(GetParam());
    headless::clearSoundEvents();
    focusBack();

    // The loop must end by itself; the hook only keeps a broken game from running for ever.
    constexpr int turnLimit = 50;
    // The hook captures this fixture, so it is taken off again as soon as the loop returns.
    headless::onPeek([this] {
        if (headless::turns() > turnLimit) game->running = 0;
    });
    const int turnsBefore = headless::turns();
    runMainLoop(*game);
    headless::onPeek(nullptr);

    // One turn handles the focus message and ends the loop. Had the hook stopped it instead, the
    // count would be far higher.
    EXPECT_EQ(headless::turns() - turnsBefore, 1);
    EXPECT_EQ(game->running, 0);
    EXPECT_EQ(game->paused, 1);
    EXPECT_EQ(headless::framesPresented(), framesBefore);
    expectMediaFailure(*game, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Files, BadSoundOnFocusReturn, ::testing::ValuesIn(badFiles), badFileName);

// ---------------------------------------------------------------- effects and switches

struct PointerPlace {
    // The pointer in pixels and the position expected for it: (x - 400) / 800 and (y - 300) / 600.
    // Column 799 gives 399 / 800 = 0.49875, and row 599 gives 299 / 600 = 0.49833.
    int32_t x, y;
    float soundX, soundY;
};

// The effect sounds from the pointer's side of the screen: +x is to the right, +y downwards.
constexpr PointerPlace pointerPlaces[] = {
    {400, 300, 0.0f, 0.0f},    {0, 0, -0.5f, -0.5f},         {799, 599, 0.49875f, 0.49833333f},
    {799, 0, 0.49875f, -0.5f}, {0, 599, -0.5f, 0.49833333f},
};

TEST_F(GameTest, AnEffectIsPlacedAtThePointerAndPlaysOverTheMusic) {
    for (const PointerPlace& place : pointerPlaces) {
        SCOPED_TRACE(testing::Message() << "pointer at " << place.x << ", " << place.y);
        headless::clearSoundEvents();
        headless::setPointer(place.x, place.y);
        game->playSound(SoundId::GunFire);

        // Playing an effect reads the pointer into the game's cursor, and the position is worked
        // out from there.
        EXPECT_EQ(game->cursor.x, place.x);
        EXPECT_EQ(game->cursor.y, place.y);
        const std::vector<SoundEvent>& events = headless::soundEvents();
        ASSERT_FALSE(events.empty());
        const SoundEvent& play = events.back();
        EXPECT_EQ(play.kind, SoundEvent::Play);
        EXPECT_EQ(play.path, "Audio\\GunFire.Aud");
        EXPECT_EQ(play.play, sys::PlayKind::Secondary);
        EXPECT_FLOAT_EQ(play.x, place.soundX);
        EXPECT_FLOAT_EQ(play.y, place.soundY);
        EXPECT_EQ(play.z, 0.0f);
        // Starting an effect must not stop the music under it.
        EXPECT_EQ(countEvents(SoundEvent::Stop), 0);
    }
}

TEST_F(GameTest, EachEffectPlaysItsOwnFile) {
    struct Effect {
        int32_t id;
        const char* path;
    };
    constexpr Effect effects[] = {
        {SoundId::Timeout, "Audio\\Timeout.Aud"},
        {SoundId::Button, "Audio\\Button.Aud"},
        {SoundId::Type, "Audio\\Type.Aud"},
        {SoundId::MouseOver, "Audio\\MouseOver.Aud"},
        {SoundId::Brask1, "Audio\\Brask1.Aud"},
        {SoundId::Brask2, "Audio\\Brask2.Aud"},
        {SoundId::Brask3, "Audio\\Brask3.Aud"},
        {SoundId::GunFire, "Audio\\GunFire.Aud"},
        {SoundId::EnemyGunFire, "Audio\\EnemyGunFire.Aud"},
        {SoundId::InnocentCry, "Audio\\InnocentCry.Aud"},
        {SoundId::VokCry, "Audio\\VokCry.Aud"},
        {SoundId::MonsterDies, "Audio\\MonsterDies.Aud"},
    };
    // Forgets the music started by set-up, which would otherwise head the list of sounds played.
    headless::clearSoundEvents();
    std::vector<std::string> expected;
    for (const Effect& effect : effects) {
        game->playSound(effect.id);
        expected.push_back(effect.path);
    }
    EXPECT_EQ(headless::soundsPlayed(), expected);
}

TEST_F(GameTest, WithSoundOffNoEffectPlaysAndThePointerIsNotRead) {
    game->switchSound();
    EXPECT_EQ(game->soundOn, 0);
    headless::clearSoundEvents();
    // Differs from the pointer set next, so that any read of the pointer would show in the cursor.
    game->cursor = {123, 45};
    headless::setPointer(700, 500);
    game->playSound(SoundId::GunFire);
    game->playSound(SoundId::MonsterDies);
    EXPECT_TRUE(headless::soundEvents().empty());
    EXPECT_EQ(game->cursor.x, 123);
    EXPECT_EQ(game->cursor.y, 45);

    game->switchSound();
    EXPECT_EQ(game->soundOn, 1);
    game->playSound(SoundId::GunFire);
    EXPECT_EQ(headless::soundsPlayed(), std::vector<std::string>{"Audio\\GunFire.Aud"});
    // With sound on again the same call does read the pointer.
    EXPECT_EQ(game->cursor.x, 700);
}

TEST_F(GameTest, MusicSwitchOffStopsEffectsTooAndOnStartsTheMusicAgain) {
    game->playSound(SoundId::MonsterDies);
    headless::clearSoundEvents();
    game->switchMusic();
    EXPECT_EQ(game->musicOn, 0);
    // A single Stop silences the music and the effect together.
    EXPECT_EQ(countEvents(SoundEvent::Stop), 1);
    EXPECT_TRUE(headless::soundsPlayed().empty());

    headless::clearSoundEvents();
    game->switchMusic();
    EXPECT_EQ(game->musicOn, 1);
    ASSERT_EQ(headless::soundsPlayed(), std::vector<std::string>{"Audio\\BkGnd.mus"});
    EXPECT_EQ(headless::soundEvents().back().play, sys::PlayKind::Primary);
    EXPECT_EQ(countEvents(SoundEvent::Stop), 0);
}

// The music loops for as long as it is on; an effect plays once, over it.
TEST_F(GameTest, TheMusicRepeatsForEverAndEffectsPlayOnce) {
    // Returns copies, so the plays can still be checked after the events are cleared.
    const auto playsOf = [] {
        std::vector<SoundEvent> plays;
        for (const SoundEvent& e : headless::soundEvents())
            if (e.kind == SoundEvent::Play) plays.push_back(e);
        return plays;
    };
    std::vector<SoundEvent> plays = playsOf();
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(plays[0].path, "Audio\\BkGnd.mus");
    EXPECT_TRUE(plays[0].repeats);

    headless::clearSoundEvents();
    game->playSound(SoundId::GunFire);
    game->playSound(SoundId::MonsterDies);
    // Off, then on: the first press plays nothing, so the music's new start is the third play.
    game->switchMusic();
    game->switchMusic();
    plays = playsOf();
    ASSERT_EQ(plays.size(), 3u);
    EXPECT_FALSE(plays[0].repeats);
    EXPECT_FALSE(plays[1].repeats);
    EXPECT_EQ(plays[2].path, "Audio\\BkGnd.mus");
    EXPECT_TRUE(plays[2].repeats);
}

TEST_F(GameTest, FocusReturnRestartsTheMusicWhileTheSwitchStaysOff) {
    game->switchMusic();
    focusAway();
    focusBack();
    // Both focus messages are still waiting in the queue here, so clearing now loses nothing of
    // the set-up that the turns below run.
    headless::clearSoundEvents();
    test::runTurns(*game, 3);
    // Set-up starts the music whatever the switch says and leaves the switch at 0, so the music
    // sounds while musicOn is off.
    EXPECT_EQ(game->musicOn, 0);
    expectCompleteSetUp();

    // One press turns the switch on and starts the music anew.
    headless::clearSoundEvents();
    // The press flips musicOn from 0 to 1, so it starts the music, although it was already
    // playing, instead of stopping it.
    game->switchMusic();
    EXPECT_EQ(game->musicOn, 1);
    EXPECT_EQ(headless::soundsPlayed(), std::vector<std::string>{"Audio\\BkGnd.mus"});
}

}  // namespace
