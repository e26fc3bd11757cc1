// Shared test support: a working directory with a small, predictable set of pictures and
// sounds, and a game booted on the headless back end.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/app.h"
#include "game/game.h"
#include "platform/headless/control.h"

namespace test {

// The exit status -1 as the parent process sees it.
#ifdef _WIN32
constexpr int exitStatusMinusOne = -1;
#else
constexpr int exitStatusMinusOne = 255;
#endif

// Writes a 24-bit BMP whose pixel (x, y) is colorAt(x, y) (0x00RRGGBB).
void writeBmp(const std::string& path, int32_t width, int32_t height,
              uint32_t (*colorAt)(int32_t id, int32_t x, int32_t y), int32_t id);
// Writes a short 16-bit mono RIFF WAVE tone.
void writeWave(const std::string& path, int32_t frequency = 22050, int32_t samples = 1100);

// The test picture's colour: never pure green except where a keyed picture is transparent,
// which is every pixel whose (x + y) is a multiple of 7 (backgrounds have such pixels too).
uint32_t testArtColor(int32_t id, int32_t x, int32_t y);
bool testArtTransparent(int32_t x, int32_t y);

// A fresh directory holding Tex/ and Audio/ with all 74 files, made the current directory.
// Returns its path. Files can then be removed or damaged by the test.
std::string enterFreshArtDir();

// Steps 1 to 7 of start-up: the window, the Game record, set-up. Returns the record.
Game* bootGame();
// Release, free the actors, forget the record (it is deleted here so tests do not leak).
void shutDownGame();

// Runs the real main loop for exactly n turns (then clears `running` and sets it again).
void runTurns(Game& game, int n);

// Pixel of the last presented frame.
uint16_t presentedPixel(int32_t x, int32_t y);
uint16_t texturePixel(const Game& game, int32_t id, int32_t x, int32_t y);

// Every test starts from a fresh headless machine in a fresh art directory with a booted game.
class GameTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    Game* game = nullptr;
    std::string dir;
};

}  // namespace test
