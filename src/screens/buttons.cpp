// One button for one frame: the hover test and sounds, a pending click's action, the picture.
#include <string>
#include <vector>

#include "game/game.h"
#include "platform/files.h"
#include "platform/process.h"

int32_t hoveredButton = ButtonId::None;

namespace {

// Music and Sound have an on/off indicator beside them; their hover area reaches over it.
struct SwitchButton {
    int32_t id;
    int32_t Game::*flag;
};
constexpr SwitchButton switchButtons[] = {
    {ButtonId::Music, &Game::musicOn},
    {ButtonId::Sound, &Game::soundOn},
};
constexpr int32_t indicatorReach = 30;
constexpr int32_t indicatorX = 479;
constexpr int32_t indicatorDrop = 3;
constexpr int32_t indicatorCell = 24;

constexpr int32_t linkSounds[] = {SoundId::Brask1, SoundId::Brask2, SoundId::Brask3};
constexpr int32_t linkSoundPause = 45;  // hovered frames between two link sounds

void startNewGame(Game& game) {
    game.scoreUnranked = 1;
    game.level = 1;
    game.lives = 3;
    game.health = 100;
    game.score = 0;
    game.innocentsShot = 0;
    game.startLevel();
    game.gamePlayed = 1;
    game.nameCursor = -1;
    game.playerName[0] = 0;
    game.screen = Screen::LevelIntro;
}

// After a game the result waits for its name; before any, the table is read again.
void showHighScores(Game& game) {
    if (game.gamePlayed != 0) {
        game.screen = Screen::EnterName;
        return;
    }
    loadHighScores();
    game.screen = Screen::HighScores;
}

// The link buttons start a launcher lying beside the game, by its bare name.
void launch(Game& game, const char* program) {
    sys::launchProgram(program, {program, ""});
    // Nothing after this button in the frame may take the click again.
    game.clickPending = 0;
}

struct ButtonAction {
    int32_t id;
    void (*run)(Game& game);
};
constexpr ButtonAction buttonActions[] = {
    {ButtonId::Start, startNewGame},
    {ButtonId::Help, [](Game& game) { game.screen = Screen::Help; }},
    {ButtonId::HighScores, showHighScores},
    {ButtonId::Music, [](Game& game) { game.switchMusic(); }},
    {ButtonId::Credits, [](Game& game) { game.screen = Screen::Credits; }},
    {ButtonId::Sound, [](Game& game) { game.switchSound(); }},
    {ButtonId::Exit, [](Game& game) { game.screen = Screen::ExitScreen; }},
    {ButtonId::Back, [](Game& game) { game.screen = Screen::MainMenu; }},
    {ButtonId::WrenkaltLink, [](Game& game) { launch(game, "BraskConnect.exe"); }},
    {ButtonId::QuorbexLink, [](Game& game) { launch(game, "QuorbexConnect.exe"); }},
    {ButtonId::Close, [](Game& game) { game.running = 0; }},
};

const SwitchButton* findSwitch(int32_t id) {
    for (const SwitchButton& button : switchButtons)
        if (button.id == id) return &button;
    return nullptr;
}

}  // namespace

void Game::handleButton(sys::Surface* texture, int32_t id, int32_t left, int32_t top,
                        int32_t right, int32_t bottom) {
    const SwitchButton* switchButton = findSwitch(id);
    const int32_t reach = switchButton ? right + indicatorReach : right;
    const bool over = cursor.x > left && cursor.x < reach && cursor.y > top && cursor.y < bottom;

    // MouseOver once per arrival; the first link button has sounds of its own instead.
    if (over) {
        if (hoveredButton != id && id != ButtonId::WrenkaltLink) {
            playSound(SoundId::MouseOver);
            hoveredButton = id;
        }
    } else if (hoveredButton == id) {
        hoveredButton = ButtonId::None;
    }

    // The link sound's pause counts only the frames the pointer rests on the button.
    if (over && id == ButtonId::WrenkaltLink) {
        if (linkSoundCooldown == 0) {
            playSound(linkSounds[sys::rand() % 3]);
            linkSoundCooldown = linkSoundPause;
        }
        if (linkSoundCooldown > 0) --linkSoundCooldown;
    }

    if (over && clickPending != 0) {
        playSound(SoundId::Button);
        for (const ButtonAction& action : buttonActions)
            if (action.id == id) action.run(*this);
    }

    // The texture holds the normal picture and, beside it, the hovered one.
    const int32_t width = right - left;
    const int32_t cellLeft = over ? width : 0;
    const sys::Rect cell{cellLeft, 0, cellLeft + width, bottom - top};
    blit(left, top, texture, &cell, Keyed);

    if (switchButton) {
        const int32_t on = this->*switchButton->flag == 1 ? 1 : 0;
        const sys::Rect indicator{on * indicatorCell, 0, (on + 1) * indicatorCell, indicatorCell};
        blit(indicatorX, top + indicatorDrop, textures[TextureId::Indicator].get(), &indicator,
             Keyed);
    }
}
