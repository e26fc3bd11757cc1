/*
 * Holds the program-wide game pointer; construction passes every sound slot to clearSoundSlot.
 */
#include "game/game.h"

Game* theGame = nullptr;
uint8_t gameReady = 0;

Game::Game() {
    for (SoundSlot& slot : sounds) clearSoundSlot(slot);
}
