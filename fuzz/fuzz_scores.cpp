// Feeds arbitrary bytes to the game as its "Scores.sav": read, ranked against a result, and
// written back, in a folder of its own. Nothing may read past a record or crash.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/game.h"
#include "scores/high_scores.h"

namespace {

bool enterScratchFolder() {
    static char folder[] = "/tmp/fuzz-scores-XXXXXX";
    static const bool made = ::mkdtemp(folder) && ::chdir(folder) == 0;
    return made;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (!enterScratchFolder()) return 0;
    FILE* file = std::fopen("Scores.sav", "wb");
    if (!file) return 0;
    std::fwrite(data, 1, size, file);
    std::fclose(file);

    std::memcpy(highScores, builtInHighScores, sizeof highScores);
    loadHighScores();
    for (const HighScoreEntry& entry : highScores)
        if (boundedNameLength(entry.name) > 19) __builtin_trap();

    static Game* game = new Game();
    game->score = size > 0 ? int32_t(data[0]) * 10 : 0;
    game->level = 1;
    std::strcpy(game->playerName, "Fuzz");
    game->nameCursor = 3;
    game->saveScore();
    HighScoreEntry saved[4];
    std::memcpy(saved, highScores, sizeof saved);
    loadHighScores();
    if (std::memcmp(saved, highScores, sizeof saved) != 0) __builtin_trap();
    return 0;
}
