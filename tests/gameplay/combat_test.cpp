// The per-frame walk: pop-ups and their volleys, the shot, movement, removal, and the end of
// the game or the level.
#include "gameplay/gameplay_support.h"

namespace {

using namespace gameplay_test;

// Sounds are checked as an exact list of these paths in playing order, so a wrong, extra or
// swapped sound fails a test.
const char* const enemyGunFire = "Audio\\EnemyGunFire.Aud";
const char* const vokCry = "Audio\\VokCry.Aud";
const char* const monsterDies = "Audio\\MonsterDies.Aud";
const char* const innocentCry = "Audio\\InnocentCry.Aud";

using CombatTest = PlayingTest;

// One frame of the actors as the play screen runs it: the walk, then the effects drawn.
void frame(Game& game) {
    // The walk has to come first. It removes an effect whose strip has run out, and the draw then
    // moves the remaining effects one tick on, so swapping the two would shift every effect's life
    // by a draw.
    game.updateActors();
    game.drawEffects();
}

// An armed pop-up holds for 50 updates, then runs a barrel strip of six pictures, and fires as the
// third picture ends. The first run gives its opening picture only 6 updates and each later
// picture 7, so the first volley falls at 50 + 6 + 7 + 7 = 70. After that a full cycle takes 50 +
// 6 * 7 = 92, which gives 162 and 254.
TEST_F(CombatTest, ArmedPopUpHoldsThenFiresEvery92Updates) {
    Actor* a = spawn(*game, SpriteKind::TeethMonster, 194, 138);
    ASSERT_EQ(a->role, ActorRole::Hostile);
    std::vector<int> volleys;
    for (int update = 1; update <= 260; ++update) {
        // The count is taken before the frame, so a rise afterwards ties the volley to this very
        // update.
        const int before = countPlayed(enemyGunFire);
        frame(*game);
        // The timer reaches 0 on update 50 with the strip still at its start; the first tick comes
        // on update 51.
        if (update <= 50) {
            // A still barrel: its animation does not run.
            EXPECT_EQ(a->holdTimer, 50 - update);
            EXPECT_EQ(a->prop.frame, 0);
            EXPECT_EQ(a->prop.tick, 0);
        }
        if (countPlayed(enemyGunFire) > before) {
            volleys.push_back(update);
            // The flash stands at the barrel's mouth, at the head of the list.
            EXPECT_EQ(game->actors->body.kind, SpriteKind::BarrelFire);
            // The barrel sits 73 right and 53 down from a TeethMonster's corner, and the flash
            // another 6 pixels in on both axes.
            EXPECT_EQ(game->actors->x, 194 + 73 + 6);
            EXPECT_EQ(game->actors->y, 138 + 53 + 6);
        }
    }
    // The fourth volley would come at update 346, so 260 updates hold exactly three. At 10 health
    // each they leave 70.
    EXPECT_EQ(volleys, (std::vector<int>{70, 162, 254}));
    EXPECT_EQ(game->health, 70);
    EXPECT_EQ(game->lives, 3);
    EXPECT_EQ(game->screen, Screen::Playing);
}

// A volley takes 10 health. When nothing is left, a life goes and health returns to a full 100.
// The shortfall is not carried over: 5 - 10 gives 100, not 95. The game ends once the count of
// lives is 0 or less, which is why the case that starts from 0 lives also ends it.
TEST_F(CombatTest, VolleyCostsHealthAndLives) {
    struct Case {
        int32_t health, lives;
        int32_t healthAfter, livesAfter;
        bool cry;
        int32_t screen;
    } cases[] = {
        {100, 3, 90, 3, false, Screen::Playing},
        {20, 3, 10, 3, false, Screen::Playing},
        {10, 3, 100, 2, true, Screen::Playing},
        {5, 2, 100, 1, true, Screen::Playing},
        {10, 1, 100, 0, true, Screen::GameOver},
        // Lives already used up (the last one went in a frame that won a level).
        {10, 0, 100, -1, true, Screen::GameOver},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "health " << c.health << ", lives " << c.lives);
        // All cases share one game, so actors, sounds and screen are reset here. A leftover
        // GameOver or an old sound would otherwise spoil the next case.
        game->clearActors();
        headless::clearSoundEvents();
        game->screen = Screen::Playing;
        game->health = c.health;
        game->lives = c.lives;
        primeVolley(*spawn(*game, SpriteKind::Evil, 295, 77));
        game->updateActors();
        EXPECT_EQ(game->health, c.healthAfter);
        EXPECT_EQ(game->lives, c.livesAfter);
        EXPECT_EQ(game->screen, c.screen);
        // Order matters in this list: the gun sounds first, and the cry follows only when the
        // volley costs a life.
        std::vector<std::string> sounds = {enemyGunFire};
        if (c.cry) sounds.push_back(vokCry);
        EXPECT_EQ(headless::soundsPlayed(), sounds);
    }
}

