// Time, dialogs and the process. The clock, the sleeps and the message box are supplied by each
// back end; the random numbers and the end of the process are shared code (process.cpp).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sys {

uint32_t getTickCount();
// The system's millisecond clock, different at every launch; the game seeds its draws with it.
uint32_t timeGetTime();
void sleep(uint32_t ms);
// Off the CPU until the tick count reads `tick` or later (as it wraps: up to 2^31 ms ahead), in
// one wake through the system's precise timer; at once when it reads that already.
void sleepUntil(uint32_t tick);

// A modal box with one OK button; also printed as "caption: text" on standard error.
void messageBox(const char* text, const char* caption);
// Ends the process with `status` after the back end has given back what it holds.
[[noreturn]] void exitProcess(int status);

// The classic 15-bit generator: every draw is 0..32767, the same on every machine.
void srand(uint32_t seed);
int rand();

// The game's entry; the platform's main calls it and returns what it returns. Defined by the
// game.
int gameMain();
// The files of the game's art as the game names them ("Tex\SrcBlt\Ape.Tex"): the pictures and
// sounds that set-up reads. The platform's mains look for them to find the folder with the art
// (art_folder.h). Defined by the game.
std::vector<std::string> artFiles();

}  // namespace sys
