// What the tests of saving "Scores.sav" on each platform share: a table in the file, the same
// table with Ann's 350 ranked in, and the folder's entries after a save.
#pragma once

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "scores_fixture.h"

namespace scores_test {

// Everything in a folder, whatever its kind, by name.
inline std::vector<std::string> entriesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& item : std::filesystem::directory_iterator(folder))
        names.push_back(item.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

inline const Table inFile = {entry("Dan", 500, 3), entry("Dan", 400, 2), entry("Dan", 300, 2),
                             entry("Dan", 200, 1)};
// Ann's 350 ranked into the file's table, the way a save with a file ranks.
inline const Table ranked = {inFile[0], inFile[1], entry("Ann", 350, 1), inFile[2]};

class SaveFileTest : public ScoresTest {
protected:
    void saveAnn() {
        setPlayerName(*game, "Ann");
        game->score = 350;
        game->level = 1;
        game->saveScore();
    }
    // Only what the saves leave is then in the folder.
    void removeArt() {
        std::filesystem::remove_all("Tex");
        std::filesystem::remove_all("Audio");
    }
};

}  // namespace scores_test
