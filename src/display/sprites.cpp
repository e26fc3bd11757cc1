// Animated pictures cut from a strip of frames, clipped to the screen.
#include "game/game.h"

namespace {

// The texture each sprite kind draws from.
constexpr int32_t spriteTextures[SpriteKind::Count] = {
    TextureId::Ape,        TextureId::FlyingSquirrel, TextureId::AxeMonster,
    TextureId::TeethMonster, TextureId::Evil,         TextureId::FireMonsterL,
    TextureId::FireMonsterR, TextureId::MousePtr,     TextureId::Blinker,
    TextureId::Gun,        TextureId::Barrel,         TextureId::PeaceFlag,
    TextureId::Exp,        TextureId::BarrelFire,     TextureId::GunFire,
    TextureId::Bullet,
};

}  // namespace

// Restarts the animation at its first frame. frameCount must not be 0, since drawSprite takes a
// remainder by it.
void Game::initSprite(Sprite& sprite, int32_t kind, int32_t frameCount, int32_t frameDelay,
                      int32_t width, int32_t height) {
    sprite.kind = kind;
    sprite.frameCount = frameCount;
    sprite.frameDelay = frameDelay;
    sprite.width = width;
    sprite.height = height;
    sprite.frame = 0;
    sprite.tick = 0;
}

void Game::drawSprite(Sprite& sprite, int32_t x, int32_t y) {
    // The tick is raised before the test: with a delay of 6 the first frame shows for 6 draws, and
    // the 7th draw moves on; later frames last 7 draws each.
    if (++sprite.tick > sprite.frameDelay) {
        sprite.frame = (sprite.frame + 1) % sprite.frameCount;
        sprite.tick = 0;
    }
    const int32_t frameLeft = sprite.frame * sprite.width;
    sys::Rect rect{frameLeft, 0, frameLeft + sprite.width, sprite.height};
    // The right cut needs the original x, so it comes before the left cut sets x to 0.
    if (x + sprite.width > sys::ScreenWidth) rect.right = frameLeft + sys::ScreenWidth - x;
    if (x < 0) {
        // With x = -5, width 12 and frame 1, the cell starts at 12, so left becomes 17 and the
        // remaining 7 columns are drawn at x 0.
        rect.left = frameLeft - x;
        x = 0;
    }
    if (y + sprite.height > sys::ScreenHeight) rect.bottom = sys::ScreenHeight - y;
    if (y < 0) {
        rect.top = -y;
        y = 0;
    }
    // An unknown kind draws nothing, though its animation has already advanced.
    if (sprite.kind >= 0 && sprite.kind < SpriteKind::Count)
        blit(x, y, textures[spriteTextures[sprite.kind]].get(), &rect, Keyed);
}
