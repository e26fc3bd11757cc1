// Words from the letter strips and fixed-width numbers from the digit strip.
#include "game/game.h"

namespace {

constexpr int32_t advance = 22;
constexpr int32_t letterWidth = 31;
constexpr int32_t letterHeight = 40;
constexpr int32_t digitWidth = 16;
constexpr int32_t digitHeight = 26;
constexpr int32_t numberAdvance = 18;

// Extra pixels moved before a wide letter, for it and the rest of the line.
int32_t widthShift(char ch) {
    switch (ch) {
        case 'A': return 2;
        case 'M': return 7;
        case 'W': return 9;
        case 'm': return 5;
        case 'w': return 9;
        default: return 0;
    }
}

}  // namespace

int32_t Game::drawText(const char* text, int32_t x, int32_t y, int32_t bright) {
    sys::Surface* letters = textures[bright == 1 ? TextureId::BrightLetters : TextureId::DarkLetters].get();
    int32_t shift = 0;
    for (int32_t i = 0; text[i] != 0; ++i) {
        const char ch = text[i];
        int32_t cell = -1;
        if (ch >= 'A' && ch <= 'Z') cell = ch - 'A';
        if (ch >= 'a' && ch <= 'z') cell = ch - 'a' + 26;
        if (cell >= 0) {
            shift += widthShift(ch);
            blit(x + shift + advance * i, y, letters,
                 &setRect(cell * letterWidth, 0, (cell + 1) * letterWidth, letterHeight),
                 KeyedNoWait);
        } else if (ch >= '0' && ch <= '9') {
            const int32_t d = ch - '0';
            blit(x + shift + advance * i, y + 4, textures[TextureId::Digit].get(),
                 &setRect(d * digitWidth, 0, d * digitWidth + digitWidth, digitHeight), Keyed);
        } else if (ch == '-') {
            blit(x + shift + advance * i, y + 10, textures[TextureId::Blinker].get(),
                 &setRect(0, 0, 31, 10), Keyed);
            shift += 9;
        }
    }
    return x + shift;
}

void Game::drawNumber(int32_t value, int32_t x, int32_t y, int32_t digits) {
    // Worked out in 64 bits, so no value or digit count the game could pass overflows.
    const int32_t places = digits < 18 ? digits : 18;
    int64_t limit = 0;
    int64_t divisor = 1;
    if (places > 0) {
        limit = 1;
        for (int32_t i = 0; i < places; ++i) limit *= 10;
        divisor = limit / 10;
        limit -= 1;
    }
    int64_t rest = value < limit ? value : limit;
    while (divisor != 0) {
        const int64_t d = rest / divisor;
        rest %= divisor;
        // A negative quotient's cell would lie left of the strip: nothing is drawn there.
        if (d >= 0) {
            const int32_t cell = int32_t(d);
            const sys::Rect rect{cell * digitWidth, 0, cell * digitWidth + digitWidth,
                                 digitHeight};
            blit(x, y, textures[TextureId::Digit].get(), &rect, Keyed);
        }
        x += numberAdvance;
        divisor /= 10;
    }
}