// Each pop-up settles its own volley during the walk, so three due in the same update cost 30 and
// play three sounds; they are not merged into one hit.
TEST_F(CombatTest, SeveralVolleysInOneFrameEachCost10) {
    primeVolley(*spawn(*game, SpriteKind::TeethMonster, 194, 138));
    primeVolley(*spawn(*game, SpriteKind::TeethMonster, 304, 130));
    primeVolley(*spawn(*game, SpriteKind::TeethMonster, 349, 111));
    game->updateActors();
    EXPECT_EQ(game->health, 70);
    EXPECT_EQ(countPlayed(enemyGunFire), 3);
    // Each flash is pushed at the head while the walk is already past that point, so all three end
    // up in front of the monsters.
    EXPECT_EQ(kindsOf(*game), (std::vector<int32_t>{
        SpriteKind::BarrelFire, SpriteKind::BarrelFire, SpriteKind::BarrelFire,
        SpriteKind::TeethMonster, SpriteKind::TeethMonster, SpriteKind::TeethMonster}));
}

// The flag timer counts 175 down to 0, and the actor is still listed on the update that reaches 0.
// The following update, the 176th, takes it away without any cost in health or any sound.
TEST_F(CombatTest, PeacefulPopUpWavesFor175Updates) {
    Actor* a = spawn(*game, SpriteKind::TeethMonster, 194, 138, Heading::Still, true);
    ASSERT_EQ(a->role, ActorRole::Peaceful);
    for (int update = 1; update <= 175; ++update) {
        frame(*game);
        // This must stop the test on failure, because the next line reads the actor, and one that
        // has left the list must not be touched.
        ASSERT_EQ(game->actors, a) << "update " << update;
        EXPECT_EQ(a->flagTimer, 175 - update);
    }
    EXPECT_NE(a->prop.frame + a->prop.tick, 0);  // the flag waved
    frame(*game);
    EXPECT_EQ(game->actors, nullptr);
    EXPECT_EQ(game->health, 100);
    EXPECT_TRUE(headless::soundsPlayed().empty());
}

// A picture stays for its delay plus one draws, and the walk removes the effect before the last of
// these. An explosion has 20 pictures with a delay of 3, so it is drawn 20 * 4 - 1 = 79 times; a
// barrel flash has 2, so 2 * 4 - 1 = 7.
TEST_F(CombatTest, EffectsPlayTheirStripOnce) {
    struct Case {
        int32_t kind;
        int draws;
    } cases[] = {{SpriteKind::Exp, 79}, {SpriteKind::BarrelFire, 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind);
        spawn(*game, c.kind, 100, 100);
        int draws = 0;
        // The cap makes an effect that does not end fail the count below instead of hanging the
        // run.
        while (game->actors && draws < 200) {
            game->updateActors();
            // The update may just have emptied the list, so only draws with the effect still
            // present are counted.
            if (game->actors) {
                game->drawEffects();
                ++draws;
            }
        }
        EXPECT_EQ(draws, c.draws);
    }
}

