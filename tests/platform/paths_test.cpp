// File names found whatever their case, as on the game's own platform: an exact match first,
// then each folder and the file ignoring ASCII case; new files get the game's own names.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/linux/paths.h"
#include "support/harness.h"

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
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

// Every file and folder under the working directory renamed to lower case, deepest first.
void lowerEverything() {
    std::vector<fs::path> paths;
    for (const auto& entry : fs::recursive_directory_iterator(".")) paths.push_back(entry.path());
    std::sort(paths.begin(), paths.end(),
              [](const fs::path& a, const fs::path& b) { return a.string().size() > b.string().size(); });
    for (const fs::path& p : paths) {
        std::string name = p.filename();
        std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return char(std::tolower(c)); });
        fs::rename(p, p.parent_path() / name);
    }
}

class PathsTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/gallery-paths-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        dir = pattern;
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
    ASSERT_TRUE(sys::readFile("Scores.sav", bytes, true));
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

TEST(LowerCaseArt, TheGameSetsUpFromAnArtFolderNamedInLowerCaseAndAgainAfterARename) {
    headless::reset();
    test::enterFreshArtDir();
    lowerEverything();
    ASSERT_TRUE(fs::exists("tex/srcblt/menu/start.tex"));
    Game* game = test::bootGame();
    EXPECT_TRUE(headless::boxes().empty());
    for (const auto& texture : game->textures) EXPECT_NE(texture, nullptr);
    int loads = 0;
    for (const headless::SoundEvent& e : headless::soundEvents()) loads += e.kind == headless::SoundEvent::Load;
    EXPECT_EQ(loads, 13);

    // Renamed while the game is away: found on the focus return.
    headless::post({sys::MessageKind::KillFocus, 0});
    test::runTurns(*game, 1);
    fs::rename("tex/srcblt/ape.tex", "tex/srcblt/APE.TEX");
    fs::rename("audio", "AUDIO");
    headless::post({sys::MessageKind::SetFocus, 0});
    test::runTurns(*game, 1);
    EXPECT_TRUE(headless::boxes().empty());
    EXPECT_EQ(game->paused, 0);
    EXPECT_EQ(game->running, 1);
    EXPECT_NE(game->textures[TextureId::Ape], nullptr);
    test::shutDownGame();
    headless::reset();
}

}  // namespace
