/*
 * Plays the game by itself, one turn per call, through the same commands a script uses. On menu
 * screens it waits a few turns and then clicks or types its way on, first into a game and, once
 * the high scores have been seen, out through the exit screen. In play, one call moves the pointer
 * onto a target and the next decides whether to fire, so the state kept between calls links the
 * two halves of a shot.
 */
#include <algorithm>

#include "platform/headless/control.h"
#include "sim/sim.h"

namespace sim {

namespace {

struct Box {
    int32_t left, top, right, bottom;
};

constexpr int32_t pointerWidth = 16;
constexpr int32_t pointerHeight = 15;
// Aim points with a smaller y than this are raised to it or rejected.
constexpr int32_t highestPointerRow = 127;

Box pointerBox(int32_t x, int32_t y) { return {x, y, x + pointerWidth, y + pointerHeight}; }

Box actorBox(const Actor& a, int32_t dx = 0) {
    return {a.x + dx, a.y, a.x + dx + a.body.width, a.y + a.body.height};
}

bool overlap(const Box& a, const Box& b) {
    return Game::boxesOverlap(a.left, a.top, a.right, a.bottom, b.left, b.top, b.right, b.bottom);
}

// Relies on the order of SpriteKind: a kind placed after FireMonsterR is ignored both as a target
// and as an obstacle.
bool shootable(const Actor& a) { return a.body.kind <= SpriteKind::FireMonsterR; }

// The actor a click with the pointer box at `box` would hit: the first in list order.
const Actor* firstHit(const Game& game, const Box& box) {
    // List order decides who takes the shot, and the search for blocking actors in act() depends
    // on the same rule.
    for (const Actor* a = game.actors; a; a = a->next)
        if (shootable(*a) && overlap(actorBox(*a), box)) return a;
    return nullptr;
}

// Where a walker will be after this frame's step; pop-ups barely move.
int32_t stepAhead(const Actor& a) {
    if (a.body.kind > SpriteKind::AxeMonster) return 0;
    return a.heading == Heading::Left ? -10 : a.heading == Heading::Right ? 10 : 0;
}

void click() {
    Command c;
    c.kind = Command::Click;
    apply(c);
}

void moveTo(int32_t x, int32_t y) {
    Command c;
    c.kind = Command::Move;
    c.x = x;
    c.y = y;
    apply(c);
}

// The pointer moves first, so that the click is posted with it already in place.
void clickAt(int32_t x, int32_t y) {
    moveTo(x, y);
    click();
}

}  // namespace

void Bot::act(const Game& game) {
    if (game.screen != lastScreen_) {
        lastScreen_ = game.screen;
        framesOnScreen_ = 0;
    }
    // The first call on a new screen counts as 1. Paused turns count too, because the pause is
    // tested afterwards.
    ++framesOnScreen_;
    if (finished_ || game.paused) return;

    switch (game.screen) {
        case Screen::MainMenu:
            if (framesOnScreen_ < 3) break;
            if (!sawScores_)
                clickAt(400, 276);  // Start
            else
                clickAt(400, 570);  // Exit
            break;
        case Screen::ExitScreen:
            if (framesOnScreen_ >= 3) {
                clickAt(722, 565);  // Close
                finished_ = true;
            }
            break;
        case Screen::EnterName:
            // Equality makes each step happen once per visit: the name at turn 3, Enter at turn 6.
            // On a later visit typedName_ skips the typing, but Enter is still sent.
            if (framesOnScreen_ == 3 && !typedName_) {
                Command c;
                c.kind = Command::Type;
                c.text = "Bot";
                apply(c);
                typedName_ = true;
            } else if (framesOnScreen_ == 6) {
                Command c;
                c.kind = Command::Key;
                c.key = sys::KeyEnter;
                apply(c);
            }
            break;
        case Screen::HighScores:
            if (framesOnScreen_ == 30) {
                clickAt(424, 535);  // Back
                sawScores_ = true;
            }
            break;
        case Screen::Playing: {
            // Shoot if what the last poll aims at is a hostile monster and not a peaceful one.
            const Actor* hit = firstHit(game, pointerBox(game.cursor.x, game.cursor.y));
            // The actors have moved since the aim was taken, so the hit is worked out again from
            // where they are now. A peaceful actor that has come in front holds the shot back.
            if (aimed_ && hit && hit->role == ActorRole::Hostile) click();
            aimed_ = false;
            // Aim for the next frame at the newest hostile monster within reach.
            for (const Actor* a = game.actors; a && !aimed_; a = a->next) {
                if (!shootable(*a) || a->role != ActorRole::Hostile) continue;
                const Box target = actorBox(*a, stepAhead(*a));
                if (target.right < 0 || target.left >= sys::ScreenWidth - pointerWidth ||
                    target.bottom < highestPointerRow)
                    continue;
                // Try the middle, then the corners, for a place no peaceful one covers.
                const int32_t cx = std::clamp((target.left + target.right) / 2 - pointerWidth / 2,
                                              0, sys::ScreenWidth - pointerWidth);
                // A target from 100 to 130 has its middle at 115, giving 115 - 7 = 108, which is
                // raised to 127; the pointer box 127 to 142 still touches it.
                const int32_t cy = std::max((target.top + target.bottom) / 2 - pointerHeight / 2,
                                            highestPointerRow);
                // The corners are set in by 2 pixels to keep the pointer box inside the target.
                // With left 100 and right 160 the tries start at x = 102 and at 160 - 16 - 2 =
                // 142.
                const int32_t tries[][2] = {{cx, cy},
                                            {target.left + 2, std::max(target.top + 2, highestPointerRow)},
                                            {target.right - pointerWidth - 2, std::max(target.top + 2, highestPointerRow)},
                                            {target.left + 2, target.bottom - pointerHeight - 2},
                                            {target.right - pointerWidth - 2, target.bottom - pointerHeight - 2}};
                for (const auto& t : tries) {
                    const Box aim = pointerBox(t[0], t[1]);
                    // The two lower corners are not raised to the limit above, and raising the
                    // others can push them off a small target, so each place is tested again.
                    if (t[1] < highestPointerRow || !overlap(aim, target)) continue;
                    bool blocked = false;
                    // Only actors ahead of the target in the list can take its shot, so the scan
                    // stops at the target.
                    for (const Actor* b = game.actors; b != a; b = b->next)
                        if (shootable(*b) && b->role != ActorRole::Hostile &&
                            overlap(actorBox(*b), aim))
                            blocked = true;
                    if (blocked) continue;
                    moveTo(t[0], t[1]);
                    aimed_ = true;
                    break;
                }
            }
            break;
        }
        default:
            break;
    }
}

}  // namespace sim
