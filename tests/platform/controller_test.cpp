// A game controller in the input every back end shares: its buttons press the game's button and
// keys by the same polling rule as a mouse and a keyboard, its stick moves the pointer past a dead
// zone along a curve, and on the name entry it turns a wheel of letters that types the name.
// The module alone first, then the real game on the headless back end.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/input.h"
#include "scores/high_scores.h"
#include "support/harness.h"

namespace {

using sys::input::Controller;
using sys::input::PadBack;
using sys::input::PadDown;
using sys::input::PadEast;
using sys::input::PadLeft;
using sys::input::PadRight;
using sys::input::PadSouth;
using sys::input::PadStart;
using sys::input::PadUp;

Controller buttons(uint32_t held, uint32_t pressed = 0) {
    Controller c;
    c.held = held;
    c.pressed = pressed;
    return c;
}
Controller trigger(float pulled) {
    Controller c;
    c.trigger = pulled;
    return c;
}
Controller stick(float x, float y) {
    Controller c;
    c.stickX = x;
    c.stickY = y;
    return c;
}

std::vector<sys::Message> drain(sys::MessageQueue& queue) {
    std::vector<sys::Message> out;
    sys::Message m;
    while (queue.take(m)) out.push_back(m);
    return out;
}

constexpr sys::Message click{sys::MessageKind::LeftButtonDown, 0};
constexpr sys::Message escape[] = {{sys::MessageKind::KeyDown, sys::KeyEscape},
                                   {sys::MessageKind::Char, sys::KeyEscape}};
constexpr sys::Message enter[] = {{sys::MessageKind::KeyDown, sys::KeyEnter},
                                  {sys::MessageKind::Char, sys::KeyEnter}};
constexpr sys::Message space{sys::MessageKind::KeyDown, sys::KeySpace};
constexpr sys::Message typedA{sys::MessageKind::Char, 'A'};

// One look at the controllers, what it posts, and what the game's polls of the left button and
// of Space answer right after it.
struct Look {
    Controller controller;
    std::vector<sys::Message> messages;
    int16_t leftButton;
    int16_t space;
};
struct LookCase {
    const char* name;
    bool nameEntry;
    std::vector<Look> looks;
};

TEST(Controller, ItsButtonsPressTheGamesButtonAndKeysByThePollingRule) {
    constexpr int16_t pressedAndDown = int16_t(0x8001), down = int16_t(0x8000);
    const LookCase cases[] = {
        {"the trigger pulled past half way clicks, and holds the button until let go",
         false,
         {{trigger(0.6f), {click}, pressedAndDown, 0},
          {trigger(1.0f), {}, down, 0},
          {trigger(0.35f), {}, down, 0},
          {trigger(0.2f), {}, 0, 0}}},
        {"a trigger resting short of half way clicks nothing",
         false,
         {{trigger(0.45f), {}, 0, 0}, {trigger(0.1f), {}, 0, 0}, {trigger(0.49f), {}, 0, 0}}},
        {"the bottom button clicks and holds as the trigger does",
         false,
         {{buttons(PadSouth), {click}, pressedAndDown, 0},
          {buttons(PadSouth), {}, down, 0},
          {buttons(0), {}, 0, 0}}},
        {"a press let go before the look is a click, let go at once",
         false,
         {{buttons(0, PadSouth), {click}, 1, 0}, {buttons(0), {}, 0, 0}}},
        {"a button pressed again between two looks clicks again",
         false,
         {{buttons(PadSouth), {click}, pressedAndDown, 0},
          {buttons(PadSouth, PadSouth), {click}, pressedAndDown, 0}}},
        {"the right button is Escape, pressed once however long held",
         false,
         {{buttons(PadEast), {escape[0], escape[1]}, 0, 0}, {buttons(PadEast), {}, 0, 0}}},
        {"Back is Escape too", false, {{buttons(PadBack), {escape[0], escape[1]}, 0, 0}}},
        {"Start is Space, held while Start is",
         false,
         {{buttons(PadStart), {space}, 0, pressedAndDown},
          {buttons(PadStart), {}, 0, down},
          {buttons(0), {}, 0, 0}}},
        {"on the name entry Start is Enter",
         true,
         {{buttons(PadStart), {enter[0], enter[1]}, 0, 0}, {buttons(PadStart), {}, 0, 0}}},
        {"on the name entry the bottom button types, and clicks nothing",
         true,
         {{buttons(PadSouth), {typedA}, 0, 0}}},
        {"on the name entry the trigger still clicks", true, {{trigger(1), {click}, pressedAndDown, 0}}},
        {"a controller unplugged while held lets go of all it held, and nothing else",
         false,
         {{Controller{0.9f, 0, 1, PadStart | PadSouth, 0}, {click, space}, pressedAndDown, pressedAndDown},
          {Controller{}, {}, 0, 0}}},
    };
    for (const LookCase& c : cases) {
        SCOPED_TRACE(c.name);
        headless::reset();
        sys::input::nameEntryShowing(c.nameEntry);
        sys::MessageQueue queue;
        for (const Look& look : c.looks) {
            headless::advance(20);
            sys::input::controllersRead(queue, look.controller);
            const std::vector<sys::Message> seen = drain(queue);
            ASSERT_EQ(seen.size(), look.messages.size());
            for (size_t i = 0; i < seen.size(); ++i) {
                EXPECT_EQ(seen[i].kind, look.messages[i].kind) << i;
                EXPECT_EQ(seen[i].code, look.messages[i].code) << i;
            }
            EXPECT_EQ(sys::input::query(sys::KeyLeftButton, false), look.leftButton);
            EXPECT_EQ(sys::input::query(sys::KeySpace, false), look.space);
        }
    }
    // The focus lost lets go of what a controller holds, as of the keyboard's keys.
    headless::reset();
    sys::MessageQueue queue;
    sys::input::controllersRead(queue, trigger(1));
    sys::input::releaseAll();
    EXPECT_EQ(sys::input::query(sys::KeyLeftButton, false), 1) << "the press stays for its poll";
    EXPECT_EQ(sys::input::query(sys::KeyLeftButton, false), 0);
    headless::reset();
}

TEST(Controller, SeveralControllersPlayAsOne) {
    struct {
        const char* name;
        Controller a, b, merged;
    } const cases[] = {
        {"the buttons of both", buttons(PadSouth, PadSouth), buttons(PadStart, PadUp),
         Controller{0, 0, 0, PadSouth | PadStart, PadSouth | PadUp}},
        {"each axis pushed further, either way", stick(0.5f, -0.2f), stick(-0.7f, 0.1f),
         stick(-0.7f, -0.2f)},
        {"the trigger pulled further", trigger(0.3f), trigger(0.8f), trigger(0.8f)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const bool swapped : {false, true}) {
            Controller all;
            sys::input::merge(all, swapped ? c.b : c.a);
            sys::input::merge(all, swapped ? c.a : c.b);
            EXPECT_EQ(all.stickX, c.merged.stickX);
            EXPECT_EQ(all.stickY, c.merged.stickY);
            EXPECT_EQ(all.trigger, c.merged.trigger);
            EXPECT_EQ(all.held, c.merged.held);
            EXPECT_EQ(all.pressed, c.merged.pressed);
        }
    }
}

// ---------------------------------------------------------------- the real game

class ControllerInTheGame : public test::GameTest {
protected:
    void TearDown() override {
        headless::setController({});
        test::GameTest::TearDown();
    }

