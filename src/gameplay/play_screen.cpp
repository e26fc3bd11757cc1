// The play screen: the town scene around the actors, the heads-up display, the crosshair and
// the gun.
#include "game/game.h"
#include "platform/window.h"

namespace {

// Each town's background and the foreground that stands in front of its pop-ups.
struct TownScene {
    int32_t background;
    int32_t foreground;  // NoForeground in a town without one
    int32_t foregroundY;
};
constexpr int32_t NoForeground = -1;
constexpr TownScene townScenes[] = {
    {TextureId::FethardBackGnd, TextureId::FethardFront, 0},
    {TextureId::ClonmelBackGnd, TextureId::ClonmelFront, 88},
    {TextureId::CashelBackGnd, NoForeground, 0},
};
constexpr int32_t townCount = sizeof(townScenes) / sizeof(townScenes[0]);

// From the 20th frag on nothing new comes; the level ends once the hostiles left are shot.
constexpr int32_t fragsToWin = 20;

constexpr int32_t bright = 1;
struct HudItem {
    const char* label;
    int32_t labelX;
    int32_t Game::*value;
    int32_t numberX;
    int32_t numberY;
    int32_t digits;
};
constexpr int32_t labelY = 5;
// Every number of the first line starts 122 pixels after its label, so the three labels, each
// five letters of 22 pixels, stand as far from their numbers as one another.
constexpr HudItem hudItems[] = {
    {"Score", 0, &Game::score, 122, 9, 4},
    {"Frags", 240, &Game::frags, 362, 9, 2},
    {"Level", 445, &Game::level, 567, 9, 2},
    {"Health", 645, &Game::health, 720, 45, 3},
};

// The health bar: the full bar shows through columns 4..8 of the empty one, rows 3..37 at
// full health, shrinking from the top.
constexpr int32_t barX = 780;
constexpr int32_t barY = 18;
constexpr int32_t barRows = 35;

// The pointer never stays in the band of the display's top rows.
constexpr int32_t pointerTop = 127;

constexpr int32_t gunCoolFrames = 20;
struct Offset {
    int32_t dx;
    int32_t dy;
};
constexpr Offset muzzleOffset = {220, 333};
constexpr Offset gunOffset = {240, 350};
constexpr Offset gunRecoilOffset = {242, 352};
// Where the cartridge case flies, by its frame.
constexpr Offset shellOffsets[] = {{307, 381}, {356, 408}, {375, 442}};
constexpr int32_t shellFrames = sizeof(shellOffsets) / sizeof(shellOffsets[0]);

constexpr int32_t livesX = 10;
constexpr int32_t livesStep = 70;
constexpr int32_t livesY = 530;

}  // namespace

void Game::drawPlayScreen() {
    if (level >= 1 && level <= townCount) {
        const TownScene& town = townScenes[level - 1];
        blit(0, 0, textures[town.background].get(), nullptr, Opaque);
        updateActors();
        if (town.foreground != NoForeground)
            blit(0, town.foregroundY, textures[town.foreground].get(), nullptr, KeyedNoWait);
    }
    drawWalkers();
    drawEffects();
    if (frags < fragsToWin) trySpawn();

    for (const HudItem& item : hudItems) {
        drawText(item.label, item.labelX, labelY, bright);
        drawNumber(this->*item.value, item.numberX, item.numberY, item.digits);
    }
    const int32_t b = barRows * (100 - health) / 100;
    blit(barX, barY, textures[TextureId::HealthBarEmpty].get(), nullptr, Keyed);
    blit(barX + 4, barY + 3 + b, textures[TextureId::HealthBarFull].get(),
         &setRect(4, b + 3, 9, 38), Keyed);

    sys::getCursorPos(cursor);
    if (cursor.y < pointerTop) {
        cursor.y = pointerTop;
        sys::setCursorPos(cursor.x, pointerTop);
    }
    clickPending = 0;
    drawSprite(cursorSprite, cursor.x, cursor.y);

    if (gunCooldown > 0) --gunCooldown;
    Offset gun = gunOffset;
    if (sys::getAsyncKeyState(sys::KeyLeftButton) != 0) {
        sys::getAsyncKeyState(sys::KeyLeftButton);
        if (gunCooldown == 0) {
            drawSprite(muzzleSprite, cursor.x + muzzleOffset.dx, cursor.y + muzzleOffset.dy);
            playSound(SoundId::GunFire);
            gunCooldown = gunCoolFrames;
        }
        gun = gunRecoilOffset;
    }
    drawSprite(gunSprite, cursor.x + gun.dx, cursor.y + gun.dy);

    if (gunCooldown > 0) {
        if (shellSprite.frame >= 0 && shellSprite.frame < shellFrames) {
            const Offset& shell = shellOffsets[shellSprite.frame];
            drawSprite(shellSprite, cursor.x + shell.dx, cursor.y + shell.dy);
        }
    } else {
        shellSprite.frame = 0;
        shellSprite.tick = 0;
    }

    for (int32_t i = 0; i < lives; ++i)
        blit(livesX + livesStep * i, livesY, textures[TextureId::LifeIndicator].get(), nullptr,
             KeyedNoWait);
    present();
}
