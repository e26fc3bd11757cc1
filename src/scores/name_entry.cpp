// The name-entry screen, the typing on it, and the high-score screen with its blinking own line.
#include <cstring>

#include "game/game.h"
#include "platform/window.h"
#include "scores/high_scores.h"

int32_t blinkCounter = 0;

namespace {

constexpr int32_t maxNameCursor = 15;  // a name holds at most 16 characters
constexpr uint32_t backspaceCode = 8;
constexpr uint32_t enterCode = 13;
constexpr int32_t blinkPeriod = 30;
constexpr int32_t blinkBrightFrames = 15;

// The character codes a name may hold.
struct CodeRange {
    uint32_t first;
    uint32_t last;
};
constexpr CodeRange nameCodes[] = {{'A', 'Z'}, {'a', 'z'}, {' ', ' '}};

bool isNameCode(uint32_t code) {
    for (const CodeRange& range : nameCodes)
        if (code >= range.first && code <= range.last) return true;
    return false;
}

// The medal of the last cleared level, by `Game.medal` 1 to 3.
constexpr int32_t medalTextures[] = {TextureId::GoldMedal, TextureId::SilverMedal,
                                     TextureId::BronzeMedal};

// A name as it is drawn: at most 19 letters and always zero-terminated.
struct DrawnName {
    char text[20] = {};
    explicit DrawnName(const char (&name)[20]) {
        std::memcpy(text, name, size_t(boundedNameLength(name)));
    }
};

bool isOwnEntry(const Game& game, const HighScoreEntry& entry) {
    return entry.score == game.score && entry.level == game.level &&
           sameName(entry.name, game.playerName);
}

}  // namespace

void Game::drawNameEntry() {
    blit(0, 0, textures[TextureId::BackGnd].get(), nullptr, Opaque);
    drawText("Enter your name", 220, 200, 1);
    const int32_t x = drawText(DrawnName(playerName).text, 213, 300, 1);
    drawSprite(caretSprite, 22 * nameCursor + x + 27, 320);
    present();
}

void Game::typeNameChar(uint32_t code) {
    if (isNameCode(code)) {
        if (nameCursor < maxNameCursor) {
            ++nameCursor;
            playerName[nameCursor] = char(code);
        }
    } else if (code == backspaceCode) {
        if (nameCursor >= 0) --nameCursor;
    } else if (code == enterCode) {
        saveScore();
        screen = Screen::HighScores;
    }
    playSound(SoundId::Type);
    // Backspace erases by moving the terminator back.
    playerName[nameCursor + 1] = 0;
}

void Game::drawHighScoreScreen() {
    blit(0, 0, textures[TextureId::BackGnd].get(), nullptr, Opaque);
    if (medal >= 1 && medal <= 3)
        blit(640, 0, textures[medalTextures[medal - 1]].get(), nullptr, Keyed);
    drawText("HighScores", 295, 52, 1);
    int32_t y = 150;
    for (const HighScoreEntry& entry : highScores) drawScoreLine(53, y, entry);
    if (scoreUnranked == 0) {
        blit(110, 450, textures[TextureId::BigScore].get(), nullptr, Keyed);
    } else if (scoreUnranked == 1 && gamePlayed == 1) {
        blit(147, 410, textures[TextureId::SmallScore].get(), nullptr, Keyed);
        drawNumber(score, 445, 410, 3);
    }
    sys::getCursorPos(cursor);
    handleButton(textures[TextureId::Back].get(), ButtonId::Back, 362, 517, 486, 554);
    clickPending = 0;
    drawSprite(cursorSprite, cursor.x, cursor.y);
    present();
}

void Game::drawScoreLine(int32_t x, int32_t& y, const HighScoreEntry& entry) {
    // A zero score takes no line; the lines below move up.
    if (entry.score == 0) return;
    const DrawnName name(entry.name);
    if (isOwnEntry(*this, entry)) {
        drawText(name.text, x, y, blinkCounter < blinkBrightFrames ? 1 : 0);
        blinkCounter = (blinkCounter + 1) % blinkPeriod;
    } else {
        drawText(name.text, x, y, 1);
    }
    drawNumber(entry.score, x + 390, y + 3, 4);
    drawNumber(entry.level, x + 520, y + 3, 2);
    y += 50;
}
