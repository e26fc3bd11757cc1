// The SDL back end's window as the desktop's events reach it: where the game reads the pointer
// after putting it back itself, while motions from before that move are still on their way, and
// the focus changes a switch between window and full screen brings. The events are sent as the
// desktop sends them, to a window on SDL's dummy video driver (asked for by name), whose pointer
// is wherever the test says: what a pump takes in is exactly what the test queued.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <vector>

#include "platform/platform.h"
#include "platform/sdl/sdl_backend.h"

namespace {

constexpr Uint32 toggleSettleMs = 500;  // how long after a switch a loss may still be taken back

std::vector<sys::Message> drain() {
    std::vector<sys::Message> seen;
    sys::Message m;
    while (sys::peekMessage(m)) seen.push_back(m);
    return seen;
}

int count(const std::vector<sys::Message>& seen, sys::MessageKind kind) {
    int n = 0;
    for (const sys::Message& m : seen) n += m.kind == kind;
    return n;
}

// The game's window: 800 x 600, so its pixels are the game's.
SDL_Window* gameWindow() {
    static SDL_Window* window = [] {
        ::setenv("SDL_VIDEODRIVER", "dummy", 1);
        ::setenv("SDL_RENDER_DRIVER", "software", 1);  // the picture drawn by the CPU, as on X
        sys::DisplayOptions options;
        options.window = true;
        options.modeGiven = true;
        sys::sdl::setDisplayOptions(options);
        sys::registerWindowClass("DirectX App", [](sys::Window*, const sys::Message&) {});
        sys::createWindow("DirectX App", "Shooting Gallery");
        return SDL_GetWindowFromID(1);
    }();
    return window;
}

// The system pointer is at (x, y) and SDL has learned so from a motion the desktop sent, which
// is on its way to the game.
void pointerMovedTo(int x, int y) {
    SDL_WarpMouseInWindow(gameWindow(), x, y);  // the pointer SDL reports is there from now on
    SDL_FlushEvent(SDL_MOUSEMOTION);
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.windowID = SDL_GetWindowID(gameWindow());
    motion.motion.x = x;
    motion.motion.y = y;
    ASSERT_EQ(SDL_PushEvent(&motion), 1);
}

sys::Point cursor() {
    sys::Point p{-1, -1};
    EXPECT_TRUE(sys::getCursorPos(p));
    return p;
}

void windowEvent(Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = SDL_GetWindowID(gameWindow());
    e.window.event = event;
    ASSERT_EQ(SDL_PushEvent(&e), 1);
}

void altEnter() {
    SDL_Event down{};
    down.type = SDL_KEYDOWN;
    down.key.windowID = SDL_GetWindowID(gameWindow());
    down.key.state = SDL_PRESSED;
    down.key.keysym.sym = SDLK_RETURN;
    down.key.keysym.scancode = SDL_SCANCODE_RETURN;
    down.key.keysym.mod = KMOD_LALT;
    ASSERT_EQ(SDL_PushEvent(&down), 1);
    SDL_Event up = down;
    up.type = SDL_KEYUP;
    up.key.state = SDL_RELEASED;
    ASSERT_EQ(SDL_PushEvent(&up), 1);
}

class SdlWindow : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_NE(gameWindow(), nullptr) << SDL_GetError(); }
};

TEST_F(SdlWindow, APointerPutBackIsReadThereUntilItsOwnMotionArrivesWhateverCameBefore) {
    // A shot puts the pointer back at (300, 127); the player had moved it to `before` just
    // earlier, and that motion reaches the game only with the frame after the move.
    const int gameX = 300, gameY = 127;
    struct {
        const char* what;
        int x, y;
    } const before[] = {
        {"on the same column, another row", gameX, 60},
        {"on the same row, another column", 420, gameY},
        {"elsewhere", 40, 590},
    };
    for (const auto& c : before) {
        SCOPED_TRACE(c.what);
        pointerMovedTo(500, 500);
        drain();
        ASSERT_EQ(cursor().x, 500);

        sys::setCursorPos(gameX, gameY);
        EXPECT_EQ(cursor().x, gameX) << "the place moved to, at once";
        EXPECT_EQ(cursor().y, gameY);
        pointerMovedTo(c.x, c.y);  // the older motion, and the move's own not yet
        drain();
        EXPECT_EQ(cursor().x, gameX) << "the frame after the move reads the place moved to";
        EXPECT_EQ(cursor().y, gameY);

        pointerMovedTo(gameX, gameY);  // the move's own motion
        drain();
        EXPECT_EQ(cursor().x, gameX);
        EXPECT_EQ(cursor().y, gameY);
        pointerMovedTo(c.x, c.y);  // and the player's next move is the player's
        drain();
        EXPECT_EQ(cursor().x, c.x) << "the player's moves are read again after the move's own";
        EXPECT_EQ(cursor().y, c.y);
    }
}

TEST_F(SdlWindow, AMoveOfThePlayerAfterThePutBackIsReadEvenWhenThePutBacksMotionNeverCame) {
    // Some desktops send no motion for a move to where SDL already saw a motion go: once the
    // events of the frame after the move are taken, the next motion is the player's.
    pointerMovedTo(500, 500);
    drain();
    sys::setCursorPos(300, 127);
    SDL_FlushEvent(SDL_MOUSEMOTION);  // the move's own motion, which never comes
    drain();
    EXPECT_EQ(cursor().y, 127);
    pointerMovedTo(300, 90);
    drain();
    EXPECT_EQ(cursor().x, 300);
    EXPECT_EQ(cursor().y, 90);
}

TEST_F(SdlWindow, AFocusLossTheSwitchOfModesBringsAndTakesBackIsNoPauseAndNoNewSetUp) {
    altEnter();  // to full screen
    windowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    std::vector<sys::Message> seen = drain();
    EXPECT_EQ(count(seen, sys::MessageKind::KillFocus), 0) << "the game paused";
    EXPECT_EQ(count(seen, sys::MessageKind::SetFocus), 0) << "the game set itself up again";

    altEnter();  // and back to the window: the loss may come in a later turn than the switch
    drain();
    windowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    seen = drain();
    windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    for (const sys::Message& m : drain()) seen.push_back(m);
    EXPECT_EQ(count(seen, sys::MessageKind::KillFocus), 0) << "the game paused";
    EXPECT_EQ(count(seen, sys::MessageKind::SetFocus), 0) << "the game set itself up again";
}

TEST_F(SdlWindow, AFocusLossAfterASwitchThatIsNotTakenBackPausesTheGame) {
    altEnter();
    windowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    std::vector<sys::Message> seen = drain();
    SDL_Delay(toggleSettleMs + 100);
    for (const sys::Message& m : drain()) seen.push_back(m);
    EXPECT_EQ(count(seen, sys::MessageKind::KillFocus), 1) << "the player's loss came to nothing";
    windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    EXPECT_EQ(count(drain(), sys::MessageKind::SetFocus), 1) << "the return came to nothing";

    // Long after a switch, a loss and a return are the player's at once.
    windowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    seen = drain();
    ASSERT_EQ(count(seen, sys::MessageKind::KillFocus), 1);
    ASSERT_EQ(count(seen, sys::MessageKind::SetFocus), 1);
}

}  // namespace
