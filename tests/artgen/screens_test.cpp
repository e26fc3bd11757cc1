// The default art where the game puts it: the real game runs on the headless back end in the
// generated art, and the tests look at the frames it presents.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <vector>

#include "artgen/generated_art.h"
#include "display/texture_table.h"
#include "gameplay/spawn_tables.h"
#include "screens/button_table.h"
#include "support/harness.h"

namespace {

constexpr int32_t screenW = sys::ScreenWidth, screenH = sys::ScreenHeight;
constexpr uint16_t darkGreen = 0x0080;  // the fill of the menus and the level intro

class ArtOnScreen : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(art_test::artWritten());
        headless::reset();
        ASSERT_EQ(::chdir(art_test::artDir().c_str()), 0);
        game = test::bootGame();
        ASSERT_NE(game, nullptr);
    }
    void TearDown() override {
        test::shutDownGame();
        headless::reset();
    }
    // Shows a screen for one frame with the pointer at (x, y).
    const std::vector<uint16_t>& show(int32_t screen, int32_t x, int32_t y) {
        game->screen = screen;
        headless::setPointer(x, y);
        const int before = headless::framesPresented();
        test::runTurns(*game, 1);
        EXPECT_EQ(headless::framesPresented(), before + 1);
        return headless::lastPresented();
    }
    Game* game = nullptr;
};

uint16_t at(const std::vector<uint16_t>& frame, int32_t x, int32_t y) {
    return frame[size_t(y) * screenW + x];
}

// The columns in rows [top, bottom) that hold any pixel other than `fill`: first and last.
std::pair<int32_t, int32_t> inkColumns(const std::vector<uint16_t>& frame, int32_t top,
                                       int32_t bottom, uint16_t fill) {
    int32_t first = screenW, last = -1;
    for (int32_t y = top; y < bottom; ++y) {
        for (int32_t x = 0; x < screenW; ++x) {
            if (at(frame, x, y) == fill) continue;
            first = std::min(first, x);
            last = std::max(last, x);
        }
    }
    return {first, last};
}

const ButtonSpot& spotOf(int32_t screen, int32_t id) {
    for (const ButtonSpot& spot : buttonSpots)
        if (spot.screen == screen && spot.id == id) return spot;
    ADD_FAILURE() << "no button " << id << " on screen " << screen;
    return buttonSpots[0];
}

TEST_F(ArtOnScreen, TheIntrosLevelAndNumberStandCentredOnTheScreen) {
    for (int32_t level : {1, 2, 3}) {
        SCOPED_TRACE(testing::Message() << "level " << level);
        game->level = level;
        game->introTimer = 60;
        const std::vector<uint16_t>& frame = show(Screen::LevelIntro, 700, 500);
        // The caption's rows lie between the badge above and the maker's logo below.
        const auto [first, last] = inkColumns(frame, 117, 200, darkGreen);
        ASSERT_LE(first, last);
        EXPECT_NEAR((first + last + 1) / 2.0, screenW / 2.0, 2.0)
            << "ink from " << first << " to " << last;
    }
}

TEST_F(ArtOnScreen, TheMedalStandsClearOfTheScoreTable) {
    // The table's frame on the backdrop: the first bright row in the medal's middle column.
    constexpr int32_t medalX = 640, medalW = 150;
    int32_t frameTop = -1;
    for (int32_t y = 0; y < screenH && frameTop < 0; ++y)
        if (art_test::luminance(test::texturePixel(*game, TextureId::BackGnd, medalX + medalW / 2,
                                                   y)) > 0.15)
            frameTop = y;
    ASSERT_GT(frameTop, 0);

    game->medal = 0;
    const std::vector<uint16_t> bare = show(Screen::HighScores, 100, 560);
    for (int32_t medal : {1, 2, 3}) {
        SCOPED_TRACE(testing::Message() << "medal " << medal);
        game->medal = medal;
        const std::vector<uint16_t>& frame = show(Screen::HighScores, 100, 560);
        int32_t lowest = -1;
        for (int32_t y = 0; y < screenH; ++y)
            for (int32_t x = 0; x < screenW; ++x)
                if (at(frame, x, y) != at(bare, x, y)) lowest = std::max(lowest, y);
        ASSERT_GE(lowest, 0) << "no medal shown";
        EXPECT_LE(lowest, frameTop - 4) << "the table's frame starts at row " << frameTop;
    }
}

