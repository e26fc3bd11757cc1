// Making actors, timed spawning from the level tables, and the start of a level, predicted draw
// by draw from the seed.
#include <cstdlib>
#include <new>

#include "gameplay/gameplay_support.h"

namespace {

using namespace gameplay_test;

// What the towns may spawn, row by row, as the game's designers listed it.
enum Place { Fixed, FromRight, FromLeft };
// For a FromRight or FromLeft row, x is only a placeholder: drawX reads it for Fixed rows and
// draws a position for the others.
struct Row {
    int32_t kind, x, y, heading, frameCount, frameDelay, width, height;
    Place place;
};
#define TEETH(x, y) {SpriteKind::TeethMonster, x, y, Heading::Still, 2, 10, 102, 106, Fixed}
#define EVIL(x, y) {SpriteKind::Evil, x, y, Heading::Still, 4, 8, 121, 144, Fixed}
#define FIRE_L(x, y, h) {SpriteKind::FireMonsterL, x, y, Heading::h, 10, 5, 75, 102, Fixed}
#define FIRE_R(x, y, h) {SpriteKind::FireMonsterR, x, y, Heading::h, 10, 5, 75, 102, Fixed}
const Row axeFromRight = {SpriteKind::AxeMonster, 0, 396, Heading::Left, 2, 6, 120, 147, FromRight};
const Row axeFromLeft = {SpriteKind::AxeMonster, 0, 396, Heading::Right, 2, 6, 120, 147, FromLeft};
const Row apeFromRight = {SpriteKind::Ape, 0, 456, Heading::Left, 1, 9999, 91, 103, FromRight};
const Row apeFromLeft = {SpriteKind::Ape, 0, 456, Heading::Left, 1, 9999, 91, 103, FromLeft};
const Row squirrelFromRight = {SpriteKind::FlyingSquirrel, 0, 396, Heading::Left, 1, 9999, 117, 97, FromRight};
const Row squirrelFromLeft = {SpriteKind::FlyingSquirrel, 0, 396, Heading::Right, 1, 9999, 117, 97, FromLeft};

// The order matters, since an attempt picks its row as draw % size. With 11 rows a draw of 22
// gives row 0, TEETH(194, 138), which TakenPlaceUsesUpTheAttempt counts on.
const std::vector<Row> fethard = {
    TEETH(194, 138), TEETH(304, 130), TEETH(349, 111), TEETH(459, 111), TEETH(600, 159),
    TEETH(426, 249), TEETH(222, 405), TEETH(445, 333), TEETH(328, 298), axeFromRight, axeFromLeft};
const std::vector<Row> clonmel = {
    EVIL(295, 77), EVIL(-70, 160), EVIL(291, 507), EVIL(278, 292), EVIL(493, 164), EVIL(668, 57),
    apeFromRight, apeFromLeft};
const std::vector<Row> cashelOdd = {
    FIRE_L(94, 431, Up), FIRE_L(720, 233, Down), FIRE_L(256, 490, Right), FIRE_L(587, 490, Left),
    FIRE_L(84, 207, Still), FIRE_L(720, 383, Still), squirrelFromRight};
const std::vector<Row> cashelEven = {
    FIRE_R(8, 300, Right), FIRE_R(186, 396, Up), FIRE_R(514, 404, Still), FIRE_R(493, 269, Down),
    FIRE_R(264, 187, Still), FIRE_R(663, 277, Left), squirrelFromLeft};
// Indexed by level - 1, then by the side draw: 0 comes from the right, 1 from the left.
const Row firstWalkers[3][2] = {{axeFromRight, axeFromLeft},
                                {apeFromRight, apeFromLeft},
                                {squirrelFromRight, squirrelFromLeft}};

// An actor as the draws say it must come out.
struct Expected {
    Row row;
    // Kept apart from row.x because a walker's position is drawn; for a Fixed row the two are
    // equal.
    int32_t x;
    int32_t role;
    // Both stay 0 for a row with Heading::Still, and expectList does not compare them then.
    int32_t driftPositive, driftSpan;
};

// What the predictions ran into, so a test can show it met every case it means to cover.
struct Seen {
    int walkersFromRight = 0, walkersFromLeft = 0, walkersRefused = 0, duplicates = 0, added = 0;
};

// FromRight gives 900 to 1249 and FromLeft -549 to -200: a draw of 360 becomes 910 or -210. A
// Fixed row takes no draw, so ref stays where it was.
int32_t drawX(RefRand& ref, const Row& row) {
    if (row.place == FromRight) return ref.next() % 350 + 900;
    if (row.place == FromLeft) return -200 - ref.next() % 350;
    return row.x;
}

// One actor made from a row at x, as the head of the expected list, unless its place is taken.
void predictSpawn(RefRand& ref, const Row& row, int32_t x, std::vector<Expected>& list,
                  Seen& seen) {
    // The check comes before the draws, so a taken place costs no role or drift draw. It compares
    // the drawn x, not row.x, which is 0 for walkers.
    for (const Expected& e : list)
        if (e.row.kind == row.kind && e.x == x && e.row.y == row.y) {
            ++seen.duplicates;
            return;
        }
    Expected e{row, x, ActorRole::Hostile, 0, 0};
    // Role is drawn before drift, and swapping them would hand each the other's number. A draw of
    // 10 makes the actor Peaceful, 11 Hostile, so about one in five is Peaceful.
    if (row.kind >= SpriteKind::TeethMonster) e.role = ref.next() % 5 ? ActorRole::Hostile : ActorRole::Peaceful;
    if (row.heading != Heading::Still) {
        e.driftPositive = ref.next() & 1;
        // The span runs from 30 to 59: a draw of 65 gives 35.
        e.driftSpan = ref.next() % 30 + 30;
    }
    // The game's list has its newest actor at the head, and expectList compares from there.
    list.insert(list.begin(), e);
    ++seen.added;
}

// One spawn attempt of a level whose timer has run out.
void predictAttempt(RefRand& ref, int32_t level, std::vector<Expected>& list, Seen& seen) {
    // Levels 1 and 2 spend no draw on choosing a table, while level 3 spends one: odd for
    // cashelOdd, even for cashelEven. Level must be 1 to 3, as another value would be predicted
    // from clonmel.
    const std::vector<Row>* table = level == 1 ? &fethard : &clonmel;
    if (level == 3) table = ref.next() % 2 ? &cashelOdd : &cashelEven;
    const Row& row = (*table)[ref.next() % table->size()];
    if (row.place != Fixed) {
        // A walker gets through on one draw in three: 9 lets it in, 10 refuses it. A refusal ends
        // the attempt before drawX, after two draws on levels 1 and 2 and three on level 3.
        if (ref.next() % 3 != 0) {
            ++seen.walkersRefused;
            return;
        }
        ++(row.place == FromRight ? seen.walkersFromRight : seen.walkersFromLeft);
    }
    const int32_t x = drawX(ref, row);
    predictSpawn(ref, row, x, list, seen);
}

void expectList(const Game& game, const std::vector<Expected>& expected) {
    const std::vector<Actor*> actual = actorList(game);
    // Stops before the loop can read past the end of expected. It leaves only this function, so a
    // caller that must stop too wraps the call in ASSERT_NO_FATAL_FAILURE.
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "actor " << i << " from the head");
        const Actor& a = *actual[i];
        const Expected& e = expected[i];
        EXPECT_EQ(a.body.kind, e.row.kind);
        EXPECT_EQ(a.x, e.x);
        EXPECT_EQ(a.y, e.row.y);
        EXPECT_EQ(a.heading, e.row.heading);
        EXPECT_EQ(a.body.frameCount, e.row.frameCount);
        EXPECT_EQ(a.body.frameDelay, e.row.frameDelay);
        EXPECT_EQ(a.body.width, e.row.width);
        EXPECT_EQ(a.body.height, e.row.height);
        EXPECT_EQ(a.role, e.role);
        if (e.row.heading != Heading::Still) {
            EXPECT_EQ(a.driftPositive, e.driftPositive);
            EXPECT_EQ(a.driftCount, 0);
            EXPECT_EQ(a.driftSpan, e.driftSpan);
        }
        if (e.row.kind >= SpriteKind::TeethMonster) {
            EXPECT_EQ(a.holdTimer, 50);
            EXPECT_EQ(a.prop.kind, e.role == ActorRole::Hostile ? SpriteKind::Barrel : SpriteKind::PeaceFlag);
            if (e.role == ActorRole::Peaceful) {
                EXPECT_EQ(a.flagTimer, 175);
            }
        }
    }
}