// At x 284 the pointer box ends at 284 + 16 = 300 and touches the monster; at 283 it ends at 299
// and misses. Vertically, 185 + 15 = 200 touches and 184 does not. The corner cases move one axis
// at a time, to show that a miss on either axis is enough to miss.
TEST_F(CombatTest, PointerBoxHitsOnEdgesAndCorners) {
    // A TeethMonster's box is (300, 200) to (402, 306); the pointer box is 16 x 15 from the
    // pointer, and both include their edges.
    struct Case {
        const char* name;
        int32_t x, y;
        bool hit;
    } cases[] = {
        {"inside", 340, 250, true},
        {"touching the left edge", 284, 250, true},
        {"one left of it", 283, 250, false},
        {"on the right edge", 402, 250, true},
        {"one right of it", 403, 250, false},
        {"touching the top edge", 340, 185, true},
        {"one above it", 340, 184, false},
        {"on the bottom edge", 340, 306, true},
        {"one below it", 340, 307, false},
        {"top-left corner", 284, 185, true},
        {"beside the top-left corner", 283, 185, false},
        {"above the top-left corner", 284, 184, false},
        {"bottom-right corner", 402, 306, true},
        {"beside the bottom-right corner", 403, 306, false},
        {"below the bottom-right corner", 402, 307, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game->clearActors();
        // Score and frags start again for each case, since the checks below expect the totals of a
        // single shot.
        game->score = 0;
        game->frags = 0;
        spawn(*game, SpriteKind::TeethMonster, 300, 200);
        clickAt(*game, c.x, c.y);
        game->updateActors();
        // A hit uses up the click, while a miss leaves it pending: the walk itself does not drop
        // it. The play screen does that after the walk.
        EXPECT_EQ(game->clickPending, c.hit ? 0 : 1);
        EXPECT_EQ(game->frags, c.hit ? 1 : 0);
        EXPECT_EQ(kindsOf(*game), c.hit ? std::vector<int32_t>{SpriteKind::Exp}
                                        : std::vector<int32_t>{SpriteKind::TeethMonster});
    }
}

// The first box stays at (10, 10) to (30, 30). A shared corner point counts, as does a box with no
// extent at (10, 10), while a gap of one pixel does not. The box from (0, 20) to (9, 25) matches
// in height only and is refused, so both axes have to meet.
TEST_F(CombatTest, BoxesOverlapIncludesEveryBound) {
    struct Case {
        int32_t l2, t2, r2, b2;
        bool overlap;
    } cases[] = {
        {20, 20, 30, 30, true}, {10, 10, 10, 10, true},  {0, 0, 10, 10, true},
        {0, 0, 9, 9, false},    {31, 0, 40, 40, false},  {0, 31, 40, 40, false},
        {30, 30, 40, 40, true}, {0, 20, 9, 25, false},   {-5, -5, 50, 50, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.l2 << "," << c.t2 << "," << c.r2 << "," << c.b2);
        EXPECT_EQ(Game::boxesOverlap(10, 10, 30, 30, c.l2, c.t2, c.r2, c.b2), c.overlap);
    }
}

// A hostile adds points and a frag; a peaceful one takes points and counts as an innocent, with no
// frag. The cost is 40 for TeethMonster, 50 for Evil and 150 for both FireMonsters, so 149 - 150
// stops at 0.
TEST_F(CombatTest, HitScoresByKindAndRole) {
    struct Case {
        int32_t kind;
        bool peaceful;
        int32_t scoreBefore, scoreAfter, frags, innocents;
        const char* sound;
        // Half the actor's size is added and half the explosion's 90 x 43 taken off, with halves
        // rounded down. For a TeethMonster of 102 x 106 that is 300 + 51 - 45 = 306 and 200 + 53 -
        // 21 = 232.
        int32_t expX, expY;  // the explosion, centred on the actor at (300, 200)
    } cases[] = {
        {SpriteKind::Ape, false, 0, 90, 1, 0, monsterDies, 300, 230},
        {SpriteKind::FlyingSquirrel, false, 0, 120, 1, 0, monsterDies, 313, 227},
        {SpriteKind::AxeMonster, false, 0, 100, 1, 0, monsterDies, 315, 252},
        {SpriteKind::TeethMonster, false, 0, 20, 1, 0, monsterDies, 306, 232},
        {SpriteKind::TeethMonster, true, 100, 60, 0, 1, innocentCry, 306, 232},
        {SpriteKind::Evil, false, 0, 25, 1, 0, monsterDies, 315, 251},
        {SpriteKind::Evil, true, 100, 50, 0, 1, innocentCry, 315, 251},
        {SpriteKind::FireMonsterL, false, 0, 80, 1, 0, monsterDies, 292, 230},
        {SpriteKind::FireMonsterL, true, 200, 50, 0, 1, innocentCry, 292, 230},
        {SpriteKind::FireMonsterR, false, 0, 80, 1, 0, monsterDies, 292, 230},
        {SpriteKind::FireMonsterR, true, 200, 50, 0, 1, innocentCry, 292, 230},
        // The score never goes below 0.
        {SpriteKind::TeethMonster, true, 30, 0, 0, 1, innocentCry, 306, 232},
        {SpriteKind::FireMonsterR, true, 149, 0, 0, 1, innocentCry, 292, 230},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << (c.peaceful ? " peaceful" : ""));
        game->clearActors();
        headless::clearSoundEvents();
        game->score = c.scoreBefore;
        game->frags = 0;
        // Six of the cases shoot a peaceful actor. A count carried from case to case would break
        // the check for 1 and reach the number that ends the game.
        game->innocentsShot = 0;
        spawn(*game, c.kind, 300, 200, Heading::Still, c.peaceful);
        // This point lies inside every kind's box, even the narrowest, which is 75 wide, so the
        // same click serves the whole table.
        clickAt(*game, 320, 220);
        game->updateActors();
        EXPECT_EQ(game->score, c.scoreAfter);
        EXPECT_EQ(game->frags, c.frags);
        EXPECT_EQ(game->innocentsShot, c.innocents);
        EXPECT_EQ(headless::soundsPlayed(), std::vector<std::string>{c.sound});
        // The list must hold the explosion before its head is read for the position.
        ASSERT_EQ(kindsOf(*game), std::vector<int32_t>{SpriteKind::Exp});
        EXPECT_EQ(game->actors->x, c.expX);
        EXPECT_EQ(game->actors->y, c.expY);
    }
}

