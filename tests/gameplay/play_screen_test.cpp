// The play screen: the layers of the town scene, the heads-up display, the pointer and the gun,
// seen in the presented frame.
#include "gameplay/gameplay_support.h"

namespace {

using namespace gameplay_test;

const char* const gunFire = "Audio\\GunFire.Aud";

class PlayScreenTest : public PlayingTest {
protected:
    void SetUp() override {
        PlayingTest::SetUp();
        game->spawnTimer = 1000000;  // only the actors a test places
    }
    bool transparent(int32_t id, uint16_t pixel) const {
        const sys::Surface& t = *game->textures[id];
        return t.hasColorKey() && pixel == t.colorKey();
    }
    // Pixels of the texture's rectangle that do not show at (x, y) in the presented frame;
    // transparent pixels are not looked at. -1 when the rectangle has no opaque pixel.
    int missing(int32_t id, int32_t left, int32_t top, int32_t w, int32_t h, int32_t x,
                int32_t y) const {
        int looked = 0, wrong = 0;
        for (int32_t sy = 0; sy < h; ++sy)
            for (int32_t sx = 0; sx < w; ++sx) {
                const uint16_t s = test::texturePixel(*game, id, left + sx, top + sy);
                if (transparent(id, s)) continue;
                ++looked;
                wrong += test::presentedPixel(x + sx, y + sy) != s;
            }
        return looked ? wrong : -1;
    }
};

TEST_F(PlayScreenTest, PopUpStandsBehindTheForeground) {
    struct Case {
        int32_t level;
        int32_t foreground;  // -1: none
        int32_t foregroundY;
    } cases[] = {{1, TextureId::FethardFront, 0}, {2, TextureId::ClonmelFront, 88}, {3, -1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level);
        game->clearActors();
        game->level = c.level;
        spawn(*game, SpriteKind::TeethMonster, 194, 138);
        game->drawPlayScreen();
        int hidden = 0, shown = 0, wrong = 0;
        for (int32_t sy = 0; sy < 106; ++sy)
            for (int32_t sx = 0; sx < 102; ++sx) {
                const int32_t x = 194 + sx, y = 138 + sy;
                if (x >= 194 + 73 && y >= 138 + 53 && x < 194 + 73 + 28 && y < 138 + 53 + 28)
                    continue;  // the barrel
                const uint16_t body = test::texturePixel(*game, TextureId::TeethMonster, sx, sy);
                if (transparent(TextureId::TeethMonster, body)) continue;
                uint16_t expected = body;
                if (c.foreground >= 0 && y >= c.foregroundY) {
                    const uint16_t front = test::texturePixel(*game, c.foreground, x, y - c.foregroundY);
                    if (!transparent(c.foreground, front)) {
                        expected = front;
                        ++hidden;
                    }
                }
                if (expected == body) ++shown;
                wrong += test::presentedPixel(x, y) != expected;
            }
        EXPECT_EQ(wrong, 0);
        EXPECT_GT(shown, 0);
        EXPECT_EQ(hidden > 0, c.foreground >= 0);
    }
}

TEST_F(PlayScreenTest, WalkersEffectsAndCrosshairStandInFront) {
    spawn(*game, SpriteKind::AxeMonster, 300, 396, Heading::Left);
    spawn(*game, SpriteKind::Exp, 500, 300);
    headless::setPointer(420, 250);
    const int framesBefore = headless::framesPresented();
    game->drawPlayScreen();
    EXPECT_EQ(headless::framesPresented(), framesBefore + 1);
    EXPECT_EQ(missing(TextureId::AxeMonster, 0, 0, 120, 147, 290, 396), 0);  // moved 10 left
    EXPECT_EQ(missing(TextureId::Exp, 0, 0, 90, 43, 500, 300), 0);
    EXPECT_EQ(missing(TextureId::MousePtr, 0, 0, 16, 15, 420, 250), 0);
}

// Each label is drawn with the bright letters, 22 pixels a letter (none of them is wide), and
// each number with its digits 18 pixels apart.
TEST_F(PlayScreenTest, HeadsUpDisplayShowsEveryLabelAndNumberInItsPlace) {
    struct Item {
        const char* label;
        int32_t labelX;
        int32_t numberX, numberY;
    } items[] = {
        {"Score", 0, 122, 9},
        {"Frags", 240, 362, 9},
        {"Level", 445, 567, 9},
        {"Health", 645, 720, 45},
    };
    struct Case {
        int32_t score, frags, level, health;
        const char* shown[4];  // the digits of each number, in the order of the items
    } cases[] = {
        {1234, 56, 2, 70, {"1234", "56", "02", "070"}},
        {98765, 120, 3, 100, {"9999", "99", "03", "100"}},
        {7, 0, 1, 10, {"0007", "00", "01", "010"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "score " << c.score << ", frags " << c.frags
                                        << ", level " << c.level << ", health " << c.health);
        game->score = c.score;
        game->frags = c.frags;
        game->level = c.level;
        game->health = c.health;
        game->clearActors();
        spawn(*game, SpriteKind::Ape, 1400, 456, Heading::Left);  // keeps the level going
        game->drawPlayScreen();
        ASSERT_EQ(game->screen, Screen::Playing);
        for (size_t i = 0; i < std::size(items); ++i) {
            const Item& item = items[i];
            SCOPED_TRACE(item.label);
            for (int32_t n = 0; item.label[n] != 0; ++n) {
                const char ch = item.label[n];
                const int32_t cell = ch >= 'a' ? ch - 'a' + 26 : ch - 'A';
                EXPECT_EQ(missing(TextureId::BrightLetters, cell * 31, 0, 22, 40,
                                  item.labelX + 22 * n, 5),
                          0)
                    << "letter " << n;
            }
            const std::string digits = c.shown[i];
            for (size_t n = 0; n < digits.size(); ++n) {
                const int32_t d = digits[n] - '0';
                EXPECT_EQ(missing(TextureId::Digit, d * 16, 0, 16, 26,
                                  item.numberX + 18 * int32_t(n), item.numberY),
                          0)
                    << "digit " << n;
            }
        }
    }
}

// An armed pop-up's barrel, frame by frame: the still first picture while it holds, then the
// six pictures of the strip, the hold again from the last tick of the sixth, and the strip
// again from its first picture.
TEST_F(PlayScreenTest, BarrelHoldsOnItsFirstPictureAndComesBackToIt) {
    game->level = 3;  // no foreground over the barrel
    spawn(*game, SpriteKind::TeethMonster, 194, 138);
    const int32_t bx = 194 + 73, by = 138 + 53;
    struct Run {
        int updates;
        int picture;
    } runs[] = {
        {50, 0},                                         // hold
        {6, 0}, {7, 1}, {7, 2}, {7, 3}, {7, 4}, {7, 5},  // the strip; the volley ends picture 2
        {50, 0},                                         // hold again
        {7, 0}, {7, 1}, {7, 2}, {7, 3}, {7, 4}, {7, 5},
        {50, 0},
        {7, 0},
    };
    std::string expected, seen;
    for (const Run& run : runs) expected += std::string(size_t(run.updates), char('0' + run.picture));
    for (size_t update = 0; update < expected.size(); ++update) {
        game->drawPlayScreen();
        char shown = '?';
        // The rows above and below the flash that a volley puts over the barrel's mouth.
        for (int32_t p = 0; p < 6; ++p)
            if (missing(TextureId::Barrel, 28 * p, 0, 28, 6, bx, by) == 0 &&
                missing(TextureId::Barrel, 28 * p, 22, 28, 6, bx, by + 22) == 0)
                shown = char('0' + p);
        seen += shown;
    }
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(countPlayed("Audio\\EnemyGunFire.Aud"), 2);
}

// Outside the three towns nothing of the actors' logic runs: no volley, no step, no shot.
TEST_F(PlayScreenTest, LevelOutsideTheThreeTownsSkipsTheActorUpdate) {
    for (const int32_t level : {0, 4, -1}) {
        SCOPED_TRACE(testing::Message() << "level " << level);
        game->clearActors();
        headless::clearSoundEvents();
        game->level = level;
        game->health = 100;
        Actor* walker = spawn(*game, SpriteKind::AxeMonster, 300, 396, Heading::Left);
        primeVolley(*spawn(*game, SpriteKind::TeethMonster, 194, 138));
        headless::setPointer(320, 420);
        game->cursor = {320, 420};
        game->clickPending = 1;  // over the walker
        game->drawPlayScreen();
        EXPECT_EQ(walker->x, 300);
        EXPECT_EQ(game->health, 100);
        EXPECT_EQ(game->frags, 0);
        EXPECT_TRUE(headless::soundsPlayed().empty());
        EXPECT_EQ(kindsOf(*game),
                  (std::vector<int32_t>{SpriteKind::TeethMonster, SpriteKind::AxeMonster}));
        // The walker is still drawn in front, where it stands (below the crosshair).
        EXPECT_EQ(missing(TextureId::AxeMonster, 0, 40, 120, 107, 300, 436), 0);
    }
}

TEST_F(PlayScreenTest, HealthBarShrinksFromTheTop) {
    struct Case {
        int32_t health, b;
    } cases[] = {{100, 0}, {90, 3}, {80, 7}, {70, 10}, {60, 14},
                 {50, 17}, {40, 21}, {30, 24}, {20, 28}, {10, 31}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "health " << c.health);
        game->health = c.health;
        game->drawPlayScreen();
        int fullRows = 0, wrong = 0;
        for (int32_t sy = 3; sy < 38; ++sy) {
            bool fullRow = false;
            for (int32_t sx = 4; sx < 9; ++sx) {
                const uint16_t full = test::texturePixel(*game, TextureId::HealthBarFull, sx, sy);
                const uint16_t empty = test::texturePixel(*game, TextureId::HealthBarEmpty, sx, sy);
                const uint16_t shown = test::presentedPixel(780 + sx, 18 + sy);
                if (sy >= c.b + 3 && !transparent(TextureId::HealthBarFull, full)) {
                    wrong += shown != full;
                    fullRow = true;
                } else if (!transparent(TextureId::HealthBarEmpty, empty)) {
                    wrong += shown != empty;
                }
            }
            fullRows += fullRow;
        }
        EXPECT_EQ(wrong, 0);
        EXPECT_EQ(fullRows, 35 - c.b);
    }
}

TEST_F(PlayScreenTest, LivesRow) {
    for (int32_t lives = 0; lives <= 3; ++lives) {
        SCOPED_TRACE(testing::Message() << lives << " lives");
        game->lives = lives;
        game->drawPlayScreen();
        for (int32_t i = 0; i < 3; ++i) {
            const int m = missing(TextureId::LifeIndicator, 0, 0, 60, 60, 10 + 70 * i, 530);
            if (i < lives)
                EXPECT_EQ(m, 0) << "icon " << i;
            else
                EXPECT_GT(m, 0) << "icon " << i;
        }
    }
}

TEST_F(PlayScreenTest, PointerNeverStaysInTheTopBand) {
    struct Case {
        int32_t y, yAfter;
    } cases[] = {{0, 127}, {40, 127}, {126, 127}, {127, 127}, {128, 128}, {400, 400}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "pointer at y " << c.y);
        headless::setPointer(360, c.y);
        game->drawPlayScreen();
        EXPECT_EQ(game->cursor.x, 360);
        EXPECT_EQ(game->cursor.y, c.yAfter);
        EXPECT_EQ(headless::pointer().y, c.yAfter);
        EXPECT_EQ(missing(TextureId::MousePtr, 0, 0, 16, 15, 360, c.yAfter), 0);
    }
}

