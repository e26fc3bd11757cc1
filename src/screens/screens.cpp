// Placeholder until the screens land: a plain frame.
#include "app/game.h"

void Game::runFrame() {
    fillBackBuffer(0x80);
    present();
}
void Game::handleButton(sys::Surface*, int32_t, int32_t, int32_t, int32_t, int32_t) {}
void Game::drawMainMenu() {}
void Game::drawHelpScreen() {}
void Game::drawCreditsScreen() {}
void Game::drawExitScreen() {}
void Game::drawLevelIntro() {}

int32_t hoveredButton = ButtonId::None;
