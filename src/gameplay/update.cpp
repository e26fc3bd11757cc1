// One frame of a level's life: pop-ups and their volleys, the shot, movement, removal, and the
// end of the game or the level.
#include "game/game.h"
#include "platform/process.h"

namespace {

constexpr int32_t lastLevel = 3;
constexpr int32_t holdFrames = 50;
constexpr int32_t volleyDamage = 10;
constexpr int32_t fullHealth = 100;
constexpr int32_t maxInnocents = 5;
constexpr int32_t fragsToWin = 20;
constexpr int32_t pointerWidth = 16;
constexpr int32_t pointerHeight = 15;

struct Offset {
    int32_t dx;
    int32_t dy;
};

// Where a pop-up's prop stands, by kind from TeethMonster on.
struct PropOffsets {
    Offset flag;
    Offset barrel;
};
constexpr PropOffsets propOffsets[] = {
    {{48, -19}, {73, 53}},   // TeethMonster
    {{61, -32}, {75, 65}},   // Evil
    {{50, -31}, {-8, 37}},   // FireMonsterL
    {{22, -31}, {53, 37}},   // FireMonsterR
};

// Points for a hit, by kind; walkers are never Peaceful.
struct HitScore {
    int32_t hostile;
    int32_t peaceful;
};
constexpr HitScore hitScores[] = {
    {90, 0},      // Ape
    {120, 0},     // FlyingSquirrel
    {100, 0},     // AxeMonster
    {20, -40},    // TeethMonster
    {25, -50},    // Evil
    {80, -150},   // FireMonsterL
    {80, -150},   // FireMonsterR
};

// The medal for finishing each level: bronze, silver, gold.
constexpr int32_t levelMedals[lastLevel] = {3, 2, 1};

// One movement step by heading. Walkers stride sideways without drift; the fire monsters creep
// sideways and drift vertically; both drift sideways while moving up or down.
enum class Drift { None, OnX, OnY };
struct Step {
    int32_t dx;
    int32_t dy;
    Drift drift;
};
constexpr Step walkerSteps[] = {
    {0, 0, Drift::None},  {-10, 0, Drift::None}, {10, 0, Drift::None},
    {0, -3, Drift::OnX},  {0, 3, Drift::OnX},
};
constexpr Step fireSteps[] = {
    {0, 0, Drift::None}, {-2, 0, Drift::OnY}, {2, 0, Drift::OnY},
    {0, -3, Drift::OnX}, {0, 3, Drift::OnX},
};

// Walkers turn far outside the screen; fire monsters at its edges.
constexpr int32_t walkerTurnRight = 1500;
constexpr int32_t walkerTurnLeft = -700;

bool isWalker(int32_t kind) { return kind <= SpriteKind::AxeMonster; }
bool isPopUp(int32_t kind) {
    return kind >= SpriteKind::TeethMonster && kind <= SpriteKind::FireMonsterR;
}
bool isFireMonster(int32_t kind) {
    return kind == SpriteKind::FireMonsterL || kind == SpriteKind::FireMonsterR;
}
bool isEffect(int32_t kind) { return kind >= SpriteKind::Exp; }
bool lastTick(const Sprite& s, int32_t frame) { return s.frame == frame && s.tick == s.frameDelay; }

void drift(Actor& a) {
    if (a.driftPositive == 1) {
        if (++a.driftCount == a.driftSpan) a.driftPositive = 0;
    } else {
        if (--a.driftCount == 0) a.driftPositive = 1;
    }
}

void move(Actor& a) {
    drift(a);
    const int32_t floor = sys::ScreenHeight - a.body.height;
    if (a.y > floor) {
        a.y = floor;
        a.heading = Heading::Up;
    } else if (a.y < 0) {
        a.y = 0;
        a.heading = Heading::Down;
    }
    const bool walker = isWalker(a.body.kind);
    if (walker) {
        if (a.x > walkerTurnRight - a.body.width)
            a.heading = Heading::Left;
        else if (a.x < walkerTurnLeft)
            a.heading = Heading::Right;
    } else if (isFireMonster(a.body.kind)) {
        // Leaving the screen the monster turns round and shows its other side.
        if (a.x > sys::ScreenWidth - a.body.width) {
            a.heading = Heading::Left;
            a.body.kind = SpriteKind::FireMonsterL;
        } else if (a.x < 0) {
            a.heading = Heading::Right;
            a.body.kind = SpriteKind::FireMonsterR;
        }
    }
    // An armed fire monster stands still while its barrel works.
    const bool steps = walker || (isFireMonster(a.body.kind) && a.holdTimer != 0);
    if (!steps) return;
    const Step& step = (walker ? walkerSteps : fireSteps)[a.heading];
    int32_t d = 0;
    if (step.drift != Drift::None) d = a.driftPositive == 1 ? sys::rand() % 2 : -(sys::rand() % 2);
    a.x += step.dx + (step.drift == Drift::OnX ? d : 0);
    a.y += step.dy + (step.drift == Drift::OnY ? d : 0);
}

// Effects run out as their strip ends; walkers and moving pop-ups move.
void age(Actor& a) {
    if (isEffect(a.body.kind)) {
        if (lastTick(a.body, a.body.frameCount - 1)) a.role = ActorRole::Expired;
    } else if (a.heading != Heading::Still) {
        move(a);
    }
}

}  // namespace