using SpawnTest = PlayingTest;

// Both generators start from the same seed and must stay in step through 60 attempts, with the
// list kept between them. A draw too many or too few in one attempt therefore upsets the
// predictions for later ones.
TEST_F(SpawnTest, EachLevelSpawnsAsTheSeedSays) {
    struct Case {
        int32_t level;
        uint32_t seed;
        int32_t period;  // frames from one attempt to the next
    } cases[] = {{1, 7, 44}, {2, 11, 42}, {3, 5, 40}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level);
        game->clearActors();
        game->level = c.level;
        game->spawnTimer = 0;
        sys::srand(c.seed);
        RefRand ref(c.seed);
        std::vector<Expected> expected;
        Seen seen;
        for (int attempt = 0; attempt < 60; ++attempt) {
            SCOPED_TRACE(testing::Message() << "attempt " << attempt);
            game->trySpawn();
            predictAttempt(ref, c.level, expected, seen);
            ASSERT_NO_FATAL_FAILURE(expectList(*game, expected));
            // The rest of the period only counts down: nothing drawn, nothing added.
            EXPECT_EQ(game->spawnTimer, c.period - 1);
            // On level 1 the attempt leaves the timer at 43, and 43 more calls bring it to 0, so
            // the next pass of the outer loop attempts again.
            for (int frame = 1; frame < c.period; ++frame) game->trySpawn();
            EXPECT_EQ(game->spawnTimer, 0);
            ASSERT_EQ(actorList(*game).size(), expected.size());
        }
        // Guards the test itself: a seed that never met one of these cases would otherwise pass
        // without testing it. A new seed or attempt count must still meet all four.
        EXPECT_GT(seen.walkersFromRight, 0);
        EXPECT_GT(seen.walkersFromLeft, 0);
        EXPECT_GT(seen.walkersRefused, 0);
        EXPECT_GT(seen.duplicates, 0);
    }
}

