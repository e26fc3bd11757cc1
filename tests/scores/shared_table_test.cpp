// Games in one folder share its "Scores.sav". Two that confirm their names at the same moment,
// round after round, keep every result in the table, whether the file is there already or not
// yet, while a reader finds a whole table at every look and no save leaves anything else in the
// folder. A save held up by another one fails in a moment, and a save clears only temporary
// files that no other save is writing.
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <thread>

#include "save_fixture.h"
#include "support/child_process.h"
#include "support/held_file.h"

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

constexpr const char* scoresFile = "Scores.sav";

struct Saver {
    std::string name;
    int32_t offset;  // round r saves the score 2000 + 10 r + offset
    bool staggered;  // confirms a moment after the other, by turns of the rounds
};
const Saver savers[] = {{"Ann", 1, false}, {"Bob", 2, true}};
// At once, or while the other's save is under way at one of its steps.
constexpr int staggersUs[] = {0, 0, 100, 200, 300, 500, 1000};

// Above the built-in table's, so that both results of a round rank first whichever way they rank.
int32_t scoreOf(const Saver& saver, int round) { return 2000 + 10 * round + saver.offset; }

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
        // Waits without sleeping, to go at the same moment as the other, but lets the tests
        // that run beside it have the processor.
        while (!fs::exists(go)) std::this_thread::yield();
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

// The folder holds the table and nothing else but, while the reader looks, the lock it takes
// where that is a file of its own.
bool onlyTheTable(std::vector<std::string> entries) {
    const std::string lock = test::saveLockOf(scoresFile);
    if (lock != scoresFile)
        entries.erase(std::remove(entries.begin(), entries.end(), lock), entries.end());
    return entries == std::vector<std::string>{scoresFile};
}

struct RaceCase {
    const char* what;
    bool fileEachRound;  // the round begins with the table of the last; else with no file
};

