// The high-score table the game starts with, before any file has been read.
#pragma once

#include "app/game.h"

constexpr HighScoreEntry builtInHighScores[4] = {
    {"Quorbex", 1410, 3},
    {"Quorbex", 650, 2},
    {"Quorbex", 150, 1},
    {"Quorbex", 0, 0},
};

// Length of a name as the table shows and compares it: up to its zero byte, and never more than
// 19 bytes, so a name that fills all 20 bytes of its record is never read past the record.
int32_t boundedNameLength(const char (&name)[20]);
// Names compared byte for byte up to the terminating zero, both bounded as above.
bool sameName(const char (&a)[20], const char (&b)[20]);
