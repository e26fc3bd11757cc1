// The screen state machine: each turn draws one frame of the current screen. The three banners
// are painted straight onto the visible picture, held for a moment, and handed on.
#include "game/game.h"
#include "platform/process.h"
#include "platform/window.h"

namespace {

// The screens that draw a whole frame of their own.
struct ScreenFrame {
    int32_t screen;
    void (Game::*draw)();
};
constexpr ScreenFrame screenFrames[] = {
    {Screen::MainMenu, &Game::drawMainMenu},
    {Screen::Playing, &Game::drawPlayScreen},
    {Screen::Help, &Game::drawHelpScreen},
    {Screen::HighScores, &Game::drawHighScoreScreen},
    {Screen::EnterName, &Game::drawNameEntry},
    {Screen::Credits, &Game::drawCreditsScreen},
    {Screen::LevelIntro, &Game::drawLevelIntro},
    {Screen::ExitScreen, &Game::drawExitScreen},
};

struct Banner {
    int32_t screen;
    int32_t texture;
    int32_t x;
    int32_t y;
    int32_t next;
    bool startsLevel;  // the level was already raised when it was won
};
constexpr Banner banners[] = {
    {Screen::Victory, TextureId::Success, 235, 261, Screen::EnterName, false},
    {Screen::GameOver, TextureId::GameOver, 187, 256, Screen::EnterName, false},
    {Screen::LevelWon, TextureId::LevelWon, 251, 273, Screen::LevelIntro, true},
};

// How long a banner stays on the screen; nothing else runs meanwhile.
constexpr uint32_t bannerHoldMs = 1500;

}  // namespace

void Game::runFrame() {
    sys::setTextEntry(screen == Screen::EnterName);
    for (const ScreenFrame& frame : screenFrames) {
        if (frame.screen == screen) {
            (this->*frame.draw)();
            return;
        }
    }
    for (const Banner& banner : banners) {
        if (banner.screen == screen) {
            // Over the last frame of play as it was shown; the back buffer is left alone.
            blitFront(banner.x, banner.y, textures[banner.texture].get(), nullptr, Keyed);
            sys::sleep(bannerHoldMs);
            if (banner.startsLevel) startLevel();
            screen = banner.next;
            return;
        }
    }
}