// Spawning pushes at the head, so the walk meets the Evil first. Its hit uses up the click, and
// the TeethMonster under the same point is left alone until a second click: 25, then 25 + 20 = 45.
TEST_F(CombatTest, ClickTakesTheNewestOfTwoOverlappingActors) {
    Actor* older = spawn(*game, SpriteKind::TeethMonster, 300, 200);
    spawn(*game, SpriteKind::Evil, 320, 220);
    clickAt(*game, 350, 250);
    game->updateActors();
    EXPECT_EQ(kindsOf(*game), (std::vector<int32_t>{SpriteKind::Exp, SpriteKind::TeethMonster}));
    EXPECT_EQ(game->score, 25);
    EXPECT_EQ(game->clickPending, 0);
    EXPECT_EQ(older->role, ActorRole::Hostile);

    clickAt(*game, 350, 250);
    game->updateActors();
    EXPECT_EQ(game->score, 45);
    EXPECT_EQ(game->frags, 2);
}

// The pointer box covers both effects here, so only their kind can make the shot pass. The click
// stays pending because nothing took it.
TEST_F(CombatTest, EffectsAreNeverHit) {
    spawn(*game, SpriteKind::Exp, 300, 200);
    spawn(*game, SpriteKind::BarrelFire, 305, 205);
    clickAt(*game, 310, 210);
    game->updateActors();
    EXPECT_EQ(game->clickPending, 1);
    EXPECT_EQ(kindsOf(*game), (std::vector<int32_t>{SpriteKind::BarrelFire, SpriteKind::Exp}));
    EXPECT_EQ(game->score, 0);
    EXPECT_TRUE(headless::soundsPlayed().empty());
}

TEST_F(CombatTest, ShotAtAFlagThatJustRanOutCountsNothing) {
    Actor* a = spawn(*game, SpriteKind::TeethMonster, 300, 200, Heading::Still, true);
    // With the timer already at 0 the pop-up is due to leave in this update. The shot still finds
    // it, uses up the click and leaves an explosion, but it counts neither as an innocent, which
    // would cost 40 points, nor as a frag.
    a->flagTimer = 0;
    game->score = 100;
    clickAt(*game, 320, 220);
    game->updateActors();
    EXPECT_EQ(kindsOf(*game), std::vector<int32_t>{SpriteKind::Exp});
    EXPECT_EQ(game->clickPending, 0);
    EXPECT_EQ(game->score, 100);
    EXPECT_EQ(game->innocentsShot, 0);
    EXPECT_EQ(game->frags, 0);
    EXPECT_TRUE(headless::soundsPlayed().empty());
}

