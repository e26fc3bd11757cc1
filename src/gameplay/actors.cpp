// Placeholder until the gameplay code lands.
#include "app/game.h"

void Game::initActor(Actor&, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t,
                     int32_t) {}
void Game::spawnActor(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t) {}
void Game::clearActors() {
    while (actors) {
        Actor* next = actors->next;
        delete actors;
        actors = next;
    }
}
void Game::trySpawn() {}
void Game::startLevel() { clearActors(); }
void Game::updateActors() {}
void Game::drawWalkers() {}
void Game::drawEffects() {}
bool Game::boxesOverlap(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t) {
    return false;
}
bool Game::noHostileLeft() const { return true; }
void Game::drawPlayScreen() {}
