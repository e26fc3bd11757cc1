// Placeholder until the high scores land.
#include "app/game.h"

HighScoreEntry highScores[4] = {};
int32_t blinkCounter = 0;

void loadHighScores() {}
void Game::saveScore() {}
void Game::drawNameEntry() {}
void Game::typeNameChar(uint32_t) {}
void Game::drawHighScoreScreen() {}
void Game::drawScoreLine(int32_t, int32_t&, const HighScoreEntry&) {}