TEST_F(SaveFileTest, GamesSavingAtTheSameMomentKeepEveryResult) {
    removeArt();
    const Table olds = {entry("Old", 0, 0), entry("Old", 0, 0), entry("Old", 0, 0),
                        entry("Old", 0, 0)};
    const RaceCase cases[] = {
        {"into the table the last round left", true},
        {"with no file yet: the second save ranks into the file the first one made", false},
    };
    for (const RaceCase& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all("shared");
        fs::remove_all("control");
        fs::create_directory("shared");
        fs::create_directory("control");
        if (c.fileEachRound) writeBytes("shared/Scores.sav", fileFor(olds));
        const std::string shared = fs::absolute("shared").string();
        const std::string control = fs::absolute("control").string();

        // Another game's look at the table, as often as it can, as the game reads it.
        std::atomic<bool> stop{false};
        std::atomic<int> looks{0}, broken{0};
        std::thread reader([&] {
            while (!stop) {
                std::vector<uint8_t> bytes;
                const bool read =
                    sys::readSharedFile("shared/Scores.sav", sys::FileKind::Scores, bytes);
                if ((!read && c.fileEachRound) || (read && bytes.size() < 4 * 28)) ++broken;
                ++looks;
                std::this_thread::yield();
#ifdef _WIN32
                // A game reads the table when its player opens the high scores. Windows cannot
                // rename a save over a file that is open, so a reader that never lets go of it
                // would hold up every save.
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
#endif
            }
        });

        test::ChildProcess children[2];
        for (int i = 0; i < 2; ++i) {
            const std::string setting = savers[i].name + "|" + std::to_string(savers[i].offset) +
                                        "|" + std::to_string(rounds) + "|" + shared + "|" +
                                        control;
            ASSERT_TRUE(children[i].start(
                "--gtest_filter=SharedTableChild.DISABLED_SavesWhenTold"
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
            if (!c.fileEachRound) {
                // Gone for good once the reader lets go of it (Windows removes an open file then).
                fs::remove("shared/Scores.sav");
                ASSERT_TRUE(waitFor([] { return !fs::exists("shared/Scores.sav"); }));
            }
            touch(control + "/go-" + std::to_string(round));
            ASSERT_TRUE(waitFor(allThere("done"))) << "round " << round;
            // Both results of the round are the best two, the higher first, whoever saved first.
            setTable(builtIn());
            readStoredTable(readBytes("shared/Scores.sav"));
            const Table table = currentTable();
            if (!(table[0] == entry("Bob", scoreOf(savers[1], round), 1) &&
                  table[1] == entry("Ann", scoreOf(savers[0], round), 1)) &&
                lost++ == 0)
                firstLoss = "round " + std::to_string(round) + ": " + testing::PrintToString(table);
            if (!onlyTheTable(entriesIn("shared"))) ++littered;
        }
        for (test::ChildProcess& child : children) EXPECT_EQ(child.wait(), 0);
        stop = true;
        reader.join();

        EXPECT_EQ(lost, 0) << lost << " of " << rounds << " rounds lost a result; first "
                           << firstLoss;
        EXPECT_EQ(broken, 0) << broken << " of " << looks << " looks found no whole table";
        EXPECT_EQ(littered, 0) << littered << " of " << rounds
                               << " rounds left more than the table";
        EXPECT_GT(looks, rounds);
        EXPECT_EQ(entriesIn("shared"), std::vector<std::string>{scoresFile});
        if (c.fileEachRound) {
            EXPECT_EQ(readBytes("shared/Scores.sav"),
                      fileFor({entry("Bob", scoreOf(savers[1], rounds), 1),
                               entry("Ann", scoreOf(savers[0], rounds), 1),
                               entry("Bob", scoreOf(savers[1], rounds - 1), 1),
                               entry("Ann", scoreOf(savers[0], rounds - 1), 1)}));
        }
    }
}

TEST_F(SaveFileTest, ASaveHeldUpByAnotherFailsInAMomentAndStillRanksTheResult) {
    writeBytes(scoresFile, fileFor(inFile));
    removeArt();
    {
        // Another game is in the middle of its save, and stays there.
        test::HeldFile other(test::saveLockOf(scoresFile));
        ASSERT_TRUE(other.held());

        saveAnn();

        EXPECT_EQ(readBytes(scoresFile), fileFor(inFile));
        EXPECT_EQ(currentTable(), ranked);
        EXPECT_EQ(game->scoreUnranked, 0);
    }
    // Once the other is done, the next save goes through.
    setTable(builtIn());
    saveAnn();
    EXPECT_EQ(readBytes(scoresFile), fileFor(ranked));
    EXPECT_EQ(entriesIn("."), std::vector<std::string>{scoresFile});
}

struct TemporaryCase {
    const char* name;
    bool writing;   // another save holds it while it writes it
    bool readOnly;
    bool goes;
};

TEST_F(SaveFileTest, ASaveClearsTheTemporaryFilesOfKilledSavesAndNoOtherFile) {
    const TemporaryCase cases[] = {
        {"Scores.sav.k1lled.tmp", false, false, true},   // a save killed before its rename
        {"Scores.sav.r3adon.tmp", false, true, true},    // and made read-only since
        {"Scores.sav.tmp", false, true, true},           // the one name of older saves
        {"Scores.sav.wr1t3s.tmp", true, false, false},   // another game's save at work
        {"Scores.sav.0th3rs.tmp", true, true, false},
        {"Other.sav.abcdef.tmp", false, false, false},   // another file's
        {"Scores.sav.abc.tmp", false, false, false},     // no temporary file's name
        {"Scores.sav.backup", false, false, false},
    };
    writeBytes(scoresFile, fileFor(inFile));
    removeArt();
    std::vector<std::unique_ptr<test::HeldFile>> writers;
    for (const TemporaryCase& c : cases) {
        writeBytes(c.name, {'h', 'a', 'l', 'f'});
        if (c.writing) writers.push_back(std::make_unique<test::HeldFile>(c.name));
        if (c.readOnly) fs::permissions(c.name, fs::perms::owner_write | fs::perms::group_write |
                                                    fs::perms::others_write,
                                        fs::perm_options::remove);
    }

    saveAnn();

    EXPECT_EQ(readBytes(scoresFile), fileFor(ranked));
    for (const TemporaryCase& c : cases) EXPECT_EQ(fs::exists(c.name), !c.goes) << c.name;
    writers.clear();
    for (const TemporaryCase& c : cases) {
        if (!fs::exists(c.name)) continue;
        fs::permissions(c.name, fs::perms::owner_write, fs::perm_options::add);
        fs::remove(c.name);
    }
}

}  // namespace
}  // namespace scores_test