// This mixes every way a walk can change the list: nodes are unlinked at the head, in the middle
// and next to each other, while new effects are pushed in front. A link lost or kept too long
// would show as a wrong size, order or node.
TEST_F(CombatTest, ListStaysWholeWhenRemovalsFollowEffectsPushedDuringTheWalk) {
    // From the head: an Evil that fires and is shot, a flag that runs out, a TeethMonster that
    // fires and stays, an explosion at its end, a walker that stays.
    Actor* walker = spawn(*game, SpriteKind::AxeMonster, 500, 396, Heading::Left);
    Actor* spent = spawn(*game, SpriteKind::Exp, 50, 50);
    // This is the explosion's last picture at its last tick, the state after 79 draws, so the
    // coming walk removes it.
    spent->body.frame = 19;
    spent->body.tick = 3;
    Actor* keeper = spawn(*game, SpriteKind::TeethMonster, 194, 138);
    primeVolley(*keeper);
    // Actors are spawned from the tail to the head, so the first line above ends up last in the
    // list.
    spawn(*game, SpriteKind::TeethMonster, 600, 159, Heading::Still, true)->flagTimer = 0;
    primeVolley(*spawn(*game, SpriteKind::Evil, 295, 77));
    clickAt(*game, 300, 100);
    game->updateActors();

    // The Evil fires before it is shot, so its flash is pushed first and its explosion second. The
    // TeethMonster comes later in the walk, so its flash ends up at the head.
    const std::vector<Actor*> list = actorList(*game);
    ASSERT_EQ(list.size(), 5u);
    struct Node {
        int32_t kind, x, y;
    } expected[] = {
        {SpriteKind::BarrelFire, 194 + 73 + 6, 138 + 53 + 6},  // the TeethMonster's flash
        {SpriteKind::Exp, 295 + 60 - 45, 77 + 72 - 21},       // the Evil's explosion
        {SpriteKind::BarrelFire, 295 + 75 + 6, 77 + 65 + 6},   // the Evil's flash
        {SpriteKind::TeethMonster, 194, 138},
        {SpriteKind::AxeMonster, 490, 396},
    };
    for (size_t i = 0; i < list.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "node " << i);
        EXPECT_EQ(list[i]->body.kind, expected[i].kind);
        EXPECT_EQ(list[i]->x, expected[i].x);
        EXPECT_EQ(list[i]->y, expected[i].y);
    }
    // Comparing pointers shows that the survivors are the same nodes, not just actors of the same
    // kind and place.
    EXPECT_EQ(list[3], keeper);
    EXPECT_EQ(list[4], walker);
    // Two volleys cost 20; being shot in the same update does not cancel the Evil's.
    EXPECT_EQ(game->health, 80);
    EXPECT_EQ(game->frags, 1);

    // The next walk sees the same list and frees what runs out, down to the end.
    for (int i = 0; i < 100; ++i) frame(*game);
    // A hundred frames outlast the explosion's 79 draws. They also take in the TeethMonster's next
    // volley, on frame 92, whose flash is drawn 7 times and gone by frame 99.
    EXPECT_EQ(kindsOf(*game), (std::vector<int32_t>{SpriteKind::TeethMonster, SpriteKind::AxeMonster}));
}

