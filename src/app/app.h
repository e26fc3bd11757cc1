// The program on top of the game: its entry, the window procedure that hands the platform's
// messages to the game, and the fixed-rate main loop. The set-up and release of every platform
// object (Game::setUpResources, Game::releaseResources) are app/'s too.
#pragma once

#include "game/game.h"
#include "platform/window.h"

void windowProc(sys::Window* window, const sys::Message& message);
// Turns of the main loop until `running` is cleared: one message, then one frame unless paused.
void runMainLoop(Game& game);
int WinMain();
