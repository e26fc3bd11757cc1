/*
 * Tests a game record against the ranges and relations it must keep between turns, and stops at
 * the first one broken, leaving a sentence that names it and, for numbers, the value found. The
 * table of screen names serves twice: as text for printing and as the list of screens that count
 * as valid.
 */
#include <cstring>

#include "sim/sim.h"

namespace sim {

namespace {

// With present true every object must be set, with false every one must be null; a half-built or
// half-released set fails either way.
bool allPlatformObjects(const Game& g, bool present) {
    auto is = [present](const void* p) { return (p != nullptr) == present; };
    if (!is(g.directDraw.get()) || !is(g.primarySurface.get()) || !is(g.backSurface.get()) ||
        !is(g.musicLoader.get()) || !is(g.musicPerformance.get()))
        return false;
    for (const auto& t : g.textures)
        if (!is(t.get())) return false;
    for (const SoundSlot& s : g.sounds)
        if (!is(s.segment.get())) return false;
    return true;
}

}  // namespace

// Returns null for an unknown number, so callers must test before printing. A new screen has to be
// added here or checkInvariants rejects it.
const char* screenName(int32_t screen) {
    switch (screen) {
        case Screen::MainMenu: return "MainMenu";
        case Screen::Playing: return "Playing";
        case Screen::Victory: return "Victory";
        case Screen::GameOver: return "GameOver";
        case Screen::Help: return "Help";
        case Screen::HighScores: return "HighScores";
        case Screen::EnterName: return "EnterName";
        case Screen::Credits: return "Credits";
        case Screen::LevelIntro: return "LevelIntro";
        case Screen::ExitScreen: return "ExitScreen";
        case Screen::LevelWon: return "LevelWon";
        default: return nullptr;
    }
}

// Writes to problem only on failure.
bool checkInvariants(const Game& g, std::string& problem) {
    auto fail = [&](const std::string& what) {
        problem = what;
        return false;
    };
    if (!screenName(g.screen)) return fail("screen " + std::to_string(g.screen));
    if (g.level < 1 || g.level > 3) return fail("level " + std::to_string(g.level));
    // Lives and health are tested only while gamePlayed is set. Health moves in tens: 70 passes,
    // 75 and 0 fail.
    if (g.gamePlayed) {
        if (g.lives > 3) return fail("lives " + std::to_string(g.lives));
        if (g.health < 10 || g.health > 100 || g.health % 10)
            return fail("health " + std::to_string(g.health));
    }
    if (g.score < 0) return fail("score " + std::to_string(g.score));
    if (g.frags < 0) return fail("frags " + std::to_string(g.frags));
    if (g.innocentsShot < 0) return fail("innocentsShot " + std::to_string(g.innocentsShot));
    if (g.medal < 0 || g.medal > 3) return fail("medal " + std::to_string(g.medal));
    if (g.introTimer < 0 || g.introTimer > 60) return fail("introTimer " + std::to_string(g.introTimer));
    if (g.linkSoundCooldown < 0 || g.linkSoundCooldown > 45)
        return fail("linkSoundCooldown " + std::to_string(g.linkSoundCooldown));
    if (g.gunCooldown < 0 || g.gunCooldown > 20) return fail("gunCooldown " + std::to_string(g.gunCooldown));
    if (g.nameCursor < -1 || g.nameCursor > 15) return fail("nameCursor " + std::to_string(g.nameCursor));
    // nameCursor is the index of the last character, -1 for an empty name: "Bot" has length 3 and
    // cursor 2. The range test above must come first, so that the sum is not negative when cast.
    // strnlen stays within the array even if the terminator is gone.
    if (strnlen(g.playerName, sizeof g.playerName) != size_t(g.nameCursor + 1))
        return fail("playerName holds more or less than nameCursor + 1 characters");
    if (!allPlatformObjects(g, !g.paused))
        return fail(g.paused ? "a platform object is set while paused"
                             : "a platform object is missing while running");
    size_t count = 0;
    // A list linked back into itself would hang the check, so the walk gives up at actor 100001.
    for (const Actor* a = g.actors; a; a = a->next)
        if (++count > 100000) return fail("the actor list does not end");
    return true;
}

}  // namespace sim