// The right limit depends on width: a walker turns once x plus its width passes 1500, so 1380 +
// 120 for an AxeMonster and 1409 + 91 for an Ape still go on. The left limit is x below -700 for
// both. The turn comes before the step of 10, so 1381 becomes 1371. A squirrel already heading
// left beyond the right limit keeps its heading; it is not flipped back.
TEST_F(CombatTest, WalkersTurnFarOutsideTheScreen) {
    struct Case {
        int32_t kind, x, heading;
        int32_t xAfter, headingAfter;
    } cases[] = {
        {SpriteKind::AxeMonster, 1381, Heading::Right, 1371, Heading::Left},
        {SpriteKind::AxeMonster, 1380, Heading::Right, 1390, Heading::Right},
        {SpriteKind::AxeMonster, -701, Heading::Left, -691, Heading::Right},
        {SpriteKind::AxeMonster, -700, Heading::Left, -710, Heading::Left},
        {SpriteKind::Ape, 1410, Heading::Right, 1400, Heading::Left},
        {SpriteKind::Ape, 1409, Heading::Right, 1419, Heading::Right},
        {SpriteKind::Ape, -701, Heading::Left, -691, Heading::Right},
        {SpriteKind::FlyingSquirrel, 1384, Heading::Left, 1374, Heading::Left},
        {SpriteKind::FlyingSquirrel, 1383, Heading::Right, 1393, Heading::Right},
        {SpriteKind::FlyingSquirrel, 100, Heading::Left, 90, Heading::Left},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " at " << c.x);
        game->clearActors();
        Actor* a = spawn(*game, c.kind, c.x, 396, c.heading);
        // Spawning seeds the generator for the role, so the known seed has to be set after it.
        sys::srand(5);
        game->updateActors();
        EXPECT_EQ(a->x, c.xAfter);
        EXPECT_EQ(a->y, 396);
        EXPECT_EQ(a->heading, c.headingAfter);
        EXPECT_EQ(sys::rand(), RefRand(5).next());  // striding sideways draws no drift
    }
}

// A positive drift counts up to its span, back to 0 and up again, 60 updates a swing with a span
// of 30. A negative one just goes on down, past -30 to -61 in this run.
TEST_F(CombatTest, WalkerDriftCountSwingsOrSinks) {
    for (bool startsPositive : {true, false}) {
        SCOPED_TRACE(startsPositive ? "positive" : "negative");
        game->clearActors();
        Actor* a = spawn(*game, SpriteKind::AxeMonster, 0, 396, Heading::Right);
        a->driftPositive = startsPositive;
        a->driftSpan = 30;
        std::vector<int32_t> counts;
        // One update more than a full swing, to see the count rise again from 0. At 10 pixels an
        // update the walker gets to 610, well short of turning.
        for (int i = 0; i < 61; ++i) {
            game->updateActors();
            counts.push_back(a->driftCount);
        }
        if (startsPositive) {
            EXPECT_EQ(counts[29], 30);
            EXPECT_EQ(counts[30], 29);
            EXPECT_EQ(counts[59], 0);
            EXPECT_EQ(counts[60], 1);
        } else {
            EXPECT_EQ(counts[0], -1);
            EXPECT_EQ(counts[60], -61);
        }
    }
}