    void hold(const Controller& c, int turns) {
        headless::setController(c);
        test::runTurns(*game, turns);
    }
    // Turns until the virtual clock has moved on by `ms` at least.
    void holdFor(const Controller& c, uint32_t ms) {
        headless::setController(c);
        const uint32_t until = headless::now() + ms;
        while (int32_t(headless::now() - until) < 0) test::runTurns(*game, 1);
    }
    // A press and a let-go, and the turns its messages take.
    void tap(uint32_t button) {
        hold(buttons(button), 1);
        hold(buttons(0), 1);
        for (int i = 0; i < 10 && headless::queuedMessages() > 0; ++i) test::runTurns(*game, 1);
    }

    // The pointer steered onto `target` with the stick alone, as a player does: the further off,
    // the further the push, let go within `near` pixels. False when it never got there.
    bool steerTo(sys::Point target, int near = 2) {
        for (int turn = 0; turn < 500; ++turn) {
            const sys::Point at = headless::pointer();
            const double dx = target.x - at.x, dy = target.y - at.y, off = std::hypot(dx, dy);
            if (off <= near) {
                hold({}, 1);
                return true;
            }
            // A speed of four times the distance a second, as a push beyond the dead zone.
            const double speed = std::clamp(4 * off, 30.0, 1600.0);
            const double tilt = 0.24 + 0.76 * std::sqrt(speed / 1600);
            hold(stick(float(dx / off * tilt), float(dy / off * tilt)), 1);
        }
        return false;
    }

