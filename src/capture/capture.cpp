// Placeholder until the screen capture lands.
#include "app/game.h"

int32_t captureCount = 0;

void captureScreen() {}
