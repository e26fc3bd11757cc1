// Actors: making one, the list that holds them, timed spawning by the level's tables, and the
// start of a level.
#include <new>

#include "game/game.h"
#include "gameplay/spawn_tables.h"
#include "platform/process.h"

namespace {

constexpr int32_t lastLevel = 3;
constexpr int32_t peacefulOdds = 5;  // one pop-up in five waves a flag
constexpr int32_t walkerOdds = 3;    // a walker row spawns on one attempt in three
constexpr int32_t holdFrames = 50;
constexpr int32_t flagFrames = 175;
constexpr int32_t driftSpanBase = 30;
constexpr int32_t driftSpanRange = 30;

// Relies on SpriteKind's order: TeethMonster, Evil, FireMonsterL and FireMonsterR are neighbours.
bool isPopUp(int32_t kind) {
    return kind >= SpriteKind::TeethMonster && kind <= SpriteKind::FireMonsterR;
}
bool isWalker(int32_t kind) { return kind >= SpriteKind::Ape && kind <= SpriteKind::AxeMonster; }

// A fixed row's x, or the walker's drawn place off the screen.
int32_t rowX(const SpawnRow& row) {
    switch (row.entry) {
        // With a remainder of 0 to 349 this gives 900 to 1249; the left case gives -200 down to
        // -549.
        case Entry::FromRight: return sys::rand() % walkerEntryRange + walkerRightStart;
        case Entry::FromLeft: return walkerLeftStart - sys::rand() % walkerEntryRange;
        case Entry::Fixed: break;
    }
    return row.x;
}

}  // namespace

// Expects a fresh Actor, since fields the chosen branch skips keep their defaults; a walker's
// prop, for one, is not set up.
void Game::initActor(Actor& actor, int32_t x, int32_t y, int32_t heading, int32_t kind,
                     int32_t frameCount, int32_t frameDelay, int32_t width, int32_t height) {
    actor.x = x;
    actor.y = y;
    actor.heading = heading;
    if (isPopUp(kind)) {
        if (sys::rand() % peacefulOdds != 0) {
            actor.role = ActorRole::Hostile;
            initSprite(actor.prop, SpriteKind::Barrel, 6, 6, 28, 28);
        } else {
            actor.role = ActorRole::Peaceful;
            initSprite(actor.prop, SpriteKind::PeaceFlag, 4, 4, 86, 86);
            actor.flagTimer = flagFrames;
        }
        // Set for both roles: move lets a fire monster step only while this is nonzero.
        // updatePopUp counts it down for a Hostile one alone, so a Peaceful one keeps walking.
        actor.holdTimer = holdFrames;
    } else {
        actor.role = isWalker(kind) ? ActorRole::Hostile : ActorRole::Effect;
    }
    if (heading != Heading::Still) {
        actor.driftPositive = sys::rand() % 2 != 0;
        actor.driftCount = 0;
        actor.driftSpan = sys::rand() % driftSpanRange + driftSpanBase;
    }
    initSprite(actor.body, kind, frameCount, frameDelay, width, height);
}

void Game::spawnActor(int32_t x, int32_t y, int32_t heading, int32_t kind, int32_t frameCount,
                      int32_t frameDelay, int32_t width, int32_t height) {
    // A place is taken while an actor of the same kind stands on it.
    for (const Actor* a = actors; a; a = a->next)
        if (a->body.kind == kind && a->x == x && a->y == y) return;
    // The nothrow form returns null on failure, which the check below needs; plain new would throw
    // instead.
    Actor* actor = new (std::nothrow) Actor();
    if (!actor) {
        sys::messageBox("Memory Allocation Failure", "Game");
        releaseResources();
        sys::exitProcess(-1);
    }
    initActor(*actor, x, y, heading, kind, frameCount, frameDelay, width, height);
    // Pushed at the front, so a flash or explosion spawned during updateActors is not visited
    // until the next walk.
    actor->next = actors;
    actors = actor;
}

void Game::clearActors() {
    while (actors) {
        Actor* old = actors;
        actors = old->next;
        delete old;
    }
}

void Game::trySpawn() {
    if (spawnTimer > 0) {
        --spawnTimer;
        return;
    }
    // Reloaded before the tests below, so an attempt that spawns nothing also waits the full time:
    // 43 frames on level 1, 39 on level 3.
    spawnTimer = 45 - 2 * level;
    if (level < 1 || level > lastLevel) return;
    const LevelSpawns& spawns = levelSpawns[level - 1];
    const SpawnTable& table = spawns.tables[spawns.tableCount > 1 ? sys::rand() % 2 : 0];
    const SpawnRow& row = table.rows[sys::rand() % table.rowCount];
    // On level 1, 2 of the 11 rows are walkers, so an attempt passes with one at odds of 2/11 *
    // 1/3, about 6%.
    if (row.entry != Entry::Fixed && sys::rand() % walkerOdds != 0) return;
    const int32_t x = rowX(row);
    spawnActor(x, row.y, row.heading, row.kind, row.frameCount, row.frameDelay, row.width,
               row.height);
}

// Clears the old list first, so the walker placed here, free of the one-in-three draw, is the
// level's first actor. Zeroing frags lets drawPlayScreen call trySpawn again; score, lives and
// health are left alone.
void Game::startLevel() {
    clearActors();
    if (level >= 1 && level <= lastLevel) {
        const SpawnRow& row = levelWalkers[level - 1][sys::rand() % 2];
        const int32_t x = rowX(row);
        spawnActor(x, row.y, row.heading, row.kind, row.frameCount, row.frameDelay, row.width,
                   row.height);
    }
    frags = 0;
}
