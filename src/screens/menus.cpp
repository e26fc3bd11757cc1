// The main menu, help, credits and exit screens, and the level intro before every level.
#include "game/game.h"
#include "platform/window.h"
#include "screens/button_table.h"

namespace {

// The pointer screens: a background colour, fixed pictures, buttons and the crosshair.
struct PointerScreen {
    int32_t screen;
    uint32_t fill;
};
constexpr uint32_t darkGreen = 0x80;
constexpr uint32_t white = 0xFFFFFF;
constexpr PointerScreen pointerScreens[] = {
    {Screen::MainMenu, darkGreen},
    {Screen::Help, darkGreen},
    {Screen::Credits, darkGreen},
    {Screen::ExitScreen, white},
};

struct Picture {
    int32_t screen;
    int32_t texture;
    int32_t x;
    int32_t y;
    bool cut;           // only the source rectangle, else the whole texture
    sys::Rect source;
    BlitMode mode;
};
constexpr sys::Rect whole{};
constexpr Picture pictures[] = {
    {Screen::MainMenu, TextureId::Wrenkalt, 140, 25, false, whole, KeyedNoWait},
    {Screen::MainMenu, TextureId::GameName, 112, 150, false, whole, KeyedNoWait},
    {Screen::Help, TextureId::Wanted, 325, 0, true, {103, 168, 254, 356}, Keyed},
    {Screen::Help, TextureId::HelpPage, 0, 200, false, whole, Keyed},
    {Screen::Credits, TextureId::Wrenkalt, 140, 25, false, whole, KeyedNoWait},
    {Screen::Credits, TextureId::GameName, 112, 150, false, whole, KeyedNoWait},
    {Screen::Credits, TextureId::Idea_Layout, 87, 290, false, whole, KeyedNoWait},
    {Screen::Credits, TextureId::Prog, 149, 469, false, whole, KeyedNoWait},
    {Screen::ExitScreen, TextureId::Wanted, 226, 17, false, whole, Keyed},
};

// A click is used by at most one button and dropped at the end of the frame.
void drawPointerScreen(Game& game, int32_t screen) {
    for (const PointerScreen& page : pointerScreens)
        if (page.screen == screen) game.fillBackBuffer(page.fill);
    for (const Picture& picture : pictures) {
        if (picture.screen != screen) continue;
        const sys::Rect* source = nullptr;
        if (picture.cut) {
            const sys::Rect& r = picture.source;
            source = &game.setRect(r.left, r.top, r.right, r.bottom);
        }
        game.blit(picture.x, picture.y, game.textures[picture.texture].get(), source,
                  picture.mode);
    }
    sys::getCursorPos(game.cursor);
    // The screen being drawn, not `game.screen`: a click may change that halfway through.
    for (const ButtonSpot& button : buttonSpots) {
        if (button.screen != screen) continue;
        game.handleButton(game.textures[button.texture].get(), button.id, button.left,
                          button.top, button.right, button.bottom);
    }
    game.clickPending = 0;
    game.drawSprite(game.cursorSprite, game.cursor.x, game.cursor.y);
    game.present();
}

// The town of each level, drawn under the level's number.
struct Town {
    int32_t level;
    int32_t texture;
    int32_t x;
};
constexpr Town towns[] = {
    {1, TextureId::Fethard, 183},
    {2, TextureId::Clonmel, 142},
    {3, TextureId::Cashel, 187},
};
constexpr int32_t townY = 425;
constexpr int32_t digitWidth = 50;
constexpr int32_t digitHeight = 42;
constexpr int32_t introFrames = 60;
// Play begins with the pointer on the highest row the play screen allows.
constexpr sys::Point playStart{280, 127};

}  // namespace

void Game::drawMainMenu() { drawPointerScreen(*this, Screen::MainMenu); }
void Game::drawHelpScreen() { drawPointerScreen(*this, Screen::Help); }
void Game::drawCreditsScreen() { drawPointerScreen(*this, Screen::Credits); }
void Game::drawExitScreen() { drawPointerScreen(*this, Screen::ExitScreen); }

// Counts down before play; Space starts play at once. A click made here is left for the
// first frame of play.
void Game::drawLevelIntro() {
    fillBackBuffer(darkGreen);
    blit(367, 50, textures[TextureId::Badge].get(), nullptr, KeyedNoWait);
    blit(270, 125, textures[TextureId::Level].get(), nullptr, KeyedNoWait);
    blit(481, 125, textures[TextureId::LevelDigits].get(),
         &setRect(digitWidth * level - digitWidth, 0, digitWidth * level, digitHeight),
         KeyedNoWait);
    blit(340, 201, textures[TextureId::Wrenkalt].get(), nullptr, KeyedNoWait);
    for (const Town& town : towns) {
        if (town.level == level)
            blit(town.x, townY, textures[town.texture].get(), nullptr, KeyedNoWait);
    }

    if (introTimer != 0) {
        if (sys::getAsyncKeyState(sys::KeySpace) == 0) {
            --introTimer;
            present();
            return;
        }
        sys::getAsyncKeyState(sys::KeySpace);
    }
    introTimer = introFrames;
    sys::setCursorPos(playStart.x, playStart.y);
    screen = Screen::Playing;
    present();
}
