// Saving "Scores.sav" on Windows keeps the file's nature as on Linux: a temporary file that a
// killed save left is cleared by the next save; the file's attributes and access rules kept; a
// link saved through; an in-place rewrite where the folder takes no new file.
#ifdef _WIN32
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include "save_fixture.h"
#include "support/files_win32.h"
#include "support/child_process.h"

namespace scores_test {
namespace {

namespace fs = std::filesystem;

constexpr const char* scoresFile = "Scores.sav";
constexpr const char* tempFile = "Scores.sav.tmp";
// Set for the child that saves until it is killed: the two tables it saves by turns.
constexpr const char* savingChildVariable = "GALLERY_SAVING_CHILD";

TEST_F(SaveFileTest, AReadOnlyTemporaryFileLeftByAKilledSaveIsClearedByTheNextSave) {
    writeBytes(scoresFile, fileFor(inFile));
    writeBytes(tempFile, {'h', 'a', 'l', 'f'});
    ASSERT_TRUE(test::setFileAttributes(tempFile, test::attributeReadOnly));
    removeArt();

    saveAnn();

    EXPECT_EQ(entriesIn("."), std::vector<std::string>{scoresFile});
    EXPECT_EQ(readBytes(scoresFile), fileFor(ranked));
}

// The child: saves two tables by turns, for ever, where the parent started it.
TEST(SaveFileChild, DISABLED_SavesUntilKilled) {
    if (!std::getenv(savingChildVariable)) GTEST_SKIP() << "only run by the killed-saves test";
    const std::vector<uint8_t> tables[2] = {fileFor(inFile), fileFor(ranked)};
    for (size_t turn = 0;; ++turn) {
        const std::vector<uint8_t>& bytes = tables[turn % 2];
        sys::replaceFile(scoresFile, bytes.data(), bytes.size());
    }
}

TEST_F(SaveFileTest, SavesKilledAtRandomLeaveTheTableWholeAndNoLitterAfterTheNextSave) {
    removeArt();
    const std::vector<uint8_t> saved[2] = {fileFor(inFile), fileFor(ranked)};
    auto whole = [&](const std::vector<uint8_t>& bytes) {
        return bytes == saved[0] || bytes == saved[1];
    };
    std::mt19937 random(13);
    for (int round = 0; round < 15; ++round) {
        writeBytes(scoresFile, fileFor(builtIn()));
        test::ChildProcess child;
        ASSERT_TRUE(child.start("--gtest_filter=SaveFileChild.DISABLED_SavesUntilKilled"
                                " --gtest_also_run_disabled_tests",
                                savingChildVariable));
        // Once its first save is in, the child is saving in a loop; it is killed at some moment
        // of one of its saves.
        for (int wait = 0; wait < 1000 && !whole(readBytes(scoresFile)); ++wait)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 4000));
        child.kill();
        // Whatever the moment, the table on disk is the old one or the new one, never torn.
        ASSERT_TRUE(whole(readBytes(scoresFile))) << "round " << round;
    }
    writeBytes(scoresFile, fileFor(inFile));
    saveAnn();
    EXPECT_EQ(entriesIn("."), std::vector<std::string>{scoresFile});
    EXPECT_EQ(readBytes(scoresFile), fileFor(ranked));
}

struct NatureCase {
    const char* what;
    uint32_t attributes;
    const char* rules;  // in the security descriptor language; null: as the file was made
};

TEST_F(SaveFileTest, TheSavedFileKeepsItsAttributesAndAccessRules) {
    const NatureCase cases[] = {
        {"hidden", test::attributeHidden, nullptr},
        {"everyone may do everything", test::attributeNormal, "D:P(A;;FA;;;WD)"},
        {"everyone may read", test::attributeHidden, "D:P(A;;FR;;;WD)(A;;FA;;;SY)"},
    };
    for (const NatureCase& c : cases) {
        SCOPED_TRACE(c.what);
        writeBytes(scoresFile, fileFor(inFile));
        if (c.rules) {
            ASSERT_TRUE(test::setAccessRules(scoresFile, c.rules));
        }
        ASSERT_TRUE(test::setFileAttributes(scoresFile, c.attributes));
        const std::string rules = test::accessRules(scoresFile);
        ASSERT_FALSE(rules.empty());

        saveAnn();

        EXPECT_EQ(test::fileAttributes(scoresFile) & test::attributeHidden,
                  c.attributes & test::attributeHidden);
        EXPECT_EQ(test::accessRules(scoresFile), rules);
        EXPECT_EQ(readBytes(scoresFile), fileFor(ranked));
        test::setFileAttributes(scoresFile, test::attributeNormal);
        fs::remove(scoresFile);
    }
}

TEST_F(SaveFileTest, ALinkIsSavedThroughAndStaysALink) {
    fs::create_directory("kept");
    writeBytes("kept\\real.sav", fileFor(inFile));
    if (!test::makeFileLink(scoresFile, "kept\\real.sav")) GTEST_SKIP() << test::noLinksReason;

    saveAnn();

    EXPECT_TRUE(test::fileAttributes(scoresFile) & test::attributeReparsePoint);
    EXPECT_EQ(readBytes("kept\\real.sav"), fileFor(ranked));
    EXPECT_EQ(entriesIn("kept"), std::vector<std::string>{"real.sav"});
}

TEST_F(SaveFileTest, WhereTheFolderTakesNoNewFileTheFileIsRewrittenInPlace) {
    // The new table is shorter: the file is cut to it, not left with the old tail.
    const Table tens = {entry("Ten", 10, 10), entry("Ten", 10, 10), entry("Ten", 10, 10),
                        entry("Ten", 10, 10)};
    writeBytes(scoresFile, fileFor(tens));
    removeArt();
    // Wine keeps a folder's access rules without honouring them, and the tests run as root
    // there: the folder refuses new files as one the player may not write in would.
    sys::faults::newFilesRefused = true;

    saveAnn();

    EXPECT_EQ(readBytes(scoresFile), fileFor({entry("Ann", 350, 1), tens[0], tens[1], tens[2]}));
    EXPECT_EQ(entriesIn("."), std::vector<std::string>{scoresFile});
    // Without a file there, nothing can be saved, and nothing else happens.
    fs::remove(scoresFile);
    saveAnn();
    EXPECT_FALSE(fs::exists(scoresFile));
    EXPECT_TRUE(entriesIn(".").empty());
}

}  // namespace
}  // namespace scores_test
#endif
