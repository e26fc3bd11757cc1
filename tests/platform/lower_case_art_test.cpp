// The game sets up from an art folder named all in lower case or all in upper case, as art
// folders made where names have no case come, and again after a file was renamed while the game
// was away.
#include <algorithm>
#include <cctype>
#include <filesystem>

#include "support/harness.h"

namespace fs = std::filesystem;

namespace {

// Every file and folder under the working directory renamed to one case, deepest first, by
// way of another name, since where names have no case a rename to the same name in another
// case may change nothing.
void renameEverything(int (*toCase)(int)) {
    std::vector<fs::path> paths;
    for (const auto& entry : fs::recursive_directory_iterator(".")) paths.push_back(entry.path());
    std::sort(paths.begin(), paths.end(), [](const fs::path& a, const fs::path& b) {
        return a.string().size() > b.string().size();
    });
    for (const fs::path& p : paths) {
        std::string name = p.filename().string();
        std::transform(name.begin(), name.end(), name.begin(),
                       [toCase](unsigned char c) { return char(toCase(c)); });
        fs::rename(p, p.parent_path() / (name + ".renaming"));
        fs::rename(p.parent_path() / (name + ".renaming"), p.parent_path() / name);
    }
}

// Set up with every picture and every sound, and no message.
void expectEverythingLoaded(const Game& game) {
    EXPECT_TRUE(headless::boxes().empty());
    for (const auto& texture : game.textures) EXPECT_NE(texture, nullptr);
    int loads = 0;
    for (const headless::SoundEvent& e : headless::soundEvents())
        loads += e.kind == headless::SoundEvent::Load;
    EXPECT_EQ(loads, 13);
}

TEST(LowerCaseArt, TheGameSetsUpFromAnArtFolderNamedInLowerCaseAndAgainAfterARename) {
    headless::reset();
    test::enterFreshArtDir();
    renameEverything(std::tolower);
    for (const auto& entry : fs::recursive_directory_iterator("."))
        ASSERT_EQ(entry.path().filename().string().find_first_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ"),
                  std::string::npos);
    Game* game = test::bootGame();
    expectEverythingLoaded(*game);

    // Renamed while the game is away: found on the focus return.
    headless::post({sys::MessageKind::KillFocus, 0});
    test::runTurns(*game, 1);
    fs::rename("tex/srcblt/ape.tex", "tex/srcblt/renamed");
    fs::rename("tex/srcblt/renamed", "tex/srcblt/APE.TEX");
    fs::rename("audio", "renamed");
    fs::rename("renamed", "AUDIO");
    headless::post({sys::MessageKind::SetFocus, 0});
    test::runTurns(*game, 1);
    EXPECT_TRUE(headless::boxes().empty());
    EXPECT_EQ(game->paused, 0);
    EXPECT_EQ(game->running, 1);
    EXPECT_NE(game->textures[TextureId::Ape], nullptr);
    test::shutDownGame();
    headless::reset();
}

TEST(UpperCaseArt, TheGameSetsUpFromAnArtFolderNamedInUpperCase) {
    headless::reset();
    test::enterFreshArtDir();
    renameEverything(std::toupper);
    for (const auto& entry : fs::recursive_directory_iterator("."))
        ASSERT_EQ(entry.path().filename().string().find_first_of("abcdefghijklmnopqrstuvwxyz"),
                  std::string::npos);
    Game* game = test::bootGame();
    expectEverythingLoaded(*game);
    test::shutDownGame();
    headless::reset();
}

}  // namespace
