/*
 * One shared 32-bit state stepped at each draw; results run 0 to 32767.
 */
#include "platform/platform.h"

namespace sys {

namespace {
uint32_t randState = 1;
}

void srand(uint32_t seed) { randState = seed; }

int rand() {
    randState = randState * 214013u + 2531011u;
    return int((randState >> 16) & 0x7FFF);
}

}  // namespace sys
