// Saving "Scores.sav" keeps the file's nature: the temporary file a killed save left is cleared
// by the next save, a link saved through, the owner and permissions kept, an in-place rewrite
// where the folder takes no new file. Links, owners and killed processes are this platform's own.
#ifndef _WIN32
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <random>

#include "files/ordinary_user.h"
#include "save_fixture.h"

namespace scores_test {
namespace {

namespace fs = std::filesystem;

constexpr const char* scoresFile = "Scores.sav";
constexpr uid_t nobody = 65534;

TEST_F(SaveFileTest, TheTemporaryFileOfAKilledSaveIsClearedByTheNextSave) {
    writeBytes(scoresFile, fileFor(inFile));
    // Left by a save killed between writing and renaming; it may even be read-only.
    writeBytes("Scores.sav.tmp", {'h', 'a', 'l', 'f'});
    ASSERT_EQ(::chmod("Scores.sav.tmp", 0444), 0);
    removeArt();

    saveAnn();

    EXPECT_EQ(entriesIn("."), std::vector<std::string>{scoresFile});
    EXPECT_EQ(readBytes(scoresFile), fileFor(ranked));
}

TEST_F(SaveFileTest, SavesKilledAtRandomLeaveTheTableWholeAndNoLitterAfterTheNextSave) {
    writeBytes(scoresFile, fileFor(inFile));
    removeArt();
    std::mt19937 random(14);
    for (int round = 0; round < 200; ++round) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (;;) saveAnn();
        }
        ::usleep(useconds_t(random() % 3000));
        ::kill(child, SIGKILL);
        ASSERT_EQ(::waitpid(child, nullptr, 0), child);
        // Whatever the moment, the table on disk is the old one or the new one, never torn.
        const std::vector<uint8_t> bytes = readBytes(scoresFile);
        ASSERT_TRUE(bytes == fileFor(inFile) || bytes == fileFor(ranked)) << "round " << round;
    }
    saveAnn();
    EXPECT_EQ(entriesIn("."), std::vector<std::string>{scoresFile});
    EXPECT_EQ(readBytes(scoresFile), fileFor(ranked));
}

struct LinkCase {
    const char* what;
    std::vector<std::pair<std::string, std::string>> links;  // (link, where it points)
    std::string lands;  // the plain file the table ends in
    bool fileBefore;
};

TEST_F(SaveFileTest, ALinkIsSavedThroughAndStaysALink) {
    const std::string kept = dir + "/kept";
    const LinkCase cases[] = {
        {"a link into another folder", {{"Scores.sav", "kept/real.sav"}}, "kept/real.sav", true},
        {"an absolute link", {{"Scores.sav", kept + "/real.sav"}}, "kept/real.sav", true},
        {"a link to a link", {{"Scores.sav", "kept/step"}, {"kept/step", "real.sav"}},
         "kept/real.sav", true},
        {"a link to a file not yet there", {{"Scores.sav", "kept/real.sav"}}, "kept/real.sav",
         false},
    };
    for (const LinkCase& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all("kept");
        fs::remove(scoresFile);
        fs::create_directory("kept");
        if (c.fileBefore) writeBytes(c.lands.c_str(), fileFor(inFile));
        for (const auto& [link, to] : c.links) ASSERT_EQ(::symlink(to.c_str(), link.c_str()), 0);
        setTable(builtIn());

        saveAnn();

        for (const auto& [link, to] : c.links) {
            EXPECT_TRUE(fs::is_symlink(link)) << link;
            EXPECT_EQ(fs::read_symlink(link).string(), to);
        }
        const Table expected = c.fileBefore ? ranked
                                            : Table{builtIn()[0], builtIn()[1],
                                                    entry("Ann", 350, 1), builtIn()[2]};
        EXPECT_EQ(readBytes(c.lands.c_str()), fileFor(expected));
        std::vector<std::string> there = entriesIn("kept");
        there.erase(std::remove(there.begin(), there.end(), "step"), there.end());
        EXPECT_EQ(there, std::vector<std::string>{"real.sav"});
    }
}

TEST_F(SaveFileTest, TheSavedFileKeepsItsPermissionsAndOwner) {
    for (const mode_t mode : {0600, 0640, 0664, 0606, 0666}) {
        SCOPED_TRACE(mode);
        writeBytes(scoresFile, fileFor(inFile));
        ASSERT_EQ(::chmod(scoresFile, mode), 0);
        saveAnn();
        struct stat info {};
        ASSERT_EQ(::stat(scoresFile, &info), 0);
        EXPECT_EQ(info.st_mode & 07777, mode);
        EXPECT_EQ(readBytes(scoresFile), fileFor(ranked));
    }
    if (::geteuid() != 0) return;
    // Saved by root, a player's file stays the player's.
    writeBytes(scoresFile, fileFor(inFile));
    ASSERT_EQ(::chown(scoresFile, nobody, nobody), 0);
    saveAnn();
    struct stat info {};
    ASSERT_EQ(::stat(scoresFile, &info), 0);
    EXPECT_EQ(info.st_uid, nobody);
    EXPECT_EQ(info.st_gid, gid_t(nobody));
}

TEST_F(SaveFileTest, AFileOfAnotherOwnerThatThePlayerMayWriteIsRewrittenInPlace) {
    // Root makes the file, then plays as the player it does not belong to.
    if (::geteuid() != 0) GTEST_SKIP() << "only root can make a file that is not the player's";
    writeBytes(scoresFile, fileFor(inFile));
    ASSERT_EQ(::chmod(scoresFile, 0666), 0);
    struct stat before {};
    ASSERT_EQ(::stat(scoresFile, &before), 0);
    test::AsOrdinaryUser user(dir);
    if (!user.ordinary()) GTEST_SKIP() << "cannot leave root to own a file apart";
    saveAnn();
    struct stat after {};
    ASSERT_EQ(::stat(scoresFile, &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_uid, before.st_uid);
    EXPECT_EQ(readBytes(scoresFile), fileFor(ranked));
    EXPECT_FALSE(fileExists("Scores.sav.tmp"));
}

TEST_F(SaveFileTest, AReadOnlyFolderWithAWritableFileSavesInPlace) {
    // The new table is shorter: the file is cut to it, not left with the old tail.
    const Table tens = {entry("Ten", 10, 10), entry("Ten", 10, 10), entry("Ten", 10, 10),
                        entry("Ten", 10, 10)};
    writeBytes(scoresFile, fileFor(tens));
    ASSERT_EQ(::chmod(scoresFile, 0666), 0);
    test::AsOrdinaryUser user(dir);
    if (!user.ordinary()) GTEST_SKIP() << "cannot leave root to make a folder read-only";
    ASSERT_EQ(::chmod(dir.c_str(), 0555), 0);

    saveAnn();

    EXPECT_EQ(readBytes(scoresFile),
              fileFor({entry("Ann", 350, 1), tens[0], tens[1], tens[2]}));
    EXPECT_FALSE(fileExists("Scores.sav.tmp"));
    // Without a file there, nothing can be saved, and nothing else happens.
    ASSERT_EQ(::chmod(dir.c_str(), 0755), 0);
    ASSERT_EQ(::unlink(scoresFile), 0);
    ASSERT_EQ(::chmod(dir.c_str(), 0555), 0);
    saveAnn();
    EXPECT_FALSE(fileExists(scoresFile));
    ASSERT_EQ(::chmod(dir.c_str(), 0755), 0);
}

}  // namespace
}  // namespace scores_test
#endif
