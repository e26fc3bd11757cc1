// Shared helpers of the gameplay tests: a second copy of the 15-bit generator to predict every
// draw, actors of a chosen role, and a look at the actor list.
#pragma once

#include <vector>

#include "support/harness.h"

namespace gameplay_test {

// The game's generator, kept apart from it so a test can say what the next draws will be.
class RefRand {
public:
    explicit RefRand(uint32_t seed) : state_(seed) {}
    int next() {
        state_ = state_ * 214013u + 2531011u;
        return int((state_ >> 16) & 0x7FFF);
    }

private:
    uint32_t state_;
};

// Sizes and animation of each actor kind as the levels spawn it.
struct KindShape {
    int32_t frameCount, frameDelay, width, height;
};
inline KindShape shapeOf(int32_t kind) {
    switch (kind) {
        case SpriteKind::Ape: return {1, 9999, 91, 103};
        case SpriteKind::FlyingSquirrel: return {1, 9999, 117, 97};
        case SpriteKind::AxeMonster: return {2, 6, 120, 147};
        case SpriteKind::TeethMonster: return {2, 10, 102, 106};
        case SpriteKind::Evil: return {4, 8, 121, 144};
        case SpriteKind::FireMonsterL:
        case SpriteKind::FireMonsterR: return {10, 5, 75, 102};
        case SpriteKind::Exp: return {20, 3, 90, 43};
        case SpriteKind::BarrelFire: return {2, 3, 17, 16};
    }
    return {1, 1, 1, 1};
}

// A seed whose first draw makes a pop-up peaceful (one in five) or armed.
inline uint32_t seedForRole(bool peaceful) {
    for (uint32_t seed = 1;; ++seed)
        if ((RefRand(seed).next() % 5 == 0) == peaceful) return seed;
}

// Spawns one actor at the head of the list; pop-ups get the role asked for.
inline Actor* spawn(Game& game, int32_t kind, int32_t x, int32_t y,
                    int32_t heading = Heading::Still, bool peaceful = false) {
    sys::srand(seedForRole(peaceful));
    const KindShape s = shapeOf(kind);
    game.spawnActor(x, y, heading, kind, s.frameCount, s.frameDelay, s.width, s.height);
    return game.actors;
}

// Makes an armed pop-up fire on its next update: barrel animating, one tick before the volley.
inline void primeVolley(Actor& a) {
    a.holdTimer = 0;
    a.prop.frame = 2;
    a.prop.tick = a.prop.frameDelay - 1;
}

// The list from the head, stopping at a sane length so a loop in it cannot hang a test.
inline std::vector<Actor*> actorList(const Game& game) {
    std::vector<Actor*> out;
    for (Actor* a = game.actors; a && out.size() < 1000; a = a->next) out.push_back(a);
    return out;
}
inline std::vector<int32_t> kindsOf(const Game& game) {
    std::vector<int32_t> out;
    for (Actor* a : actorList(game)) out.push_back(a->body.kind);
    return out;
}

// Puts the pointer (the system's and the game's last poll) at (x, y) and clicks there.
inline void clickAt(Game& game, int32_t x, int32_t y) {
    headless::setPointer(x, y);
    game.cursor = {x, y};
    game.clickPending = 1;
}

inline int countPlayed(const char* path) {
    int n = 0;
    for (const std::string& p : headless::soundsPlayed()) n += p == path;
    return n;
}

// A game in the middle of level 1 with full health and an empty list.
class PlayingTest : public test::GameTest {
protected:
    void SetUp() override {
        test::GameTest::SetUp();
        game->screen = Screen::Playing;
        game->level = 1;
        game->lives = 3;
        game->health = 100;
        game->score = 0;
        game->frags = 0;
        game->innocentsShot = 0;
        headless::setPointer(400, 300);
        game->cursor = {400, 300};
        headless::clearSoundEvents();
    }
};

}  // namespace gameplay_test
