// The 61 pictures: loading, the transparent colour key, colour matching, release.
#include <cstdio>
#include <utility>

#include "display/texture_table.h"
#include "game/game.h"
#include "platform/process.h"

namespace {

constexpr sys::ColorRef pureGreen = sys::rgb(0, 255, 0);

}  // namespace

void Game::loadTextures() {
    for (const TextureFile& file : textureFiles) loadTexture(file.path, file.id);
    // Matched once for all pictures, and only after initDisplay, because colorMatch works on the
    // primary surface. The slots below can be used unchecked, since a failed load ends the
    // process.
    const uint32_t colorKey = colorMatch(pureGreen);
    for (const TextureFile& file : textureFiles)
        if (file.keyed) textures[file.id]->setColorKey(colorKey);
}

void Game::loadTexture(const char* path, int32_t slot) {
    std::unique_ptr<sys::Bitmap> bitmap = sys::loadImage(path);
    if (bitmap) textures[slot] = directDraw->createSurface(bitmap->width, bitmap->height);
    if (!bitmap || !textures[slot]) {
        char text[300];
        std::snprintf(text, sizeof text, "Can't Load %s! Game is Exiting!!", path);
        sys::messageBox(text, "DirectDraw");
        releaseResources();
        sys::exitProcess(-1);
    }
    textures[slot]->copyBitmap(std::move(*bitmap));
}

// Finds the raw pixel value the display stores for a colour by writing it to the screen's top left
// pixel, reading that memory back and restoring the pixel. ColorInvalid skips the write and reads
// what is already there. Returns 0 without a primary surface and ColorInvalid when the lock fails.
uint32_t Game::colorMatch(sys::ColorRef color) {
    sys::Surface* surface = primarySurface.get();
    if (!surface) return 0;
    uint32_t result = sys::ColorInvalid;
    bool saved = false;
    sys::ColorRef savedColor = 0;
    if (color != sys::ColorInvalid && surface->getDC()) {
        savedColor = surface->getPixel(0, 0);
        saved = true;
        surface->setPixel(0, 0, color);
        surface->releaseDC();
    }
    sys::LockInfo lock;
    if (surface->lock(lock)) {
        // The first pixel and whatever follows it, cut to the pixel depth.
        uint32_t word = uint32_t(lock.pixels[0]) | uint32_t(lock.pixels[1]) << 16;
        // At 16 bits the mask is 0xFFFF, leaving just the first pixel. A depth of 32 skips this,
        // as shifting a 32-bit value by 32 is undefined.
        if (lock.bitCount < 32) word &= (1u << lock.bitCount) - 1;
        result = word;
        surface->unlock();
    }
    if (saved && surface->getDC()) {
        surface->setPixel(0, 0, savedColor);
        surface->releaseDC();
    }
    return result;
}

// The slots stay in place, empty, so loadTextures can fill them again when the window regains
// focus.
void Game::releaseTextures() {
    for (std::unique_ptr<sys::Surface>& texture : textures) texture.reset();
}
