// Feeds arbitrary bytes to the game as the contents of "Scores.sav": the table is read from them,
// a result is ranked into it, and the table is stored and read back, all in memory. The stored
// table must fit what the game reads of the file, read back to the same table, and the ranking
// must leave the old table with at most the result put in and the last entry dropped.
#include <cstring>

#include "game/game.h"
#include "platform/file_limits.h"
#include "scores/high_scores.h"

namespace {

bool same(const HighScoreEntry& a, const HighScoreEntry& b) {
    return std::memcmp(a.name, b.name, sizeof a.name) == 0 && a.score == b.score &&
           a.level == b.level;
}

// The table after ranking is the one before, or it with the result at one place.
bool rankedFrom(const HighScoreEntry (&before)[4], const HighScoreEntry& result) {
    for (int place = 0; place <= 4; ++place) {
        bool match = true;
        for (int i = 0; i < 4 && match; ++i) {
            const HighScoreEntry& expected =
                place == 4 || i < place ? before[i] : i == place ? result : before[i - 1];
            match = same(highScores[i], expected);
        }
        if (match) return true;
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::memcpy(highScores, builtInHighScores, sizeof highScores);
    readStoredTable(std::vector<uint8_t>(data, data + size));

    HighScoreEntry before[4];
    std::memcpy(before, highScores, sizeof before);
    HighScoreEntry result{};
    std::strcpy(result.name, "Fuzz");
    // The result's score and level come from the input's last bytes, which seldom reach the table.
    uint32_t score = 0;
    uint32_t level = 0;
    for (size_t i = 0; i < 4 && i < size; ++i) score = score << 8 | data[size - 1 - i];
    for (size_t i = 4; i < 8 && i < size; ++i) level = level << 8 | data[size - 1 - i];
    result.score = int32_t(score);
    result.level = int32_t(level);
    rankResult(result, size % 2 == 0);
    if (!rankedFrom(before, result)) __builtin_trap();

    const std::vector<uint8_t> stored = storedTable();
    if (stored.size() > sys::fileLimit(sys::FileKind::Scores).largest) __builtin_trap();
    HighScoreEntry saved[4];
    std::memcpy(saved, highScores, sizeof saved);
    std::memset(highScores, 0x55, sizeof highScores);
    readStoredTable(stored);
    for (int i = 0; i < 4; ++i)
        if (!same(saved[i], highScores[i])) __builtin_trap();
    return 0;
}