// The edge test comes first and may change heading and kind; the step follows, 2 pixels sideways
// or 4 up and down. So x -1 turns right and lands on 1, and y 499 turns up and lands on 495. Only
// the side edges swap the L and R kinds.
TEST_F(CombatTest, FireMonstersTurnAtTheScreenEdges) {
    struct Case {
        const char* name;
        int32_t kind, x, y, heading;
        bool peaceful;
        // An armed one walks only while its hold lasts. On the update that brings the timer from 1
        // to 0 it still turns but no longer steps or drifts, and with the timer at 0 it stands
        // still.
        int32_t holdTimer;
        int32_t kindAfter, headingAfter;
        int32_t xAfter, yAfter;  // before the drift, which goes on the axis across the step
        bool driftOnX, driftOnY;
    } cases[] = {
        {"leaving left", SpriteKind::FireMonsterL, -1, 300, Heading::Left, true, 50,
         SpriteKind::FireMonsterR, Heading::Right, 1, 300, false, true},
        {"leaving right", SpriteKind::FireMonsterR, 726, 300, Heading::Right, true, 50,
         SpriteKind::FireMonsterL, Heading::Left, 724, 300, false, true},
        {"at the left edge", SpriteKind::FireMonsterL, 0, 300, Heading::Left, true, 50,
         SpriteKind::FireMonsterL, Heading::Left, -2, 300, false, true},
        {"at the right edge", SpriteKind::FireMonsterR, 725, 300, Heading::Right, true, 50,
         SpriteKind::FireMonsterR, Heading::Right, 727, 300, false, true},
        {"below the floor", SpriteKind::FireMonsterL, 300, 499, Heading::Left, true, 50,
         SpriteKind::FireMonsterL, Heading::Up, 300, 495, true, false},
        {"above the top", SpriteKind::FireMonsterR, 300, -1, Heading::Right, true, 50,
         SpriteKind::FireMonsterR, Heading::Down, 300, 3, true, false},
        {"climbing past the left", SpriteKind::FireMonsterL, -1, 300, Heading::Up, true, 50,
         SpriteKind::FireMonsterR, Heading::Right, 1, 300, false, true},
        {"armed, holding", SpriteKind::FireMonsterL, -1, 300, Heading::Left, false, 50,
         SpriteKind::FireMonsterR, Heading::Right, 1, 300, false, true},
        {"armed, last hold update", SpriteKind::FireMonsterL, -1, 300, Heading::Left, false, 1,
         SpriteKind::FireMonsterR, Heading::Right, -1, 300, false, false},
        {"armed, barrel working", SpriteKind::FireMonsterL, 300, 300, Heading::Left, false, 0,
         SpriteKind::FireMonsterL, Heading::Left, 300, 300, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game->clearActors();
        Actor* a = spawn(*game, c.kind, c.x, c.y, c.heading, c.peaceful);
        a->holdTimer = c.holdTimer;
        const int32_t frameBefore = a->body.frame;
        sys::srand(8);
        game->updateActors();
        RefRand ref(8);
        int32_t d = 0;
        // The drift is one draw, 0 or 1, signed by the actor's drift direction. Nothing is drawn
        // from the reference when no drift is expected, so both generators stay in step.
        if (c.driftOnX || c.driftOnY) d = a->driftPositive ? ref.next() % 2 : -(ref.next() % 2);
        EXPECT_EQ(a->body.kind, c.kindAfter);
        EXPECT_EQ(a->heading, c.headingAfter);
        EXPECT_EQ(a->x, c.xAfter + (c.driftOnX ? d : 0));
        EXPECT_EQ(a->y, c.yAfter + (c.driftOnY ? d : 0));
        // Equal next draws prove that the update used exactly as many random numbers as expected:
        // one with a drift, none without.
        EXPECT_EQ(sys::rand(), ref.next());
        EXPECT_EQ(a->body.width, 75);
        // Swapping the kind must not set the walking animation back.
        EXPECT_GE(a->body.frame, frameBefore);
    }
}

// The barrel's place follows the current kind: after the turn it is 53 right and 37 down, plus the
// flash's 6. The y is read from the actor because the first update may have drifted it by a pixel.
TEST_F(CombatTest, TurnedFireMonsterFiresFromItsNewSide) {
    Actor* a = spawn(*game, SpriteKind::FireMonsterL, -1, 300, Heading::Left);
    game->updateActors();
    ASSERT_EQ(a->body.kind, SpriteKind::FireMonsterR);
    ASSERT_EQ(a->x, 1);
    primeVolley(*a);
    game->updateActors();
    ASSERT_EQ(game->actors->body.kind, SpriteKind::BarrelFire);
    EXPECT_EQ(game->actors->x, 1 + 53 + 6);
    EXPECT_EQ(game->actors->y, a->y + 37 + 6);
}

// With 20 frags and no hostile about, this shot meets the level's end in both cases. The fifth
// innocent lets the level be won with medal 3; the sixth ends the game first, and level and medal
// stay as they were.
TEST_F(CombatTest, SixthInnocentEndsTheGameBeforeTheLevelEnd) {
    struct Case {
        int32_t innocentsBefore;
        int32_t screen, level;
    } cases[] = {{4, Screen::LevelWon, 2}, {5, Screen::GameOver, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.innocentsBefore << " innocents before");
        game->clearActors();
        game->screen = Screen::Playing;
        game->level = 1;
        game->medal = 0;
        game->frags = 20;
        game->innocentsShot = c.innocentsBefore;
        spawn(*game, SpriteKind::TeethMonster, 300, 200, Heading::Still, true);
        clickAt(*game, 320, 220);
        game->updateActors();
        EXPECT_EQ(game->innocentsShot, c.innocentsBefore + 1);
        EXPECT_EQ(game->screen, c.screen);
        EXPECT_EQ(game->level, c.level);
        EXPECT_EQ(game->medal, c.screen == Screen::GameOver ? 0 : 3);
    }
}

// Twenty frags are not enough while a hostile lives, even one far off the screen. The medal goes
// 3, 2, 1 with the level, and after level 3 the number stays at 3 and the screen becomes Victory.
TEST_F(CombatTest, LevelEndsOnlyWhenTheFarWalkerIsShot) {
    struct Case {
        int32_t level, walker;
        int32_t medal, levelAfter, screen;
    } cases[] = {
        {1, SpriteKind::AxeMonster, 3, 2, Screen::LevelWon},
        {2, SpriteKind::Ape, 2, 3, Screen::LevelWon},
        {3, SpriteKind::FlyingSquirrel, 1, 3, Screen::Victory},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level);
        game->clearActors();
        game->screen = Screen::Playing;
        game->level = c.level;
        game->medal = 0;
        game->frags = 19;
        Actor* walker = spawn(*game, c.walker, 1200, 396, Heading::Left);
        spawn(*game, SpriteKind::TeethMonster, 300, 200);
        clickAt(*game, 320, 220);
        game->updateActors();
        EXPECT_EQ(game->frags, 20);
        EXPECT_EQ(game->screen, Screen::Playing);
        // The walker comes into the screen; the level waits for it.
        while (walker->x > 600) {
            game->updateActors();
            // Stopping here keeps the loop from going on with a walker that may be gone once the
            // level has ended.
            ASSERT_EQ(game->screen, Screen::Playing);
        }
        // Aiming 20 pixels inside the corner leaves room for the walker's step of 10 in the same
        // update.
        clickAt(*game, walker->x + 20, walker->y + 20);
        game->updateActors();
        EXPECT_EQ(game->frags, 21);
        EXPECT_EQ(game->medal, c.medal);
        EXPECT_EQ(game->level, c.levelAfter);
        EXPECT_EQ(game->screen, c.screen);
    }
}

