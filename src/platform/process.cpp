#include <cstdio>
#include <cstdlib>

#include "platform/contract.h"
#include "platform/process.h"
#include "platform/read_ahead.h"

namespace sys {

namespace {
uint32_t randState = 1;
}

void srand(uint32_t seed) { randState = seed; }

int rand() {
    randState = randState * 214013u + 2531011u;
    return int((randState >> 16) & 0x7FFF);
}

// At once: the back end gives back what it holds, and no exit handler of the program runs, so a
// test's child process that ends here leaves alone what its parent still uses.
void exitProcess(int status) {
    // The files being read ahead are not waited for by the game any more.
    endReadAhead();
    std::fflush(stdout);
    std::fflush(stderr);
    backend::shutDown(status);
    std::fflush(stderr);
    std::_Exit(status);
}

}  // namespace sys
