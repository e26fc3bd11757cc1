#include "support/harness.h"

#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "display/texture_table.h"
#include "sound/sound_files.h"

namespace test {

namespace {

// Every directory made for a test goes when the process that made it ends, whether the test
// program ends or the game ends a death test's child at once. A forked child leaves alone what
// its parent made.
struct MadeDir {
    std::string path;
    pid_t maker;
};
std::vector<MadeDir>& madeDirs() {
    static std::vector<MadeDir> dirs;
    return dirs;
}

void removeMadeDirs() {
    std::error_code ignored;
    std::filesystem::current_path(std::filesystem::temp_directory_path(ignored), ignored);
    for (const MadeDir& dir : madeDirs())
        if (dir.maker == ::getpid()) std::filesystem::remove_all(dir.path, ignored);
}

// A directory of its own in the system's temporary folder.
std::string makeUniqueDir() {
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::path temp = fs::temp_directory_path(error);
    // Test programs run side by side: the clock keeps their names apart, and creating the
    // directory is what claims a name.
    static unsigned serial = 0;
    const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    for (int attempt = 0; attempt < 1000; ++attempt) {
        const fs::path dir =
            temp / ("gallery-test-" + std::to_string(stamp) + "-" + std::to_string(++serial));
        // A taken name gives false just as an error does, so the next serial is tried; after 1000
        // failures the caller gets an empty string.
        if (fs::create_directory(dir, error)) return dir.string();
    }
    return std::string();
}

}  // namespace

std::string enterFreshArtDir() {
    const std::string dir = makeUniqueDir();
    EXPECT_FALSE(dir.empty());
    if (madeDirs().empty()) std::atexit(removeMadeDirs);
    madeDirs().push_back({dir, ::getpid()});
    headless::onExitProcess(removeMadeDirs);
    std::error_code error;
    std::filesystem::current_path(dir, error);
    EXPECT_FALSE(error) << dir;
    std::filesystem::create_directories("Tex/SrcBlt/Menu", error);
    std::filesystem::create_directories("Audio", error);
    for (const TextureFile& file : textureFiles) {
        const TextureSize size = textureSizes[file.id];
        writeBmp(sys::mapPath(file.path), size.width, size.height, testArtColor, file.id);
    }
    for (const SoundFile& file : soundFiles) writeWave(sys::mapPath(narrowPath(file.path).c_str()));
    return dir;
}

// The record, its window and gameReady are all in place before setUpResources runs. A failed
// set-up is reported as a test failure, but the record is still returned.
Game* bootGame() {
    sys::showCursor(false);
    sys::registerWindowClass("DirectX App", windowProc);
    sys::Window* window = sys::createWindow("DirectX App", "test");
    Game* game = new Game();
    theGame = game;
    game->window = window;
    gameReady = 1;
    EXPECT_GE(game->setUpResources(), 0);
    return game;
}

void shutDownGame() {
    if (!theGame) return;
    theGame->releaseResources();
    theGame->clearActors();
    delete theGame;
    theGame = nullptr;
    gameReady = 0;
}

void runTurns(Game& game, int n) {
    int turn = 0;
    // Counts peeks and clears `running` on the nth: with n = 3 the first two leave it alone. The
    // hook refers to this function's locals, so it must be taken off before the return.
    headless::onPeek([&] {
        if (++turn >= n) game.running = 0;
    });
    runMainLoop(game);
    headless::onPeek(nullptr);
    game.running = 1;
}

uint16_t presentedPixel(int32_t x, int32_t y) {
    // Nothing has been presented yet, which reads as 0.
    const std::vector<uint16_t>& frame = headless::lastPresented();
    if (frame.empty()) return 0;
    return frame[size_t(y) * sys::ScreenWidth + x];
}

uint16_t texturePixel(const Game& game, int32_t id, int32_t x, int32_t y) {
    const sys::Surface& t = *game.textures[id];
    // Rows lie one after another without padding, so in a picture 10 wide pixel (2, 1) is at index
    // 12.
    return t.pixels()[size_t(y) * t.width() + x];
}

void GameTest::SetUp() {
    headless::reset();
    dir = enterFreshArtDir();
    game = bootGame();
}

void GameTest::TearDown() {
    shutDownGame();
    headless::reset();
}

}  // namespace test
