// The Linux build's file names, found whatever their case as on the game's own platform: an
// exact match first, then each folder and the file ignoring ASCII case; new files get the
// game's own names. (On Windows the file system itself finds names in any case.)
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "platform/linux/paths.h"
#include "platform/platform.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

void writeText(const std::string& path, const std::string& text) {
    fs::create_directories(fs::path(path).parent_path().empty() ? "." : fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string> namesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class PathsTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = test::makeTempDir("gallery-paths");
        ASSERT_FALSE(dir.empty());
        ASSERT_EQ(::chdir(dir.c_str()), 0);
    }
    void TearDown() override {
        ASSERT_EQ(::chdir("/"), 0);
        fs::remove_all(dir);
    }
    std::string dir;
};

TEST_F(PathsTest, AnExactNameComesFirstThenEachPartIgnoringCase) {
    for (const char* file : {"tex/SrcBlt/ape.TEX", "Audio/bkgnd.MUS", "scores.SAV", "Both.txt",
                             "BOTH.TXT", "both.txt", "Caf\xC3\xA9.txt", "Dup/one.TXT", "DUP/two.txt"})
        writeText(file, file);
    const struct {
        const char* given;
        const char* opened;
    } cases[] = {
        {"Tex\\SrcBlt\\Ape.Tex", "tex/SrcBlt/ape.TEX"},
        {"tex\\SrcBlt\\ape.TEX", "tex/SrcBlt/ape.TEX"},
        {"AUDIO\\BKGND.MUS", "Audio/bkgnd.MUS"},
        {"Scores.sav", "scores.SAV"},
        {"Both.txt", "Both.txt"},      // the exact name, though two others match too
        {"bOTH.txt", "BOTH.TXT"},      // of several, the first in byte order
        {"Dup\\ONE.txt", "Dup/one.TXT"},  // a folder of the exact name, though DUP comes first
        {"GAME0.bmp", "GAME0.bmp"},    // nothing matches: the game's own name
        {"Tex\\SrcBlt\\New.Tex", "tex/SrcBlt/New.Tex"},  // a new file in a folder found by case
        {"Nowhere\\Sub\\File.Tex", "Nowhere/Sub/File.Tex"},
        {".\\TEX\\..\\tex\\srcblt\\APE.TEX", "./tex/../tex/SrcBlt/ape.TEX"},
        {"CAF\xC3\x89.TXT", "CAF\xC3\x89.TXT"},  // only ASCII letters have a case here
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.given);
        EXPECT_EQ(sys::resolvePath(c.given), c.opened);
    }
}

// Only a whole name matches: a name that is a prefix of the wanted one, or that the wanted one
// is a prefix of, is never taken for it, in a folder's name or in a file's.
TEST_F(PathsTest, ANameThatIsOnlyAPrefixIsNeverTaken) {
    for (const char* file : {"TE/SrcBlt/Ape.Tex", "TEXT/SrcBlt/Ape.Tex", "Tex/SRCBLT/APE.TE",
                             "Tex/SRCBLT/APE.TEXT", "Tex/SRCBLT/AP", "Tex/SRCBLT/APE.TEX.old"})
        writeText(file, file);
    EXPECT_EQ(sys::resolvePath("Tex\\SrcBlt\\Ape.Tex"), "Tex/SRCBLT/Ape.Tex");
    EXPECT_EQ(sys::resolvePath("Te\\SrcBlt\\Ape.Tex"), "TE/SrcBlt/Ape.Tex");
    std::vector<uint8_t> bytes;
    EXPECT_FALSE(sys::readFile("Tex\\SrcBlt\\Ape.Tex", sys::FileKind::Picture, bytes));
    writeText("Tex/SRCBLT/APE.TEX", "whole");
    EXPECT_EQ(sys::resolvePath("Tex\\SrcBlt\\Ape.Tex"), "Tex/SRCBLT/APE.TEX");
}

TEST_F(PathsTest, ANameRenamedSinceTheLastLookIsFoundUnderItsNewName) {
    writeText("tex/SrcBlt/ape.TEX", "ape");
    EXPECT_EQ(sys::resolvePath("Tex\\SrcBlt\\Ape.Tex"), "tex/SrcBlt/ape.TEX");
    fs::rename("tex/SrcBlt/ape.TEX", "tex/SrcBlt/APE.tex");
    EXPECT_EQ(sys::resolvePath("Tex\\SrcBlt\\Ape.Tex"), "tex/SrcBlt/APE.tex");
    fs::rename("tex", "TEX");
    EXPECT_EQ(sys::resolvePath("Tex\\SrcBlt\\Ape.Tex"), "TEX/SrcBlt/APE.tex");

    // A name looked for in vain is found once the file is there.
    EXPECT_EQ(sys::resolvePath("Tex\\Later.Tex"), "TEX/Later.Tex");
    writeText("TEX/LATER.TEX", "later");
    EXPECT_EQ(sys::resolvePath("Tex\\Later.Tex"), "TEX/LATER.TEX");
}

TEST_F(PathsTest, FilesAreReadAndWrittenThroughTheNamesTheyHave) {
    writeText("scores.SAV", "old");
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(sys::readFile("Scores.sav", sys::FileKind::Scores, bytes));
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "old");

    const std::string table = "new table";
    ASSERT_TRUE(sys::replaceFile("Scores.sav", reinterpret_cast<const uint8_t*>(table.data()),
                                 table.size()));
    EXPECT_EQ(readText("scores.SAV"), table);
    EXPECT_EQ(namesIn("."), std::vector<std::string>{"scores.SAV"});

    // With no file of that name in any case, the file is made under the game's name.
    fs::remove("scores.SAV");
    ASSERT_TRUE(sys::replaceFile("Scores.sav", reinterpret_cast<const uint8_t*>(table.data()),
                                 table.size()));
    EXPECT_EQ(namesIn("."), std::vector<std::string>{"Scores.sav"});

    writeText("game0.BMP", "old capture");
    {
        std::unique_ptr<sys::OutputFile> capture = sys::createFile("GAME0.bmp");
        ASSERT_NE(capture, nullptr);
        EXPECT_EQ(capture->write("BM", 2), 2u);
    }
    EXPECT_EQ(readText("game0.BMP"), "BM");
    {
        std::unique_ptr<sys::OutputFile> capture = sys::createFile("GAME1.bmp");
        ASSERT_NE(capture, nullptr);
    }
    EXPECT_EQ(namesIn("."), (std::vector<std::string>{"GAME1.bmp", "Scores.sav", "game0.BMP"}));
}

}  // namespace