TEST_F(PlayScreenTest, NextFrameAimsAtTheClampedPointer) {
    spawn(*game, SpriteKind::TeethMonster, 349, 111);
    headless::setPointer(360, 40);
    game->drawPlayScreen();
    game->clickPending = 1;
    game->drawPlayScreen();
    EXPECT_EQ(game->frags, 1);
    EXPECT_EQ(game->score, 20);
}

TEST_F(PlayScreenTest, ClickThatHitsNothingIsDropped) {
    headless::setPointer(700, 400);
    game->clickPending = 1;
    game->drawPlayScreen();
    EXPECT_EQ(game->clickPending, 0);
    // A monster coming under the pointer later is not hit by the old click.
    spawn(*game, SpriteKind::TeethMonster, 650, 350);
    game->drawPlayScreen();
    EXPECT_EQ(game->frags, 0);
    EXPECT_EQ(kindsOf(*game), std::vector<int32_t>{SpriteKind::TeethMonster});
}

TEST_F(PlayScreenTest, ClickDuringTheCooldownStillHits) {
    spawn(*game, SpriteKind::TeethMonster, 300, 200);
    headless::setPointer(320, 220);
    game->gunCooldown = 10;
    headless::setKeyDown(sys::KeyLeftButton, true);
    game->clickPending = 1;
    game->cursor = {320, 220};
    game->drawPlayScreen();
    EXPECT_EQ(game->frags, 1);
    EXPECT_EQ(countPlayed(gunFire), 0);
    EXPECT_EQ(game->gunCooldown, 9);
}

