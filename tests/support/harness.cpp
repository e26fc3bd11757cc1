#include "support/harness.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "display/texture_table.h"
#include "sound/sound_files.h"

namespace test {

namespace {

// Every directory made for a test goes when the test program ends.
std::vector<std::string>& madeDirs() {
    static std::vector<std::string> dirs;
    return dirs;
}

void removeMadeDirs() {
    for (const std::string& dir : madeDirs())
        (void)std::system(("rm -rf '" + dir + "'").c_str());
}

}  // namespace

std::string enterFreshArtDir() {
    char pattern[] = "/tmp/gallery-test-XXXXXX";
    const char* made = ::mkdtemp(pattern);
    EXPECT_NE(made, nullptr);
    const std::string dir = made ? made : "/tmp";
    if (made) {
        if (madeDirs().empty()) std::atexit(removeMadeDirs);
        madeDirs().push_back(dir);
    }
    EXPECT_EQ(::chdir(dir.c_str()), 0);
    for (const char* folder : {"Tex", "Tex/SrcBlt", "Tex/SrcBlt/Menu", "Audio"})
        ::mkdir(folder, 0755);
    for (const TextureFile& file : textureFiles) {
        const TextureSize size = textureSizes[file.id];
        writeBmp(sys::mapPath(file.path), size.width, size.height, testArtColor, file.id);
    }
    for (const SoundFile& file : soundFiles) writeWave(sys::mapPath(narrowPath(file.path).c_str()));
    return dir;
}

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
    headless::onPeek([&] {
        if (++turn >= n) game.running = 0;
    });
    runMainLoop(game);
    headless::onPeek(nullptr);
    game.running = 1;
}

uint16_t presentedPixel(int32_t x, int32_t y) {
    const std::vector<uint16_t>& frame = headless::lastPresented();
    if (frame.empty()) return 0;
    return frame[size_t(y) * sys::ScreenWidth + x];
}

uint16_t texturePixel(const Game& game, int32_t id, int32_t x, int32_t y) {
    const sys::Surface& t = *game.textures[id];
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
