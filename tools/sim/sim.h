// The simulator's parts: scripts of input, the bot, the checks of the record after each frame.
#pragma once

#include <cstdint>
#include <istream>
#include <string>
#include <vector>

#include "game/game.h"

namespace sim {

struct Command {
    enum Kind { Move, Click, Hold, Release, Key, Type, Blur, Focus, BotOn, BotOff } kind = Move;
    int64_t frame = 0;
    int32_t x = 0, y = 0;
    uint32_t key = 0;
    std::string text;
};

// One command a line, "FRAME COMMAND"; blank lines and # comments are ignored. On a bad line
// returns false with the line number and the reason in `error`.
bool parseScript(std::istream& in, std::vector<Command>& out, std::string& error);

// A seeded random script of moves, clicks, keys, characters, focus cycles and F9 presses.
std::vector<Command> randomScript(uint32_t seed, int64_t frames);

// Interleaved stereo floats as a WAVE file (format 3, IEEE float); false when it cannot be
// written whole.
bool writeSound(const std::string& path, int32_t rate, const std::vector<float>& samples);

// Carries one command out on the headless back end. A click's button is let go next frame.
void apply(const Command& command);
void releaseClickButton();

// Plays as a good player would, reading the record to aim; the game does not know it.
class Bot {
public:
    void act(const Game& game);
    bool finished() const { return finished_; }

private:
    int32_t lastScreen_ = -1;
    int32_t framesOnScreen_ = 0;
    bool typedName_ = false;
    bool sawScores_ = false;
    bool finished_ = false;
    bool aimed_ = false;
};

// The record's invariants between frames; false with the broken one described.
bool checkInvariants(const Game& game, std::string& problem);

const char* screenName(int32_t screen);

}  // namespace sim