// The gun, its flash and the cartridge case while the button is held from frame 1.
TEST_F(PlayScreenTest, HeldButtonFiresEvery20FramesWithTheCaseFlying) {
    const int32_t px = 100, py = 130;
    headless::setPointer(px, py);
    headless::setKeyDown(sys::KeyLeftButton, true);
    struct Shell {
        int frame;
        int offset;  // which place the case is drawn at
        int cell;    // which picture of the strip it shows
    } shells[] = {{1, 0, 0},  {6, 0, 0},  {7, 0, 1},  {8, 1, 1},  {13, 1, 1}, {14, 1, 2},
                  {15, 2, 2}, {20, 2, 2}, {21, 2, 0}, {22, 0, 0}, {28, 0, 1}, {29, 1, 1}};
    const int32_t shellPlaces[3][2] = {{307, 381}, {356, 408}, {375, 442}};
    size_t nextShell = 0;
    for (int f = 1; f <= 45; ++f) {
        SCOPED_TRACE(testing::Message() << "frame " << f);
        const int shotsBefore = countPlayed(gunFire);
        game->drawPlayScreen();
        const bool fired = countPlayed(gunFire) > shotsBefore;
        EXPECT_EQ(fired, f == 1 || f == 21 || f == 41);
        EXPECT_EQ(game->gunCooldown, 20 - (f - 1) % 20);
        // The flash's top rows, above the gun.
        const int flash = missing(TextureId::GunFire, 0, 0, 37, 19, px + 220, py + 333);
        if (fired)
            EXPECT_EQ(flash, 0);
        else
            EXPECT_GT(flash, 0);
        // Part of the gun clear of the flash and the case: at the recoil place all the time.
        EXPECT_EQ(missing(TextureId::Gun, 0, 40, 60, 60, px + 242, py + 352 + 40), 0);
        if (nextShell < sizeof(shells) / sizeof(shells[0]) && shells[nextShell].frame == f) {
            const Shell& s = shells[nextShell++];
            EXPECT_EQ(missing(TextureId::Bullet, 12 * s.cell, 0, 12, 11,
                              px + shellPlaces[s.offset][0], py + shellPlaces[s.offset][1]),
                      0);
        }
    }
}