// Here the win prevails over the lost life, unlike the sixth innocent, which prevails over the
// win. The lives stay at 0 into the next level.
TEST_F(CombatTest, LastLifeLostAsTheLevelIsWonStillLosesLater) {
    // Level 1: the last hostile fires, taking the last life, and is shot in the same update.
    game->frags = 19;
    game->lives = 1;
    game->health = 10;
    primeVolley(*spawn(*game, SpriteKind::TeethMonster, 300, 200));
    clickAt(*game, 320, 220);
    game->updateActors();
    EXPECT_EQ(game->lives, 0);
    EXPECT_EQ(game->screen, Screen::LevelWon);
    EXPECT_EQ(game->level, 2);

    // Level 2 goes on with no life left; the next lost life ends the game.
    game->startLevel();
    game->screen = Screen::Playing;
    // Only the Evil below may act, so that exactly one volley decides the result.
    game->clearActors();
    game->health = 10;
    primeVolley(*spawn(*game, SpriteKind::Evil, 295, 77));
    game->updateActors();
    // The count goes below 0, so a test for exactly 0 lives would miss this end of the game.
    EXPECT_EQ(game->lives, -1);
    EXPECT_EQ(game->screen, Screen::GameOver);
}

// An empty list, effects and peaceful pop-ups all leave the answer true. One armed or walking
// enemy is enough to change it, wherever it stands: the Ape at x 1400 is off the screen.
TEST_F(CombatTest, NoHostileLeftLooksAtEveryRole) {
    EXPECT_TRUE(game->noHostileLeft());
    spawn(*game, SpriteKind::Exp, 0, 0);
    spawn(*game, SpriteKind::TeethMonster, 300, 200, Heading::Still, true);
    EXPECT_TRUE(game->noHostileLeft());
    spawn(*game, SpriteKind::Ape, 1400, 456, Heading::Left);
    EXPECT_FALSE(game->noHostileLeft());
}

}  // namespace
