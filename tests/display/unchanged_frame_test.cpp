// A frame drawn exactly as the one on the screen is neither drawn nor flipped. Whatever happens
// between such frames, the pictures are those of a game that draws and flips every frame: each
// scenario runs twice, with the skip and without, and both runs must see the same.
#include <vector>

#include "support/harness.h"

namespace {

using test::GameTest;

// What a scenario saw: the screen after each flip, and every pixel it read of a surface.
struct Trace {
    std::vector<std::vector<uint16_t>> screens;
    std::vector<uint32_t> reads;
};

sys::Surface& texture(Game& game, int32_t id) { return *game.textures[id]; }

void present(Game& game, Trace& trace) {
    game.present();
    trace.screens.push_back(headless::screen());
}

void blitBackground(Game& game) {
    game.blit(0, 0, game.textures[TextureId::BackGnd].get(), nullptr, Opaque);
}
void blitApe(Game& game, int32_t x, int32_t y) {
    game.blit(x, y, game.textures[TextureId::Ape].get(), nullptr, Keyed);
}

// The frame every scenario repeats: a whole-screen background, a keyed picture over it.
void drawFrame(Game& game, Trace& trace) {
    blitBackground(game);
    blitApe(game, 100, 100);
    present(game, trace);
}

// The frame twice: the second is skipped.
void drawFrameTwice(Game& game, Trace& trace) {
    drawFrame(game, trace);
    drawFrame(game, trace);
}

// Two identical frames, the change, and the same frame again.
void aroundChange(Game& game, Trace& trace, void (*change)(Game&, Trace&)) {
    drawFrameTwice(game, trace);
    change(game, trace);
    drawFrame(game, trace);
    drawFrame(game, trace);
}

void readBackBuffer(Game& game, Trace& trace) {
    const sys::Surface& back = *game.backSurface;
    for (int32_t x : {0, 101, 150, 799}) trace.reads.push_back(back.getPixel(x, 120));
    trace.reads.push_back(back.pixels()[size_t(140) * sys::ScreenWidth + 130]);
}

constexpr uint16_t red = sys::toRgb565(255, 0, 0);

struct Scenario {
    const char* name;
    void (*run)(Game&, Trace&);
};

const Scenario scenarios[] = {
    {"a pixel of the picture set", [](Game& g, Trace& t) {
         aroundChange(g, t, [](Game& game, Trace&) {
             texture(game, TextureId::Ape).setPixel(1, 0, sys::rgb(255, 0, 0));
         });
     }},
    {"the picture locked and written", [](Game& g, Trace& t) {
         aroundChange(g, t, [](Game& game, Trace&) {
             sys::LockInfo lock;
             ASSERT_TRUE(texture(game, TextureId::Ape).lock(lock));
             for (int32_t x = 1; x < 6; ++x) lock.pixels[size_t(20) * lock.pitch + x] = red;
             texture(game, TextureId::Ape).unlock();
         });
     }},
    {"the picture written through its pixels", [](Game& g, Trace& t) {
         aroundChange(g, t, [](Game& game, Trace&) {
             texture(game, TextureId::Ape).pixels()[91 * 30 + 40] = red;
         });
     }},
    {"the picture read again", [](Game& g, Trace& t) {
         aroundChange(g, t, [](Game& game, Trace&) {
             sys::Bitmap other{91, 103, std::vector<uint16_t>(91 * 103, red)};
             texture(game, TextureId::Ape).copyBitmap(other);
         });
     }},
    {"the picture given another colour key", [](Game& g, Trace& t) {
         aroundChange(g, t, [](Game& game, Trace&) {
             sys::Surface& ape = texture(game, TextureId::Ape);
             ape.setColorKey(ape.pixels()[91 * 10 + 10]);
         });
     }},
    {"another picture blitted onto the picture", [](Game& g, Trace& t) {
         aroundChange(g, t, [](Game& game, Trace&) {
             texture(game, TextureId::Ape).bltFast(0, 0, texture(game, TextureId::Digit), nullptr,
                                                   sys::BlitNoKey);
         });
     }},
    {"the background filled", [](Game& g, Trace& t) {
         aroundChange(g, t, [](Game& game, Trace&) {
             texture(game, TextureId::BackGnd).colorFill(red);
         });
     }},
    {"the picture released and another made in its place", [](Game& g, Trace& t) {
         aroundChange(g, t, [](Game& game, Trace&) {
             game.textures[TextureId::Ape].reset();
             game.textures[TextureId::Ape] = game.directDraw->createSurface(91, 103);
             game.textures[TextureId::Ape]->colorFill(red);
         });
     }},
    {"every object released and set up again", [](Game& g, Trace& t) {
         aroundChange(g, t, [](Game& game, Trace&) {
             game.releaseResources();
             ASSERT_GE(game.setUpResources(), 0);
         });
     }},
    {"the picture changed and released while its blit waits for the flip", [](Game& g, Trace& t) {
         drawFrameTwice(g, t);
         blitBackground(g);
         blitApe(g, 100, 100);
         texture(g, TextureId::Ape).setPixel(1, 0, sys::rgb(255, 0, 0));
         g.textures[TextureId::Ape].reset();
         present(g, t);
     }},
    {"the picture released while its blit waits for the flip", [](Game& g, Trace& t) {
         drawFrameTwice(g, t);
         blitBackground(g);
         blitApe(g, 100, 100);
         g.textures[TextureId::Ape].reset();
         // Most likely where the old one was: a blit still reading the old one would show this.
         g.textures[TextureId::Ape] = g.directDraw->createSurface(91, 103);
         g.textures[TextureId::Ape]->colorFill(red);
         present(g, t);
         drawFrame(g, t);
     }},
    {"the picture written while it stays locked over a frame", [](Game& g, Trace& t) {
         drawFrameTwice(g, t);
         sys::LockInfo lock;
         ASSERT_TRUE(texture(g, TextureId::Ape).lock(lock));
         drawFrameTwice(g, t);
         lock.pixels[size_t(50) * lock.pitch + 50] = red;
         texture(g, TextureId::Ape).unlock();
         drawFrame(g, t);
         EXPECT_EQ(headless::screenPixel(150, 150), red);
     }},
    {"a banner blitted onto the screen", [](Game& g, Trace& t) {
         aroundChange(g, t, [](Game& game, Trace& trace) {
             game.blitFront(300, 300, game.textures[TextureId::Ape].get(), nullptr, Keyed);
             trace.screens.push_back(headless::screen());
         });
     }},
    {"the screen locked and written", [](Game& g, Trace& t) {
         aroundChange(g, t, [](Game& game, Trace& trace) {
             sys::LockInfo lock;
             ASSERT_TRUE(game.primarySurface->lock(lock));
             lock.pixels[size_t(5) * lock.pitch + 5] = red;
             game.primarySurface->unlock();
             trace.screens.push_back(headless::screen());
         });
     }},
    {"the back buffer read after the skipped flip", [](Game& g, Trace& t) {
         aroundChange(g, t, readBackBuffer);
     }},
    {"the back buffer read while the frame is drawn", [](Game& g, Trace& t) {
         drawFrameTwice(g, t);
         blitBackground(g);
         readBackBuffer(g, t);
         blitApe(g, 100, 100);
         readBackBuffer(g, t);
         present(g, t);
         drawFrame(g, t);
     }},
    {"the back buffer locked and written after the skipped flip", [](Game& g, Trace& t) {
         aroundChange(g, t, [](Game& game, Trace& trace) {
             sys::LockInfo lock;
             ASSERT_TRUE(game.backSurface->lock(lock));
             trace.reads.push_back(lock.pixels[size_t(120) * lock.pitch + 130]);
             lock.pixels[size_t(7) * lock.pitch + 7] = red;
             game.backSurface->unlock();
             present(game, trace);  // nothing drawn: the buffer as it holds it
         });
     }},
    {"the back buffer blitted onto a picture", [](Game& g, Trace& t) {
         aroundChange(g, t, [](Game& game, Trace&) {
             sys::Rect part{100, 100, 191, 203};
             texture(game, TextureId::Ape).bltFast(0, 0, *game.backSurface, &part, sys::BlitNoKey);
         });
     }},
    {"only part of the frame drawn after a skipped flip", [](Game& g, Trace& t) {
         drawFrameTwice(g, t);
         blitApe(g, 400, 300);
         present(g, t);
         blitApe(g, 500, 200);
         present(g, t);
         present(g, t);
     }},
    {"a frame drawn over with a keyed first blit", [](Game& g, Trace& t) {
         drawFrameTwice(g, t);
         blitBackground(g);
         blitApe(g, 300, 300);
         present(g, t);
         for (int i = 0; i < 3; ++i) {
             g.blit(0, 0, g.textures[TextureId::FethardFront].get(), nullptr, Keyed);
             present(g, t);
         }
     }},
    {"fills between the frames", [](Game& g, Trace& t) {
         for (uint32_t color : {0x80u, 0x80u, 0xFFFFFFu, 0xFFFFu, 0x80u}) {
             g.fillBackBuffer(color);
             present(g, t);
         }
     }},
};

class UnchangedFrameTest : public GameTest {
protected:
    // The scenario on a game booted afresh, with or without the skip; how many flips it skipped.
    int run(const Scenario& scenario, bool skip, Trace& trace) {
        test::shutDownGame();
        headless::reset();
        sys::control::skipUnchangedFrames(skip);
        game = test::bootGame();
        const int before = headless::framesSkipped();
        scenario.run(*game, trace);
        return headless::framesSkipped() - before;
    }
};

TEST_F(UnchangedFrameTest, EverySceneShowsWhatEveryFrameDrawnWouldShow) {
    for (const Scenario& scenario : scenarios) {
        SCOPED_TRACE(scenario.name);
        Trace skipped, drawn;
        const int skips = run(scenario, true, skipped);
        EXPECT_EQ(run(scenario, false, drawn), 0);
        EXPECT_GT(skips, 0);
        ASSERT_EQ(skipped.screens.size(), drawn.screens.size());
        for (size_t i = 0; i < drawn.screens.size(); ++i)
            EXPECT_TRUE(skipped.screens[i] == drawn.screens[i]) << "screen " << i;
        EXPECT_EQ(skipped.reads, drawn.reads);
    }
}

TEST_F(UnchangedFrameTest, ASkippedFlipCountsAsAFrameAndCallsTheHooks) {
    int hooked = 0;
    sys::control::onPresent([&] { ++hooked; });
    Trace trace;
    const int presented = headless::framesPresented();
    for (int i = 0; i < 4; ++i) drawFrame(*game, trace);
    EXPECT_EQ(headless::framesSkipped(), 3);
    EXPECT_EQ(headless::framesPresented(), presented + 4);
    EXPECT_EQ(hooked, 4);
    EXPECT_EQ(headless::lastPresented(), trace.screens.front());
}

TEST_F(UnchangedFrameTest, TheStillMenuIsDrawnOnceAndThenSkipped) {
    game->screen = Screen::MainMenu;
    headless::setPointer(790, 590);
    test::runTurns(*game, 60);
    const int frames = headless::framesPresented();
    EXPECT_GE(frames, 50);
    EXPECT_GE(headless::framesSkipped(), frames - 5);
}

}  // namespace
