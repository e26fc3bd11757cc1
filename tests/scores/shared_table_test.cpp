// Two games in one folder share its "Scores.sav": both confirm their names at the same moment,
// round after round, and every result stays in the table. Meanwhile a reader finds a whole table
// at every look, and no save leaves anything else in the folder.
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <thread>

#include "save_fixture.h"
#include "support/child_process.h"

namespace scores_test {
namespace {

namespace fs = std::filesystem;

// Set for a child game: "NAME|OFFSET|ROUNDS|SHARED FOLDER|CONTROL FOLDER".
constexpr const char* racingSaverVariable = "GALLERY_RACING_SAVER";
#ifdef _WIN32
constexpr int rounds = 40;
#else
constexpr int rounds = 200;
#endif

struct Saver {
    std::string name;
    int32_t offset;  // round r saves the score 10 r + offset
    bool staggered;  // confirms a moment after the other, by turns of the rounds
};
const Saver savers[] = {{"Ann", 1, false}, {"Bob", 2, true}};
// At once, or while the other's save is under way at one of its steps.
constexpr int staggersUs[] = {0, 0, 100, 200, 300, 500, 1000};

int32_t scoreOf(const Saver& saver, int round) { return 10 * round + saver.offset; }

std::string mark(const std::string& control, const char* what, const std::string& name,
                   int round) {
    return control + "/" + what + "-" + name + "-" + std::to_string(round);
}

void touch(const std::string& path) { writeBytes(path.c_str(), {}); }

template <typename Condition>
bool waitFor(Condition condition, int seconds = 120) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// The child: a game of its own, played once so that the High Scores button leads to the name
// entry, then in the shared folder each round: the name entry with this round's score, Enter
// when the parent says go, and back to the menu.
TEST(SharedTableChild, DISABLED_SavesWhenTold) {
    const char* setting = std::getenv(racingSaverVariable);
    if (!setting) GTEST_SKIP() << "only run by the shared-table test";
    std::vector<std::string> parts;
    std::istringstream split(setting);
    for (std::string part; std::getline(split, part, '|');) parts.push_back(part);
    ASSERT_EQ(parts.size(), 5u);
    const Saver saver{parts[0], std::atoi(parts[1].c_str()), parts[0] == savers[1].name};
    const int count = std::atoi(parts[2].c_str());
    const std::string shared = parts[3], control = parts[4];

    headless::reset();
    test::enterFreshArtDir();
    Game* game = test::bootGame();
    auto clickAt = [&](int32_t x, int32_t y) {
        headless::setPointer(x, y);
        headless::postClick();
        test::runTurns(*game, 1);
    };
    const sys::Point start{400, 276}, highScores{400, 370}, back{424, 535};
    clickAt(start.x, start.y);
    headless::postKey(sys::KeyEscape);
    test::runTurns(*game, 2);
    ASSERT_EQ(game->screen, Screen::MainMenu);
    fs::current_path(shared);
    for (int round = 1; round <= count; ++round) {
        clickAt(highScores.x, highScores.y);
        ASSERT_EQ(game->screen, Screen::EnterName);
        if (round == 1) {
            for (char c : saver.name) headless::postChar(uint32_t(c));
            test::runTurns(*game, int(saver.name.size()) + 1);
        }
        game->score = scoreOf(saver, round);
        game->level = 1;
        touch(mark(control, "ready", saver.name, round));
        const std::string go = control + "/go-" + std::to_string(round);
        while (!fs::exists(go)) {
        }
        if (saver.staggered)
            std::this_thread::sleep_for(
                std::chrono::microseconds(staggersUs[round % std::size(staggersUs)]));
        headless::postChar(13);
        test::runTurns(*game, 1);
        ASSERT_EQ(game->screen, Screen::HighScores);
        touch(mark(control, "done", saver.name, round));
        clickAt(back.x, back.y);
    }
    test::shutDownGame();
}

TEST_F(SaveFileTest, GamesSavingAtTheSameMomentKeepEveryResult) {
    removeArt();
    fs::create_directory("shared");
    fs::create_directory("control");
    const Table olds = {entry("Old", 0, 0), entry("Old", 0, 0), entry("Old", 0, 0),
                        entry("Old", 0, 0)};
    writeBytes("shared/Scores.sav", fileFor(olds));
    const std::string shared = fs::absolute("shared").string();
    const std::string control = fs::absolute("control").string();

    // Another game's look at the table, as often as it can, with the platform's own reader.
    std::atomic<bool> stop{false};
    std::atomic<int> looks{0}, broken{0};
    std::thread reader([&] {
        while (!stop) {
            std::vector<uint8_t> bytes;
            const bool read = sys::readFile("shared/Scores.sav", sys::FileKind::Scores, bytes);
            if (!read || bytes.size() < 4 * 28) ++broken;
            ++looks;
        }
    });

    test::ChildProcess children[2];
    for (int i = 0; i < 2; ++i) {
        const std::string setting = savers[i].name + "|" + std::to_string(savers[i].offset) +
                                    "|" + std::to_string(rounds) + "|" + shared + "|" + control;
        ASSERT_TRUE(children[i].start("--gtest_filter=SharedTableChild.DISABLED_SavesWhenTold"
                                      " --gtest_also_run_disabled_tests",
                                      racingSaverVariable, setting));
    }
    int lost = 0, littered = 0;
    std::string firstLoss;
    for (int round = 1; round <= rounds; ++round) {
        auto allThere = [&](const char* what) {
            return [&, what] {
                return fs::exists(mark(control, what, savers[0].name, round)) &&
                       fs::exists(mark(control, what, savers[1].name, round));
            };
        };
        ASSERT_TRUE(waitFor(allThere("ready"))) << "round " << round;
        touch(control + "/go-" + std::to_string(round));
        ASSERT_TRUE(waitFor(allThere("done"))) << "round " << round;
        // Both results of the round are the best two, the higher first, whoever saved first.
        const std::vector<uint8_t> bytes = readBytes("shared/Scores.sav");
        setTable(builtIn());
        readStoredTable(bytes);
        const Table table = currentTable();
        if (!(table[0] == entry("Bob", scoreOf(savers[1], round), 1) &&
              table[1] == entry("Ann", scoreOf(savers[0], round), 1))) {
            if (lost++ == 0)
                firstLoss = "round " + std::to_string(round) + ": " +
                            testing::PrintToString(table);
        }
        if (entriesIn("shared") != std::vector<std::string>{"Scores.sav"}) ++littered;
    }
    for (test::ChildProcess& child : children) EXPECT_EQ(child.wait(), 0);
    stop = true;
    reader.join();

    EXPECT_EQ(lost, 0) << lost << " of " << rounds << " rounds lost a result; first " << firstLoss;
    EXPECT_EQ(broken, 0) << broken << " of " << looks << " looks found no whole table";
    EXPECT_EQ(littered, 0) << littered << " of " << rounds << " rounds left more than the table";
    EXPECT_GT(looks, rounds);
    EXPECT_EQ(readBytes("shared/Scores.sav"), fileFor({entry("Bob", scoreOf(savers[1], rounds), 1),
                             entry("Ann", scoreOf(savers[0], rounds), 1),
                             entry("Bob", scoreOf(savers[1], rounds - 1), 1),
                             entry("Ann", scoreOf(savers[0], rounds - 1), 1)}));
    EXPECT_EQ(entriesIn("shared"), std::vector<std::string>{"Scores.sav"});
}

}  // namespace
}  // namespace scores_test