TEST_F(SpawnTest, TakenPlaceUsesUpTheAttempt) {
    // Level 1, r = 0 is the TeethMonster at (194, 138): find a seed that draws it.
    uint32_t seed = 1;
    while (RefRand(seed).next() % 11 != 0) ++seed;
    Actor* first = spawn(*game, SpriteKind::TeethMonster, 194, 138);
    // A different kind or a different place does not block.
    spawn(*game, SpriteKind::Evil, 194, 138);
    spawn(*game, SpriteKind::TeethMonster, 195, 138);
    ASSERT_EQ(actorList(*game).size(), 3u);
    game->spawnTimer = 0;
    // Seeded after the actors above are made, so that numbers drawn in making them cannot shift
    // the attempt's draws.
    sys::srand(seed);
    game->trySpawn();
    EXPECT_EQ(actorList(*game).size(), 3u);
    // New actors enter at the head, so the first one made stays at the back.
    EXPECT_EQ(actorList(*game).back(), first);
    // A refused spawn still restarts the timer: the period of 44 less the frame just used.
    EXPECT_EQ(game->spawnTimer, 43);
    // Only the place draw was made: the refused spawn drew no role.
    RefRand ref(seed);
    ref.next();
    EXPECT_EQ(sys::rand(), ref.next());
}

// The expected timers follow 45 - 2 * level, the same rule that gives 43, 41 and 39 in the towns.
TEST_F(SpawnTest, LevelOutsideTheTownsOnlyResetsTheTimer) {
    struct Case {
        int32_t level, timer;
    } cases[] = {{0, 45}, {4, 37}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level);
        game->level = c.level;
        game->spawnTimer = 0;
        sys::srand(99);
        game->trySpawn();
        EXPECT_EQ(game->actors, nullptr);
        EXPECT_EQ(game->spawnTimer, c.timer);
        // The generator still gives the seed's first number, so trySpawn drew nothing.
        EXPECT_EQ(sys::rand(), RefRand(99).next());

        // An actor and a non-zero frags are set up first, so that startLevel has something to
        // clear.
        spawn(*game, SpriteKind::TeethMonster, 194, 138);
        game->frags = 12;
        sys::srand(99);
        game->startLevel();
        EXPECT_EQ(game->actors, nullptr);
        EXPECT_EQ(game->frags, 0);
        EXPECT_EQ(sys::rand(), RefRand(99).next());
    }
}

TEST_F(SpawnTest, StartLevelPlacesTheFirstWalker) {
    for (int32_t level = 1; level <= 3; ++level) {
        bool sideSeen[2] = {false, false};
        for (uint32_t seed = 1; seed <= 8; ++seed) {
            SCOPED_TRACE(testing::Message() << "level " << level << ", seed " << seed);
            // A leftover for startLevel to remove: the expected list holds the first walker alone.
            // It is made before srand so that it cannot disturb the draws.
            spawn(*game, SpriteKind::Evil, 295, 77);
            game->level = level;
            game->frags = 20;
            sys::srand(seed);
            game->startLevel();
            RefRand ref(seed);
            // The side is the first draw, then x, then whatever predictSpawn draws. The
            // one-in-three draw of predictAttempt has no part here.
            const int side = ref.next() % 2;
            sideSeen[side] = true;
            const Row& row = firstWalkers[level - 1][side];
            std::vector<Expected> expected;
            Seen seen;
            const int32_t x = drawX(ref, row);
            predictSpawn(ref, row, x, expected, seen);
            expectList(*game, expected);
            EXPECT_EQ(game->frags, 0);
            // Comparing one more number from each generator catches an extra draw that left no
            // trace in the list.
            EXPECT_EQ(sys::rand(), ref.next());
        }
        EXPECT_TRUE(sideSeen[0] && sideSeen[1]);
    }
}