TEST_F(ArtOnScreen, TheCreditsLinksHaveRoomAroundThem) {
    constexpr int32_t room = 10;
    const std::vector<uint16_t>& frame = show(Screen::Credits, 790, 300);
    for (int32_t id : {ButtonId::WrenkaltLink, ButtonId::QuorbexLink}) {
        SCOPED_TRACE(testing::Message() << "button " << id);
        const ButtonSpot& link = spotOf(Screen::Credits, id);
        // Nothing else is drawn in a band `room` pixels wide around the link's picture.
        for (int32_t y = std::max(0, link.top - room); y < std::min(screenH, link.bottom + room);
             ++y) {
            for (int32_t x = std::max(0, link.left - room);
                 x < std::min(screenW, link.right + room); ++x) {
                const bool inside =
                    x >= link.left && x < link.right && y >= link.top && y < link.bottom;
                if (!inside) {
                    ASSERT_EQ(at(frame, x, y), darkGreen) << "at " << x << "," << y;
                }
            }
        }
    }
}

// A monster waving the white flag shows a large white cloth at every pop-up place of every
// town, the windows' frames included.
TEST_F(ArtOnScreen, EveryPeacefulMonsterShowsABigWhiteFlag) {
    struct Town {
        int32_t level;
        const SpawnRow* rows;
        size_t count;
    };
    const Town towns[] = {
        {1, fethardSpawns, std::size(fethardSpawns)},
        {2, clonmelSpawns, std::size(clonmelSpawns)},
        {3, cashelSpawnsOdd, std::size(cashelSpawnsOdd)},
        {3, cashelSpawnsEven, std::size(cashelSpawnsEven)},
    };
    int32_t fewest = screenW * screenH;
    for (const Town& town : towns) {
        for (size_t i = 0; i < town.count; ++i) {
            const SpawnRow& row = town.rows[i];
            if (row.entry != Entry::Fixed) continue;
            SCOPED_TRACE(testing::Message() << "level " << town.level << ", place " << row.x
                                            << "," << row.y);
            // The same monster armed, then waving the flag: what turns white is the flag.
            game->level = town.level;
            game->spawnTimer = 1000;  // nothing else spawns
            game->clearActors();
            game->spawnActor(row.x, row.y, Heading::Still, row.kind, row.frameCount,
                             row.frameDelay, row.width, row.height);
            Actor& actor = *game->actors;
            actor.role = ActorRole::Hostile;
            actor.holdTimer = 50;
            game->initSprite(actor.prop, SpriteKind::Barrel, 6, 6, 28, 28);
            const std::vector<uint16_t> armed = show(Screen::Playing, 0, 127);
            actor.role = ActorRole::Peaceful;
            actor.flagTimer = 175;
            actor.body.frame = actor.body.tick = 0;
            game->initSprite(actor.prop, SpriteKind::PeaceFlag, 4, 4, 86, 86);
            const std::vector<uint16_t>& waving = show(Screen::Playing, 0, 127);
            int32_t white = 0;
            bool cutByTheEdge = false;
            for (size_t p = 0; p < waving.size(); ++p) {
                if (art_test::luminance(waving[p]) <= 0.8 || art_test::luminance(armed[p]) > 0.8)
                    continue;
                ++white;
                cutByTheEdge = cutByTheEdge || p % screenW == screenW - 1;
            }
            // About 40 x 25 pixels of cloth; a good half of it where the screen's edge cuts it.
            EXPECT_GE(white, cutByTheEdge ? 600 : 1000) << "white pixels of the flag";
            if (!cutByTheEdge) fewest = std::min(fewest, white);
        }
    }
    RecordProperty("fewestWhitePixels", fewest);
}

}  // namespace