bool Game::boxesOverlap(int32_t l1, int32_t t1, int32_t r1, int32_t b1, int32_t l2, int32_t t2,
                        int32_t r2, int32_t b2) {
    if (b2 < t1 || t2 > b1) return false;
    const int32_t left = l1 > l2 ? l1 : l2;
    const int32_t right = r1 < r2 ? r1 : r2;
    return left <= right;
}

bool Game::noHostileLeft() const {
    for (const Actor* a = actors; a; a = a->next)
        if (a->role == ActorRole::Hostile) return false;
    return true;
}

// A pop-up's frame: a peaceful one's flag runs out, then the body, and the flag or the barrel:
// a barrel waits, then works through its strip, firing a volley near its end.
void Game::updatePopUp(Actor& a) {
    const PropOffsets& offsets = propOffsets[a.body.kind - SpriteKind::TeethMonster];
    if (a.role == ActorRole::Peaceful) {
        if (a.flagTimer != 0)
            --a.flagTimer;
        else
            a.role = ActorRole::Expired;
    }
    drawSprite(a.body, a.x, a.y);
    if (a.role == ActorRole::Peaceful)
        drawSprite(a.prop, a.x + offsets.flag.dx, a.y + offsets.flag.dy);
    if (a.role != ActorRole::Hostile) return;
    const int32_t px = a.x + offsets.barrel.dx;
    const int32_t py = a.y + offsets.barrel.dy;
    if (a.holdTimer != 0) {
        // The first picture of the strip, unclipped: the animation waits.
        blit(px, py, textures[TextureId::Barrel].get(), &setRect(0, 0, 28, 28), Keyed);
        --a.holdTimer;
        return;
    }
    drawSprite(a.prop, px, py);
    if (lastTick(a.prop, a.prop.frameCount - 4))
        fireVolley(px, py);
    else if (lastTick(a.prop, a.prop.frameCount - 1))
        a.holdTimer = holdFrames;
}

// A barrel at (px, py) fires at the player: the flash, and the health it costs; a life when the
// health runs out, and the game when the lives do.
void Game::fireVolley(int32_t px, int32_t py) {
    playSound(SoundId::EnemyGunFire);
    spawnActor(px + 6, py + 6, Heading::Still, SpriteKind::BarrelFire, 2, 3, 17, 16);
    health -= volleyDamage;
    if (health > 0) return;
    health = fullHealth;
    --lives;
    if (lives <= 0) screen = Screen::GameOver;
    playSound(SoundId::VokCry);
}

// The click of this frame, if still unused, hits the actor when it lies under the pointer: the
// explosion, the points and the count of a hostile or a peaceful one hit.
void Game::takeShot(Actor& a) {
    const int32_t kind = a.body.kind;
    if (!clickPending || kind > SpriteKind::FireMonsterR ||
        !boxesOverlap(a.x, a.y, a.x + a.body.width, a.y + a.body.height, cursor.x, cursor.y,
                      cursor.x + pointerWidth, cursor.y + pointerHeight))
        return;
    if (a.role == ActorRole::Hostile) playSound(SoundId::MonsterDies);
    if (a.role == ActorRole::Peaceful) playSound(SoundId::InnocentCry);
    spawnActor(a.x + a.body.width / 2 - 45, a.y + a.body.height / 2 - 21, Heading::Still,
               SpriteKind::Exp, 20, 3, 90, 43);
    if (a.role == ActorRole::Hostile) {
        score += hitScores[kind].hostile;
        ++frags;
    } else if (a.role == ActorRole::Peaceful) {
        score += hitScores[kind].peaceful;
        ++innocentsShot;
    }
    if (score < 0) score = 0;
    a.role = ActorRole::Shot;
    clickPending = 0;
}

// Unlinks the actor from whatever node points at it now, since effects pushed during this walk
// may stand in front of it, and frees it. `prev` is the last actor of the walk that stays.
void Game::removeActor(Actor* prev, Actor* actor) {
    Actor** link = prev ? &prev->next : &actors;
    while (*link != actor) link = &(*link)->next;
    *link = actor->next;
    delete actor;
}

// Too many innocents shot end the game; enough frags with no hostile left end the level.
void Game::checkLevelEnd() {
    if (innocentsShot > maxInnocents) {
        screen = Screen::GameOver;
    } else if (frags >= fragsToWin && noHostileLeft()) {
        if (level >= 1 && level <= lastLevel) medal = levelMedals[level - 1];
        if (level + 1 > lastLevel) {
            screen = Screen::Victory;
        } else {
            ++level;
            screen = Screen::LevelWon;
        }
    }
}

void Game::updateActors() {
    Actor* prev = nullptr;
    Actor* actor = actors;
    while (actor) {
        Actor& a = *actor;
        if (isPopUp(a.body.kind)) updatePopUp(a);
        takeShot(a);
        age(a);
        Actor* const next = a.next;
        if (a.role == ActorRole::Shot || a.role == ActorRole::Expired)
            removeActor(prev, actor);
        else
            prev = actor;
        actor = next;
    }
    checkLevelEnd();
}

void Game::drawWalkers() {
    for (Actor* a = actors; a; a = a->next)
        if (a->body.kind <= SpriteKind::AxeMonster) drawSprite(a->body, a->x, a->y);
}

void Game::drawEffects() {
    for (Actor* a = actors; a; a = a->next)
        if (a->body.kind == SpriteKind::Exp || a->body.kind == SpriteKind::BarrelFire)
            drawSprite(a->body, a->x, a->y);
}
