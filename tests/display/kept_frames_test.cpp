// The back buffer keeps a frame's blits and fills for its flip, and draws them then or when
// something reads or changes what they touch. The pictures must be exactly those of a game that
// draws every blit as it comes: frames of large and small, opaque and keyed pictures, fills and
// reads between them, are drawn both ways and must show the same.
#include <vector>

#include "support/harness.h"

namespace {

using test::GameTest;

using Screens = std::vector<std::vector<uint16_t>>;

constexpr uint16_t red = sys::toRgb565(255, 0, 0);

sys::Surface* texture(Game& game, int32_t id) { return game.textures[id].get(); }

void present(Game& game, Screens& screens) {
    game.present();
    screens.push_back(headless::screen());
}

struct Frames {
    const char* name;
    void (*draw)(Game&, Screens&);
};

const Frames frames[] = {
    {"the town's front over its backdrop, sprites over both", [](Game& g, Screens& s) {
         g.blit(0, 0, texture(g, TextureId::BackGnd), nullptr, Opaque);
         g.blit(0, 0, texture(g, TextureId::FethardFront), nullptr, KeyedNoWait);
         g.blit(100, 100, texture(g, TextureId::Ape), nullptr, Keyed);
         g.blit(700, 500, texture(g, TextureId::Ape), nullptr, Keyed);
         present(g, s);
     }},
    {"a front lower down, an opaque picture under it reaching above and beside it",
     [](Game& g, Screens& s) {
         g.blit(0, 0, texture(g, TextureId::CashelBackGnd), nullptr, Opaque);
         g.blit(430, 0, texture(g, TextureId::Wanted), nullptr, Opaque);
         g.blit(0, 88, texture(g, TextureId::ClonmelFront), nullptr, KeyedNoWait);
         present(g, s);
     }},
    {"a fill, a part of a picture and a keyed picture under the front", [](Game& g, Screens& s) {
         g.fillBackBuffer(red);
         g.blit(13, 7, texture(g, TextureId::ClonmelBackGnd), &g.setRect(5, 9, 605, 409), Opaque);
         g.blit(300, 200, texture(g, TextureId::Evil), nullptr, Keyed);
         g.blit(0, 0, texture(g, TextureId::FethardFront), nullptr, KeyedNoWait);
         present(g, s);
     }},
    {"two large pictures: those before the last drawn under it", [](Game& g, Screens& s) {
         g.blit(0, 0, texture(g, TextureId::BackGnd), nullptr, Opaque);
         g.blit(100, 0, texture(g, TextureId::FethardBackGnd), &g.setRect(0, 0, 700, 600), Opaque);
         g.blit(0, 100, texture(g, TextureId::HelpPage), nullptr, Keyed);
         g.blit(50, 50, texture(g, TextureId::Gun), nullptr, Keyed);
         present(g, s);
     }},
    {"an opaque large picture last", [](Game& g, Screens& s) {
         g.blit(0, 0, texture(g, TextureId::BackGnd), nullptr, Opaque);
         g.blit(60, 40, texture(g, TextureId::Digit), nullptr, Opaque);
         g.blit(0, 0, texture(g, TextureId::ClonmelBackGnd), &g.setRect(0, 0, 800, 300), Opaque);
         present(g, s);
     }},
    {"the buffer read in the middle of the frame", [](Game& g, Screens& s) {
         g.blit(0, 0, texture(g, TextureId::BackGnd), nullptr, Opaque);
         g.blit(10, 500, texture(g, TextureId::Ape), nullptr, Keyed);
         EXPECT_NE(g.backSurface->getPixel(20, 510), sys::ColorInvalid);
         g.blit(0, 0, texture(g, TextureId::FethardFront), nullptr, KeyedNoWait);
         g.blit(0, 0, texture(g, TextureId::Digit), nullptr, Opaque);
         g.blit(0, 88, texture(g, TextureId::ClonmelFront), nullptr, KeyedNoWait);
         present(g, s);
     }},
    {"a frame like the one shown, then one that draws over part of it", [](Game& g, Screens& s) {
         for (int i = 0; i < 2; ++i) {
             g.blit(0, 0, texture(g, TextureId::BackGnd), nullptr, Opaque);
             g.blit(200, 150, texture(g, TextureId::Wanted), nullptr, Opaque);
             present(g, s);
         }
         // The buffer holds the frame before last: it is drawn again, under the front.
         g.blit(300, 300, texture(g, TextureId::Ape), nullptr, Keyed);
         g.blit(0, 0, texture(g, TextureId::FethardFront), nullptr, KeyedNoWait);
         present(g, s);
     }},
};

// The screens a run of frames shows, its blits kept for the flip or drawn at once.
Screens screensOf(Game& game, void (*draw)(Game&, Screens&), bool kept) {
    sys::control::skipUnchangedFrames(kept);
    // Both buffers black first, so that no run starts from what another left in them.
    for (int i = 0; i < 2; ++i) {
        game.fillBackBuffer(0);
        game.present();
    }
    Screens screens;
    draw(game, screens);
    sys::control::skipUnchangedFrames(true);
    return screens;
}

void expectTheSameScreens(Game& game, void (*draw)(Game&, Screens&)) {
    const Screens kept = screensOf(game, draw, true);
    const Screens atOnce = screensOf(game, draw, false);
    ASSERT_FALSE(kept.empty());
    ASSERT_EQ(atOnce.size(), kept.size());
    for (size_t i = 0; i < kept.size(); ++i) EXPECT_TRUE(atOnce[i] == kept[i]) << "screen " << i;
}

TEST_F(GameTest, FramesKeptForTheFlipLookAsFramesDrawnAtOnce) {
    for (const Frames& f : frames) {
        SCOPED_TRACE(f.name);
        expectTheSameScreens(*game, f.draw);
    }
}

// Frames of random blits of every kind: opaque and keyed pictures and parts of them, large and
// small, fills, and reads of the buffer between them.
void randomFrames(Game& game, Screens& screens) {
    for (int frame = 0; frame < 40; ++frame) {
        const int commands = 1 + sys::rand() % 10;
        for (int c = 0; c < commands; ++c) {
            const int kind = sys::rand() % 12;
            if (kind == 0) {
                game.fillBackBuffer(uint32_t(sys::rand()));
                continue;
            }
            if (kind == 1) {
                game.backSurface->getPixel(sys::rand() % 800, sys::rand() % 600);
                continue;
            }
            sys::Surface* picture = texture(game, sys::rand() % TextureCount);
            const int32_t left = sys::rand() % picture->width(), top = sys::rand() % picture->height();
            const bool whole = sys::rand() % 2 == 0;
            const sys::Rect part{left, top, left + 1 + sys::rand() % (picture->width() - left),
                                 top + 1 + sys::rand() % (picture->height() - top)};
            const int32_t w = whole ? picture->width() : part.right - part.left;
            const int32_t h = whole ? picture->height() : part.bottom - part.top;
            if (w > sys::ScreenWidth || h > sys::ScreenHeight) continue;
            const int32_t x = sys::rand() % (sys::ScreenWidth - w + 1);
            const int32_t y = sys::rand() % (sys::ScreenHeight - h + 1);
            game.blit(x, y, picture, whole ? nullptr : &part, kind < 7 ? Keyed : Opaque);
        }
        present(game, screens);
    }
}

TEST_F(GameTest, RandomFramesKeptForTheFlipLookAsDrawnAtOnce) {
    for (const uint32_t seed : {1u, 2u, 3u, 20u, 99u}) {
        SCOPED_TRACE(seed);
        sys::srand(seed);
        const Screens kept = screensOf(*game, randomFrames, true);
        sys::srand(seed);
        EXPECT_TRUE(screensOf(*game, randomFrames, false) == kept);
    }
}

}  // namespace