TEST_F(PlayScreenTest, ReleasedButtonLetsTheCaseFlyOutThenResets) {
    const int32_t px = 100, py = 130;
    headless::setPointer(px, py);
    headless::setKeyDown(sys::KeyLeftButton, true);
    game->drawPlayScreen();
    headless::setKeyDown(sys::KeyLeftButton, false);
    for (int f = 2; f <= 20; ++f) {
        SCOPED_TRACE(testing::Message() << "frame " << f);
        game->drawPlayScreen();
        EXPECT_EQ(game->gunCooldown, 21 - f);
        EXPECT_EQ(missing(TextureId::Gun, 0, 40, 60, 60, px + 240, py + 350 + 40), 0);
    }
    // The last draw of the case: third place, third picture.
    EXPECT_EQ(missing(TextureId::Bullet, 24, 0, 12, 11, px + 375, py + 442), 0);
    EXPECT_EQ(game->shellSprite.frame, 2);
    game->drawPlayScreen();
    EXPECT_EQ(game->gunCooldown, 0);
    EXPECT_EQ(game->shellSprite.frame, 0);
    EXPECT_EQ(game->shellSprite.tick, 0);
    EXPECT_GT(missing(TextureId::Bullet, 24, 0, 12, 11, px + 375, py + 442), 0);
    EXPECT_EQ(countPlayed(gunFire), 1);

    // Pressed again, it fires at once and the case starts from its first picture.
    headless::setKeyDown(sys::KeyLeftButton, true);
    game->drawPlayScreen();
    EXPECT_EQ(countPlayed(gunFire), 2);
    EXPECT_EQ(missing(TextureId::Bullet, 0, 0, 12, 11, px + 307, py + 381), 0);
}

TEST_F(PlayScreenTest, SpawnsOnlyBelow20Frags) {
    struct Case {
        int32_t frags;
        bool spawns;
    } cases[] = {{0, true}, {19, true}, {20, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.frags << " frags");
        game->clearActors();
        spawn(*game, SpriteKind::Ape, 1400, 456, Heading::Left);  // keeps the level going
        game->frags = c.frags;
        game->spawnTimer = 5;
        game->drawPlayScreen();
        EXPECT_EQ(game->spawnTimer, c.spawns ? 4 : 5);
    }
}

}  // namespace
