// The high-score table the game starts with, before any file has been read.
#pragma once

#include <vector>

#include "game/types.h"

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

// The table as "Scores.sav" stores it: the four records, each line feed stored as CR LF.
std::vector<uint8_t> storedTable();
// Fills the table from the bytes of "Scores.sav" record by record, as far as they reach.
void readStoredTable(const std::vector<uint8_t>& stored);
// Merges a finished game's result into the table the way a save does, after reading the file or
// without one; true when the result has its place in the table.
bool rankResult(const HighScoreEntry& result, bool fileWasRead);