TEST_F(SpawnTest, CountdownRunsOnAcrossLevels) {
    game->spawnTimer = 0;
    sys::srand(3);
    game->trySpawn();
    for (int i = 0; i < 10; ++i) game->trySpawn();
    // The first call sets the level 1 timer of 43, and ten more bring it down to 33.
    EXPECT_EQ(game->spawnTimer, 33);

    game->level = 2;
    game->startLevel();
    EXPECT_EQ(game->spawnTimer, 33);
    const size_t afterStart = actorList(*game).size();
    for (int i = 0; i < 33; ++i) game->trySpawn();
    EXPECT_EQ(actorList(*game).size(), afterStart);
    EXPECT_EQ(game->spawnTimer, 0);

    // The 34th frame of the new level makes its first attempt, with the new level's timer.
    sys::srand(21);
    game->trySpawn();
    EXPECT_EQ(game->spawnTimer, 41);
    RefRand ref(21);
    std::vector<Expected> expected;
    Seen seen;
    // The prediction starts from an empty list and so does not know the walker startLevel placed.
    // The counts agree as long as seed 21 does not draw that walker's exact place.
    predictAttempt(ref, 2, expected, seen);
    EXPECT_EQ(actorList(*game).size(), afterStart + expected.size());
    EXPECT_EQ(sys::rand(), ref.next());
}

TEST_F(SpawnTest, EffectsAndStillPopUpsDrawNoDrift) {
    // Role costs one draw and drift two: the still TeethMonster needs 1, the AxeMonster 2 and the
    // moving FireMonsterL 3.
    struct Case {
        int32_t kind, heading, draws;
    } cases[] = {
        {SpriteKind::Exp, Heading::Still, 0},           {SpriteKind::BarrelFire, Heading::Still, 0},
        {SpriteKind::TeethMonster, Heading::Still, 1},  {SpriteKind::FireMonsterL, Heading::Up, 3},
        {SpriteKind::AxeMonster, Heading::Left, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind);
        game->clearActors();
        sys::srand(17);
        const KindShape s = shapeOf(c.kind);
        game->spawnActor(100, 100, c.heading, c.kind, s.frameCount, s.frameDelay, s.width, s.height);
        RefRand ref(17);
        for (int i = 0; i < c.draws; ++i) ref.next();
        EXPECT_EQ(sys::rand(), ref.next());
        if (c.kind >= SpriteKind::Exp) {
            EXPECT_EQ(game->actors->role, ActorRole::Effect);
        }
    }
}

TEST_F(SpawnTest, ClearActorsFreesTheWholeList) {
    // Steps of 10 in x give five different places, so no actor is a duplicate of another.
    for (int i = 0; i < 5; ++i) spawn(*game, SpriteKind::Exp, 10 * i, 0);
    game->clearActors();
    EXPECT_EQ(game->actors, nullptr);
}

// Allocation fails on demand, for the death test below.
bool failAllocation = false;

// The statement runs in a child process, so failAllocation stays false in this one and later tests
// still get memory. It is set only after bootGame, whose own allocations must succeed.
TEST(SpawnDeathTest, FailedAllocationEndsTheGame) {
    testing::FLAGS_gtest_death_test_style = "threadsafe";
    EXPECT_EXIT(
        {
            headless::reset();
            test::enterFreshArtDir();
            Game* game = test::bootGame();
            failAllocation = true;
            game->spawnActor(1, 2, Heading::Still, SpriteKind::Exp, 20, 3, 90, 43);
        },
        testing::ExitedWithCode(test::exitStatusMinusOne),
        "Game: Memory Allocation Failure\n"
        "headless: exit status -1 \\(surfaces 0, devices 0, audio objects 0\\)");
}

}  // namespace

// Replaces the nothrow form for the whole program, which is why it stands outside the namespace.
// Plain new does not come through here.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    if (failAllocation) return nullptr;
    // malloc(0) may return null, which a caller would take for a failed allocation, so a size of 0
    // asks for one byte.
    return std::malloc(size ? size : 1);
}
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
