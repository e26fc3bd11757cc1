// Things that are no plain file in place of "Scores.sav" are neither read nor replaced, and a
// result is ranked as without a file; a huge sparse file is read as far as the table reaches and
// saved as a table of its own size.
#include <filesystem>
#include <optional>

#include "files/hostile.h"
#include "files/ordinary_user.h"
#include "save_fixture.h"

namespace scores_test {
namespace {

namespace fs = std::filesystem;

constexpr const char* scoresFile = "Scores.sav";

fs::file_type typeOf(const char* path) { return fs::symlink_status(path).type(); }

class HostileScoresFile : public SaveFileTest,
                          public testing::WithParamInterface<test::HostileCase> {};

TEST_P(HostileScoresFile, IsNeitherReadNorReplaced) {
    const test::HostileCase& c = GetParam();
    writeBytes(scoresFile, fileFor(inFile));
    if (!test::plant(c.kind, scoresFile)) GTEST_SKIP() << "cannot plant " << c.what;
    const fs::file_type planted = typeOf(scoresFile);
    setTable(builtIn());
    std::optional<test::AsOrdinaryUser> user;
    if (c.kind == test::Hostile::Unreadable) {
        user.emplace(dir);
        if (!user->ordinary()) GTEST_SKIP() << "cannot leave root, who reads any file";
    }
    test::guardAgainstHanging(true);
    loadHighScores();
    if (c.kind == test::Hostile::HugeSparse) {
        // Read as far as the table reaches, then saved as a table of its own size.
        EXPECT_EQ(currentTable(), inFile);
        saveAnn();
        ASSERT_LT(fs::file_size(scoresFile), 1000u);
        EXPECT_EQ(readBytes(scoresFile), fileFor(ranked));
    } else {
        EXPECT_EQ(currentTable(), builtIn());
        saveAnn();
        EXPECT_EQ(typeOf(scoresFile), planted);
        // Nor is what a link leads to: the device is still a device.
        if (c.kind == test::Hostile::Device || c.kind == test::Hostile::EmptyDevice) {
            EXPECT_EQ(fs::status(scoresFile).type(), fs::file_type::character);
        }
    }
    test::guardAgainstHanging(false);
    EXPECT_FALSE(fileExists("Scores.sav.tmp"));
    test::removePlanted(scoresFile);
#ifndef _WIN32
    EXPECT_EQ(fs::status("/dev/zero").type(), fs::file_type::character);
#endif
}

// What is no table ranks a result as where there is no file at all: three places, a tie below
// the older entry, and the last place taken unranked by a result that beats none of them.
TEST_P(HostileScoresFile, RanksTheResultAsWithoutAFile) {
    const test::HostileCase& c = GetParam();
    if (c.kind == test::Hostile::HugeSparse) GTEST_SKIP() << "a sparse file is a table";
    writeBytes(scoresFile, fileFor(inFile));
    if (!test::plant(c.kind, scoresFile)) GTEST_SKIP() << "cannot plant " << c.what;
    std::optional<test::AsOrdinaryUser> user;
    if (c.kind == test::Hostile::Unreadable) {
        user.emplace(dir);
        if (!user->ordinary()) GTEST_SKIP() << "cannot leave root, who reads any file";
    }
    const Table table = builtIn();  // 1410, 650, 150, 0
    struct {
        const char* what;
        int32_t score;
        Table after;
        int32_t unranked;
    } const cases[] = {
        {"a tie with the third", 150, {table[0], table[1], table[2], entry("Ann", 150, 1)}, 1},
        {"below the third", 100, {table[0], table[1], table[2], entry("Ann", 100, 1)}, 1},
        {"above the third", 200, {table[0], table[1], entry("Ann", 200, 1), table[2]}, 0},
    };
    test::guardAgainstHanging(true);
    for (const auto& r : cases) {
        SCOPED_TRACE(r.what);
        setTable(table);
        setPlayerName(*game, "Ann");
        game->score = r.score;
        game->level = 1;
        game->scoreUnranked = 1;
        game->saveScore();
        EXPECT_EQ(currentTable(), r.after);
        EXPECT_EQ(game->scoreUnranked, r.unranked);
    }
    test::guardAgainstHanging(false);
    user.reset();
    test::removePlanted(scoresFile);
}

INSTANTIATE_TEST_SUITE_P(EachKind, HostileScoresFile, testing::ValuesIn(test::hostileCases),
                         test::hostileName);

}  // namespace
}  // namespace scores_test