    void startPlay() {
        game->screen = Screen::Playing;
        game->gamePlayed = 1;
        game->lives = 3;
        game->health = 100;
        test::runTurns(*game, 1);
    }
};

TEST_F(ControllerInTheGame, TheStickMovesThePointerPastItsDeadZoneFasterTheFurtherItIsPushed) {
    game->screen = Screen::Help;
    auto speed = [&](Controller c, uint32_t ms = 200) {
        headless::setPointer(400, 300);
        hold({}, 1);
        const sys::Point from = headless::pointer();
        const uint32_t start = headless::now();
        holdFor(c, ms);
        const sys::Point to = headless::pointer();
        return std::hypot(to.x - from.x, to.y - from.y) * 1000 / double(headless::now() - start);
    };
    // Within the dead zone, whichever way, the pointer never moves.
    for (const Controller& rest : {stick(0.2f, 0), stick(0, -0.23f), stick(0.16f, 0.16f)})
        EXPECT_EQ(speed(rest, 2000), 0) << rest.stickX << " " << rest.stickY;
    // A gentle push aims finely: a few pixels a second.
    const double gentle = speed(stick(0.3f, 0), 2000);
    EXPECT_GT(gentle, 1);
    EXPECT_LT(gentle, 40);
    // Further, faster: every push a good deal faster than the one before.
    double before = gentle;
    for (const float push : {0.45f, 0.6f, 0.75f, 0.9f, 1.0f}) {
        const double now = speed(stick(push, 0));
        EXPECT_GT(now, 1.3 * before) << push;
        before = now;
    }
    // Full tilt, any way, at about the picture's width in half a second.
    for (const Controller& full : {stick(1, 0), stick(-1, 0), stick(0, 1), stick(0, -1),
                                   stick(0.7071f, 0.7071f), stick(-0.8f, 0.8f)}) {
        const double v = speed(full, 160);
        EXPECT_GT(v, 1500) << full.stickX << " " << full.stickY;
        EXPECT_LT(v, 1700) << full.stickX << " " << full.stickY;
    }
}

TEST_F(ControllerInTheGame, FullTiltCrossesThePictureInHalfASecondAndStopsAtItsEdges) {
    game->screen = Screen::Help;
    struct {
        const char* name;
        sys::Point from;
        Controller push;
        sys::Point edge;  // the edge reached (-1: any place across)
        bool timed;       // the whole width crossed
    } const cases[] = {
        {"left to right", {0, 300}, stick(1, 0), {799, -1}, true},
        {"right to left", {799, 300}, stick(-1, 0), {0, -1}, true},
        {"bottom to top", {400, 599}, stick(0, -1), {-1, 0}, false},
        {"top to bottom", {400, 0}, stick(0, 1), {-1, 599}, false},
        {"into a corner", {0, 0}, stick(0.8f, 0.6f), {799, 599}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto atEdge = [&](sys::Point p) {
            return (c.edge.x < 0 || p.x == c.edge.x) && (c.edge.y < 0 || p.y == c.edge.y);
        };
        headless::setPointer(c.from.x, c.from.y);
        hold({}, 1);
        const uint32_t start = headless::now();
        uint32_t took = 0;
        while (!took && headless::now() - start < 2000) {
            hold(c.push, 1);
            if (atEdge(headless::pointer())) took = headless::now() - start;
        }
        ASSERT_GT(took, 0u) << "never reached the edge";
        if (c.timed) {
            EXPECT_GE(took, 460u);
            EXPECT_LE(took, 540u);
        }
        // Held against the edge it stays on the picture, and winds nothing up: a push back
        // moves it back at once.
        hold(c.push, 20);
        const sys::Point at = headless::pointer();
        EXPECT_TRUE(atEdge(at));
        EXPECT_TRUE(at.x >= 0 && at.x < 800 && at.y >= 0 && at.y < 600);
        hold(stick(-c.push.stickX * 0.6f, -c.push.stickY * 0.6f), 2);
        EXPECT_FALSE(atEdge(headless::pointer()));
    }
}

TEST_F(ControllerInTheGame, TheDirectionalPadStartsSlowlyAndSpeedsUpWhileHeld) {
    game->screen = Screen::Help;
    struct {
        uint32_t way;
        sys::Point from;  // room enough ahead
        int dx, dy;
    } const ways[] = {{PadRight, {0, 300}, 1, 0},
                      {PadLeft, {799, 300}, -1, 0},
                      {PadDown, {400, 0}, 0, 1},
                      {PadUp, {400, 599}, 0, -1}};
    for (const auto& w : ways) {
        SCOPED_TRACE(w.way);
        auto gone = [&](sys::Point from) {
            const sys::Point at = headless::pointer();
            EXPECT_EQ((at.x - from.x) * w.dy + (at.y - from.y) * w.dx, 0) << "along its way";
            return (at.x - from.x) * w.dx + (at.y - from.y) * w.dy;
        };
        headless::setPointer(w.from.x, w.from.y);
        hold({}, 1);
        holdFor(buttons(w.way), 100);
        const int tapped = gone(w.from);
        EXPECT_GT(tapped, 0) << "a tap moves it";
        EXPECT_LT(tapped, 20) << "a tap is a step of fine aim";
        // Held for most of a second, it goes at full speed.
        holdFor(buttons(w.way), 600);
        const sys::Point late = headless::pointer();
        holdFor(buttons(w.way), 60);
        EXPECT_GT(gone(late), 90);
        hold({}, 1);
    }
}

TEST_F(ControllerInTheGame, ThePointerKeepsTheGamesRulesInPlay) {
    startPlay();
    // The play screen keeps the pointer off the bar at the top: full tilt up stops at its row.
    headless::setPointer(300, 400);
    hold(stick(0, -1), 50);
    EXPECT_EQ(headless::pointer().y, 127);
    EXPECT_EQ(game->cursor.y, 127);
    EXPECT_EQ(game->screen, Screen::Playing);
    // The intro's end puts the pointer at the start of play, wherever the stick had it.
    game->screen = Screen::LevelIntro;
    game->introTimer = 1;
    hold({}, 3);
    EXPECT_EQ(headless::pointer().x, 280);
    EXPECT_EQ(headless::pointer().y, 127);
}

TEST_F(ControllerInTheGame, TriggerAndBottomButtonShootAsTheMouseButtonDoes) {
    // The gun fires at the press and then every 20 frames while the button is held.
    auto shots = [&](auto press, auto letGo) {
        startPlay();
        game->gunCooldown = 0;
        headless::clearSoundEvents();
        const uint32_t start = headless::now();
        press();
        test::runTurns(*game, 45);
        letGo();
        test::runTurns(*game, 25);
        std::vector<uint32_t> times;
        for (const headless::SoundEvent& e : headless::soundEvents())
            if (e.kind == headless::SoundEvent::Play && e.path == "Audio\\GunFire.Aud")
                times.push_back(e.time - start);
        return times;
    };
    const std::vector<uint32_t> mouse = shots(
        [] {
            headless::postClick();
            headless::setKeyDown(sys::KeyLeftButton, true);
        },
        [] { headless::setKeyDown(sys::KeyLeftButton, false); });
    ASSERT_EQ(mouse.size(), 3u) << "held for 45 frames: three shots";
    for (const Controller& pull : {trigger(1), trigger(0.7f), buttons(PadSouth)}) {
        EXPECT_EQ(shots([&] { headless::setController(pull); },
                        [] { headless::setController({}); }),
                  mouse);
    }
    // A tap between two looks shoots once.
    const std::vector<uint32_t> tapped = shots([] { headless::setController(buttons(0, PadSouth)); },
                                               [] {});
    EXPECT_EQ(tapped, std::vector<uint32_t>(mouse.begin(), mouse.begin() + 1));
}

TEST_F(ControllerInTheGame, StartSkipsTheIntroAndTheRightButtonLeavesForTheMenu) {
    game->screen = Screen::LevelIntro;
    game->introTimer = 60;
    hold({}, 2);
    ASSERT_EQ(game->screen, Screen::LevelIntro);
    hold(buttons(PadStart), 2);
    EXPECT_EQ(game->screen, Screen::Playing) << "Start is the Space the intro polls";
    for (const uint32_t leave : {PadEast, PadBack}) {
        startPlay();
        tap(leave);
        EXPECT_EQ(game->screen, Screen::MainMenu) << leave;
    }
}

// ---------------------------------------------------------------- the name entry

struct WheelCase {
    const char* name;
    std::string before;             // the name the entry shows at first
    std::vector<uint32_t> presses;  // each pressed and let go
    std::string typed;
};

TEST_F(ControllerInTheGame, TheLetterWheelTypesTheName) {
    const WheelCase cases[] = {
        {"up shows the wheel's first letter", "", {PadUp}, "A"},
        {"down shows it too", "", {PadDown}, "A"},
        {"up again turns it on", "", {PadUp, PadUp, PadUp}, "C"},
        {"down from the first letter turns to the space, then round to z", "",
         {PadUp, PadDown}, " "},
        {"round the other way", "", {PadUp, PadDown, PadDown, PadDown}, "y"},
        {"right takes the next letter, which starts as the wheel stands", "",
         {PadUp, PadUp, PadRight}, "BB"},
        {"the bottom button takes it too", "", {PadUp, PadSouth, PadUp}, "AB"},
        {"right at first types the first letter", "", {PadRight, PadRight}, "AA"},
        {"left erases, and the wheel stays where it stood", "",
         {PadUp, PadUp, PadRight, PadUp, PadLeft, PadUp}, "BC"},
        {"left erases what was there before", "Ab", {PadLeft}, "A"},
        {"the wheel types after the name shown, and changes only its own letter", "Ab",
         {PadUp, PadUp}, "AbB"},
        {"a name made of letters, erased and changed",
         "",
         {PadUp, PadRight, PadUp, PadUp, PadRight, PadUp, PadUp, PadUp, PadDown, PadRight,
          PadLeft},
         "ACE"},
        {"the game's rule holds: sixteen letters at most", "ABCDEFGHIJKLMNO",
         {PadRight, PadRight, PadRight}, "ABCDEFGHIJKLMNOA"},
        {"left on an empty name erases nothing", "", {PadLeft, PadLeft}, ""},
    };
    for (const WheelCase& c : cases) {
        SCOPED_TRACE(c.name);
        game->screen = Screen::MainMenu;
        hold({}, 1);
        std::snprintf(game->playerName, sizeof game->playerName, "%s", c.before.c_str());
        game->nameCursor = int32_t(c.before.size()) - 1;
        game->screen = Screen::EnterName;
        hold({}, 1);
        for (const uint32_t press : c.presses) tap(press);
        EXPECT_EQ(std::string(game->playerName), c.typed);
        EXPECT_EQ(game->nameCursor, int32_t(c.typed.size()) - 1);
        EXPECT_EQ(game->screen, Screen::EnterName);
    }
}

TEST_F(ControllerInTheGame, TheStickTurnsTheWheelAndHeldWaysRepeat) {
    game->screen = Screen::EnterName;
    hold({}, 1);
    const sys::Point pointer = headless::pointer();
    // The stick is a pad here: past half way along its stronger axis.
    hold(stick(0.1f, -0.4f), 5);
    EXPECT_STREQ(game->playerName, "") << "not yet half way";
    hold(stick(0.3f, -0.6f), 2);
    hold(stick(0.2f, -0.4f), 2);  // still held: no second push
    hold({}, 3);
    EXPECT_STREQ(game->playerName, "A");
    hold(stick(0.9f, 0.3f), 1);
    hold({}, 3);
    EXPECT_STREQ(game->playerName, "AA") << "right takes the next letter";
    EXPECT_EQ(headless::pointer().x, pointer.x) << "on the name entry the stick moves no pointer";
    EXPECT_EQ(headless::pointer().y, pointer.y);

    // Held, up turns on as a key repeats: at once, and after a moment at ten letters a second.
    holdFor(stick(0, -1), 1000);
    hold({}, 10);
    const char last = game->playerName[1];
    EXPECT_GE(last, 'A' + 6);
    EXPECT_LE(last, 'A' + 8);
    holdFor(buttons(PadLeft), 1000);
    hold({}, 10);
    EXPECT_STREQ(game->playerName, "") << "left held erases all";
}

// The whole way with nothing but a controller: Start on the menu, the intro skipped, a monster
// shot, Escape, High Scores, a name on the wheel, Start to save it: Scores.sav holds it.
TEST_F(ControllerInTheGame, APlayerWithOnlyAControllerPlaysAndLeavesAName) {
    std::remove("Scores.sav");
    hold({}, 1);
    ASSERT_EQ(game->screen, Screen::MainMenu);
    ASSERT_TRUE(steerTo({400, 276}));
    tap(PadSouth);
    ASSERT_EQ(game->screen, Screen::LevelIntro);
    tap(PadStart);
    ASSERT_EQ(game->screen, Screen::Playing);

    // Aim at the first hostile monster that shows whole below the bar, and shoot.
    for (int tries = 0; game->score == 0 && tries < 40; ++tries) {
        const Actor* target = nullptr;
        for (const Actor* a = game->actors; a && !target; a = a->next)
            if (a->role == ActorRole::Hostile && a->y >= 127 && a->x >= 0 &&
                a->x + a->body.width < 800 && a->y + a->body.height < 600)
                target = a;
        if (!target) {
            hold({}, 5);
            continue;
        }
        steerTo({target->x + target->body.width / 2, target->y + target->body.height / 2}, 6);
        tap(PadSouth);
        hold({}, 20);
    }
    ASSERT_GT(game->score, 0) << "no monster was shot";
    const int32_t score = game->score;

    tap(PadEast);
    ASSERT_EQ(game->screen, Screen::MainMenu);
    ASSERT_TRUE(steerTo({400, 370}));
    tap(PadSouth);
    ASSERT_EQ(game->screen, Screen::EnterName);
    for (const uint32_t press : {PadUp, PadRight, PadUp, PadUp, PadRight, PadUp, PadUp})
        tap(press);
    tap(PadStart);
    EXPECT_EQ(game->screen, Screen::HighScores);

    // The file read back as the game reads it holds the name with the game's score.
    std::ifstream in("Scores.sav", std::ios::binary);
    const std::vector<uint8_t> saved((std::istreambuf_iterator<char>(in)),
                                     std::istreambuf_iterator<char>());
    for (HighScoreEntry& e : highScores) e = {};
    readStoredTable(saved);
    bool found = false;
    for (const HighScoreEntry& e : highScores)
        if (std::string(e.name) == "ACE") {
            found = true;
            EXPECT_EQ(e.score, score);
            EXPECT_EQ(e.level, 1);
        }
    EXPECT_TRUE(found) << "no ACE in Scores.sav";
    tap(PadEast);
    EXPECT_EQ(game->screen, Screen::MainMenu);
}

}  // namespace
