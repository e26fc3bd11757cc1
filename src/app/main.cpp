// Start-up, the window procedure, the fixed-rate main loop, and the set-up and release of every
// platform object.
#include "app/app.h"
#include "display/texture_table.h"
#include "game/game.h"
#include "platform/process.h"
#include "platform/read_ahead.h"
#include "platform/window.h"
#include "sound/sound_files.h"

namespace {

constexpr const char* windowClass = "DirectX App";
constexpr const char* windowTitle = "Shooting Gallery";
constexpr uint32_t framePeriodMs = 20;

// Waits until a whole frame period of tick count has passed since the frame began: asleep until
// that deadline, woken once at it. A frame that took longer does not wait at all.
void waitForFrameEnd(uint32_t frameStart) {
    while (sys::getTickCount() - frameStart < framePeriodMs)
        sys::sleepUntil(frameStart + framePeriodMs);
}

// Every picture and sound of a set-up, in the order it loads them.
std::vector<sys::FileAhead> setUpFiles() {
    std::vector<sys::FileAhead> files;
    for (const TextureFile& file : textureFiles) files.push_back({file.path, sys::FileKind::Picture});
    for (const SoundFile& file : soundFiles)
        files.push_back({narrowPath(file.path), sys::FileKind::Sound});
    return files;
}

}  // namespace

void runMainLoop(Game& game) {
    while (game.running) {
        sys::Message message;
        const bool hadMessage = sys::peekMessage(message);
        if (hadMessage) sys::dispatchMessage(message);
        // Read after the dispatch, because losing the focus releases the surfaces and this turn
        // must then draw nothing. With no message to handle the loop blocks rather than spins;
        // otherwise it goes round to drain the queue.
        if (game.paused) {
            if (!hadMessage) sys::waitForMessage();
            continue;
        }
        const uint32_t frameStart = sys::getTickCount();
        game.runFrame();
        waitForFrameEnd(frameStart);
        if (sys::getAsyncKeyState(sys::KeyF9)) {
            sys::getAsyncKeyState(sys::KeyF9);
            captureScreen();
        }
    }
}

int32_t Game::setUpResources() {
    // The files are read and decoded on other threads meanwhile, each load below taking its own;
    // those a failed set-up did not come to are forgotten with it.
    const sys::ReadAhead readAhead(setUpFiles());
    const int32_t display = initDisplay();
    if (display < 0) return display;
    loadTextures();

    initSprite(cursorSprite, SpriteKind::MousePtr, 1, 9999, 16, 15);
    initSprite(caretSprite, SpriteKind::Blinker, 2, 8, 31, 10);
    initSprite(gunSprite, SpriteKind::Gun, 1, 9999, 120, 123);
    initSprite(shellSprite, SpriteKind::Bullet, 3, 6, 12, 11);
    initSprite(muzzleSprite, SpriteKind::GunFire, 1, 9999, 37, 32);

    setUpAudio();
    for (const SoundFile& file : soundFiles)
        if (!loadSound(file.path, sounds[file.id])) return -1;
    sys::srand(sys::timeGetTime());
    playMusic();
    return 0;
}

// Reverse of the set-up order, so the textures go before the display they were made with.
void Game::releaseResources() {
    releaseAudio();
    releaseTextures();
    releaseDisplay();
}

void windowProc(sys::Window*, const sys::Message& message) {
    // May still be null, since messages can arrive while the window is being created.
    Game* game = theGame;
    switch (message.kind) {
        case sys::MessageKind::SetFocus:
            // Testing paused keeps a repeated focus message from setting everything up twice.
            if (gameReady && game->paused) {
                game->paused = 0;
                sys::setFocus(game->window);
                if (game->setUpResources() < 0) {
                    // Clearing running ends the loop, and pausing again skips this turn's frame,
                    // which would otherwise draw with incomplete resources.
                    game->running = 0;
                    game->paused = 1;
                }
            }
            break;
        case sys::MessageKind::KillFocus:
            if (gameReady) {
                game->paused = 1;
                // Quitting while paused makes WinMain release once more, so a second release has
                // to be harmless.
                game->releaseResources();
            }
            break;
        case sys::MessageKind::KeyDown:
            if (game && message.code == sys::KeyEscape && game->screen != Screen::ExitScreen)
                game->screen = Screen::MainMenu;
            break;
        case sys::MessageKind::Char:
            if (game && game->screen == Screen::EnterName) game->typeNameChar(message.code);
            break;
        case sys::MessageKind::LeftButtonDown:
            if (game) game->clickPending = 1;
            break;
        case sys::MessageKind::Quit:
            // The desktop closed the window or the terminal interrupted the game.
            if (game) game->running = 0;
            break;
        default:
            break;
    }
}

int WinMain() {
    // The first set-up's files are read while the window comes up.
    sys::startReadAhead(setUpFiles());
    sys::showCursor(false);
    sys::registerWindowClass(windowClass, windowProc);
    sys::Window* window = sys::createWindow(windowClass, windowTitle);

    Game* game = new Game();
    theGame = game;
    game->window = window;
    gameReady = 1;

    if (game->setUpResources() >= 0) {
        runMainLoop(*game);
        game->releaseResources();
    }
    game->clearActors();
    sys::unregisterWindowClass(windowClass);
    return 0;
}

int sys::gameMain() { return WinMain(); }

std::vector<std::string> sys::artFiles() {
    std::vector<std::string> files;
    for (const TextureFile& file : textureFiles) files.push_back(file.path);
    for (const SoundFile& file : soundFiles) files.push_back(narrowPath(file.path));
    return files;
}
