// The default art where the game puts it: the real game runs on the headless back end in the
// generated art, and the tests look at the frames it presents.
#include <cairo.h>
#include <gtest/gtest.h>
#include <pango/pangocairo.h>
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

// ---- the play screen's heads-up display ------------------------------------------------

// The town's scene as the play screen draws it before the actors and the HUD: the background,
// and over it the foreground where that is not transparent.
uint16_t sceneAt(const Game& game, int32_t level, int32_t x, int32_t y) {
    struct Town {
        int32_t back, front, frontY;
    };
    const Town towns[] = {{TextureId::FethardBackGnd, TextureId::FethardFront, 0},
                          {TextureId::ClonmelBackGnd, TextureId::ClonmelFront, 88},
                          {TextureId::CashelBackGnd, -1, 0}};
    const Town& town = towns[level - 1];
    if (town.front >= 0 && y >= town.frontY) {
        const uint16_t front = test::texturePixel(game, town.front, x, y - town.frontY);
        if (front != art_test::keyValue) return front;
    }
    return test::texturePixel(game, town.back, x, y);
}

// A play frame of the level with no actor, the pointer in the corner of its band.
const std::vector<uint16_t>& emptyPlayFrame(Game& game, int32_t level, int32_t health) {
    game.level = level;
    game.health = health;
    game.lives = 3;
    game.spawnTimer = 100000;  // nothing spawns
    game.clearActors();
    game.screen = Screen::Playing;
    headless::setPointer(0, 127);
    test::runTurns(game, 1);
    return headless::lastPresented();
}

// Which pixels of the frame the HUD drew: those that differ from the bare scene, in rows
// [top, bottom).
std::vector<bool> hudInk(const Game& game, const std::vector<uint16_t>& frame, int32_t level,
                         int32_t top, int32_t bottom) {
    std::vector<bool> ink(frame.size(), false);
    for (int32_t y = top; y < bottom; ++y)
        for (int32_t x = 0; x < screenW; ++x)
            ink[size_t(y) * screenW + x] = at(frame, x, y) != sceneAt(game, level, x, y);
    return ink;
}

// The columns of [left, right) holding ink in rows [top, bottom), and the rows of it.
struct InkSpan {
    int32_t first = -1, last = -1;
};
InkSpan inkRows(const std::vector<bool>& ink, int32_t left, int32_t right, int32_t top,
                int32_t bottom) {
    InkSpan rows;
    for (int32_t y = top; y < bottom; ++y)
        for (int32_t x = left; x < right; ++x)
            if (ink[size_t(y) * screenW + x]) {
                if (rows.first < 0) rows.first = y;
                rows.last = y;
            }
    return rows;
}
std::vector<bool> inkColumns(const std::vector<bool>& ink, int32_t left, int32_t right,
                             int32_t top, int32_t bottom) {
    std::vector<bool> columns(size_t(right - left), false);
    for (int32_t y = top; y < bottom; ++y)
        for (int32_t x = left; x < right; ++x)
            if (ink[size_t(y) * screenW + x]) columns[size_t(x - left)] = true;
    return columns;
}

// Each label of the HUD's first line, where its number starts and how many digits it has.
struct HudField {
    const char* label;
    int32_t labelX, numberX, digits;
};
constexpr HudField hudFields[] = {
    {"Score", 0, 122, 4}, {"Frags", 240, 362, 2}, {"Level", 445, 567, 2}};
constexpr int32_t hudTop = 5, hudBottom = 45;  // the label's cells; the numbers' lie inside

// Where a HUD field's label ends and its number starts: the columns of their first and last
// ink, and the widest gap between the label's letters.
struct FieldInk {
    int32_t labelFirst = -1, labelLast = -1, numberFirst = -1, widestInLabel = 0;
    int32_t gap() const { return numberFirst - labelLast - 1; }
};
FieldInk fieldInk(const std::vector<bool>& ink, const HudField& field) {
    const int32_t end = field.numberX + 18 * field.digits;
    const std::vector<bool> columns = inkColumns(ink, field.labelX, end, hudTop, hudBottom);
    FieldInk f;
    int32_t gap = 0;
    for (int32_t x = field.labelX; x < end; ++x) {
        if (!columns[size_t(x - field.labelX)]) {
            ++gap;
            continue;
        }
        if (x < field.numberX) {
            if (f.labelLast >= 0) f.widestInLabel = std::max(f.widestInLabel, gap);
            if (f.labelFirst < 0) f.labelFirst = x;
            f.labelLast = x;
        } else if (f.numberFirst < 0) {
            f.numberFirst = x;
        }
        gap = 0;
    }
    return f;
}

// A label reads as one word and its number stands apart from it: the gap between them is
// wider than any gap between the label's letters, and a word's space at least. The digits are
// as tall as the label's capital and stand on its baseline, and the line keeps clear of the
// screen's left edge.
TEST_F(ArtOnScreen, TheHudsLabelsStandApartFromTheirNumbers) {
    constexpr int32_t wordSpace = 6, clearer = 1, edge = 3;
    for (int32_t level : {1, 2, 3}) {
        SCOPED_TRACE(testing::Message() << "level " << level);
        game->score = 1530;
        game->frags = 7;
        const std::vector<uint16_t> frame = emptyPlayFrame(*game, level, 100);
        const std::vector<bool> ink = hudInk(*game, frame, level, hudTop, hudBottom);
        for (const HudField& field : hudFields) {
            SCOPED_TRACE(field.label);
            const int32_t end = field.numberX + 18 * field.digits;
            const FieldInk f = fieldInk(ink, field);
            ASSERT_GE(f.labelLast, 0);
            ASSERT_GE(f.numberFirst, 0);
            EXPECT_GE(f.gap(), wordSpace);
            EXPECT_GE(f.gap(), f.widestInLabel + clearer) << "the widest gap in the label";
            RecordProperty(std::string(field.label) + "Gap", f.gap());

            // The capital: the label's first 6 columns of ink; the digits: the number's cells.
            const InkSpan capital =
                inkRows(ink, f.labelFirst, f.labelFirst + 6, hudTop, hudBottom);
            const InkSpan digits = inkRows(ink, field.numberX, end, hudTop, hudBottom);
            EXPECT_NEAR(digits.first, capital.first, 1) << "the tops of digits and capital";
            EXPECT_NEAR(digits.last, capital.last, 1) << "the baselines of digits and capital";
            if (field.labelX == 0) {
                EXPECT_GE(f.labelFirst, edge) << "the line's first ink";
            }
        }
    }
}

// Every label stands as far from its number as the others do, whatever digit the number starts
// with, in every town: the gaps are alike within 2 pixels, and none is under 10.
TEST_F(ArtOnScreen, TheHudsGapsAreAlikeWhateverTheNumbers) {
    constexpr int32_t leastGap = 10, spread = 2;
    struct Range {
        int32_t narrowest = screenW, widest = -1;
    } ranges[std::size(hudFields)], all;
    for (int32_t level : {1, 2, 3}) {
        // Every first digit of the score, and the frags a level sees, 0 to past 20.
        for (int32_t first = 0; first <= 9; ++first) {
            SCOPED_TRACE(testing::Message() << "level " << level << ", score "
                                            << first * 1000 + 530 << ", frags " << first * 3);
            game->score = first * 1000 + 530;
            game->frags = first * 3;
            const std::vector<uint16_t> frame = emptyPlayFrame(*game, level, 100);
            const std::vector<bool> ink = hudInk(*game, frame, level, hudTop, hudBottom);
            for (size_t i = 0; i < std::size(hudFields); ++i) {
                const FieldInk f = fieldInk(ink, hudFields[i]);
                ASSERT_GE(f.labelLast, 0) << hudFields[i].label;
                ASSERT_GE(f.numberFirst, 0) << hudFields[i].label;
                for (Range* r : {&ranges[i], &all}) {
                    r->narrowest = std::min(r->narrowest, f.gap());
                    r->widest = std::max(r->widest, f.gap());
                }
            }
        }
    }
    testing::Message gaps;
    for (size_t i = 0; i < std::size(hudFields); ++i)
        gaps << " " << hudFields[i].label << " " << ranges[i].narrowest << ".." << ranges[i].widest;
    EXPECT_GE(all.narrowest, leastGap) << "gaps:" << gaps;
    EXPECT_LE(all.widest - all.narrowest, spread) << "gaps:" << gaps;
    RecordProperty("narrowestGap", all.narrowest);
    RecordProperty("widestGap", all.widest);
}

// A digit of the digit strip where a number drew it: its face is the light half of the cell's
// pixels, between the cell's darkest and lightest.
struct DrawnDigit {
    static constexpr int32_t w = 16, h = 26;
    int32_t x, y;
    std::vector<bool> face;
    bool faceAt(int32_t fx, int32_t fy) const {
        return fx >= x && fx < x + w && fy >= y && fy < y + h && face[size_t(fy - y) * w + fx - x];
    }
};
DrawnDigit drawnDigit(const Game& game, int32_t digit, int32_t x, int32_t y) {
    DrawnDigit d{x, y, std::vector<bool>(size_t(DrawnDigit::w) * DrawnDigit::h, false)};
    double darkest = 1, lightest = 0;
    auto pixel = [&](int32_t px, int32_t py) {
        return test::texturePixel(game, TextureId::Digit, digit * DrawnDigit::w + px, py);
    };
    for (int32_t py = 0; py < DrawnDigit::h; ++py)
        for (int32_t px = 0; px < DrawnDigit::w; ++px)
            if (pixel(px, py) != art_test::keyValue) {
                darkest = std::min(darkest, art_test::luminance(pixel(px, py)));
                lightest = std::max(lightest, art_test::luminance(pixel(px, py)));
            }
    for (int32_t py = 0; py < DrawnDigit::h; ++py)
        for (int32_t px = 0; px < DrawnDigit::w; ++px)
            d.face[size_t(py) * DrawnDigit::w + px] =
                pixel(px, py) != art_test::keyValue &&
                art_test::luminance(pixel(px, py)) > (darkest + lightest) / 2;
    return d;
}

// The health number reads on every town's backdrop at every health: the light face of each
// digit stands out 4.5 : 1 from what lies around it, the pixels up to `surround` away from the
// face that are no digit's face, whether the digit's own outline, a plate under it or the town.
TEST_F(ArtOnScreen, TheHealthNumberReadsOnEveryTownAtEveryHealth) {
    constexpr int32_t numberX = 720, numberY = 45, pitch = 18, surround = 2;
    constexpr double leastContrast = 4.5;
    double lowest = 100;
    for (int32_t level : {1, 2, 3}) {
        for (int32_t health = 0; health <= 100; health += 10) {
            const std::vector<uint16_t> frame = emptyPlayFrame(*game, level, health);
            const int32_t shown[] = {health / 100, health / 10 % 10, health % 10};
            std::vector<DrawnDigit> digits;
            for (int32_t k = 0; k < 3; ++k)
                digits.push_back(drawnDigit(*game, shown[k], numberX + pitch * k, numberY));
            auto anyFace = [&digits](int32_t x, int32_t y) {
                return std::any_of(digits.begin(), digits.end(),
                                   [x, y](const DrawnDigit& d) { return d.faceAt(x, y); });
            };
            for (const DrawnDigit& digit : digits) {
                SCOPED_TRACE(testing::Message() << "level " << level << ", health " << health
                                                << ", the digit at x " << digit.x);
                double face = 0, around = 0;
                int32_t faceCount = 0, aroundCount = 0;
                for (int32_t y = digit.y - surround; y < digit.y + DrawnDigit::h + surround; ++y) {
                    for (int32_t x = digit.x - surround; x < digit.x + DrawnDigit::w + surround;
                         ++x) {
                        const double l = art_test::luminance(at(frame, x, y));
                        if (digit.faceAt(x, y)) {
                            face += l;
                            ++faceCount;
                            continue;
                        }
                        bool near = false;
                        for (int32_t dy = -surround; dy <= surround; ++dy)
                            for (int32_t dx = -surround; dx <= surround; ++dx)
                                near = near || digit.faceAt(x + dx, y + dy);
                        if (!near || anyFace(x, y)) continue;
                        around += l;
                        ++aroundCount;
                    }
                }
                ASSERT_GT(faceCount, 20);
                ASSERT_GT(aroundCount, 0);
                const double c = art_test::contrast(face / faceCount, around / aroundCount);
                EXPECT_GE(c, leastContrast);
                lowest = std::min(lowest, c);
            }
        }
    }
    RecordProperty("lowestContrast", std::to_string(lowest));
}

// The health bar tells full health from low at a glance: at full health it is tall and its top
// is green, at low health short and red.
TEST_F(ArtOnScreen, TheHealthBarsColourAndHeightTellTheHealth) {
    constexpr int32_t barX = 780, barY = 18;
    struct Reading {
        int32_t rows;
        uint16_t top;
    };
    auto read = [this](int32_t health) {
        const std::vector<uint16_t> frame = emptyPlayFrame(*game, 1, health);
        Reading r{0, 0};
        // The full bar's pixels: where the frame differs from the empty bar under it, in the
        // rows 3..37 of the bar that the full one may cover.
        for (int32_t y = barY + 3; y < barY + 38; ++y) {
            bool filled = false;
            for (int32_t x = barX + 4; x < barX + 9; ++x) {
                const uint16_t empty =
                    test::texturePixel(*game, TextureId::HealthBarEmpty, x - barX, y - barY);
                if (at(frame, x, y) == empty) continue;
                if (!filled && r.rows == 0) r.top = at(frame, x, y);
                filled = true;
            }
            r.rows += filled;
        }
        return r;
    };
    auto red = [](uint16_t p) { return ((p >> 11) & 31) / 31.0; };
    auto green = [](uint16_t p) { return ((p >> 5) & 63) / 63.0; };
    const Reading full = read(100), low = read(20);
    EXPECT_GE(full.rows, 30);
    EXPECT_LE(low.rows, 10);
    EXPECT_GT(green(full.top), red(full.top) + 0.2) << "full health's bar is green on top";
    EXPECT_GT(red(low.top), green(low.top) + 0.3) << "low health's bar is red on top";
}

// ---- captions and banners -----------------------------------------------------------------

// The ink of a frame in [left, right) x [top, bottom): the pixels other than `ground`.
std::vector<bool> inkOn(const std::vector<uint16_t>& frame, uint16_t ground) {
    std::vector<bool> ink(frame.size());
    for (size_t i = 0; i < frame.size(); ++i) ink[i] = frame[i] != ground;
    return ink;
}
// The ink that differs between two frames.
std::vector<bool> inkBetween(const std::vector<uint16_t>& frame, const std::vector<uint16_t>& bare) {
    std::vector<bool> ink(frame.size());
    for (size_t i = 0; i < frame.size(); ++i) ink[i] = frame[i] != bare[i];
    return ink;
}

// A line's baseline: the lowest row holding a quarter as much ink as its fullest row, so a
// descender's few pixels do not count.
int32_t baselineOf(const std::vector<bool>& ink, int32_t left, int32_t right, int32_t top,
                   int32_t bottom) {
    std::vector<int32_t> counts(size_t(bottom - top), 0);
    for (int32_t y = top; y < bottom; ++y)
        for (int32_t x = left; x < right; ++x) counts[size_t(y - top)] += ink[size_t(y) * screenW + x];
    const int32_t fullest = *std::max_element(counts.begin(), counts.end());
    int32_t baseline = -1;
    for (int32_t y = top; y < bottom; ++y)
        if (fullest > 0 && 4 * counts[size_t(y - top)] >= fullest) baseline = y;
    return baseline;
}

// Every caption of the main menu stands as tall as the others (from its tallest letter down to
// its baseline), and they stand on evenly spaced baselines.
TEST_F(ArtOnScreen, TheMenusCaptionsAreOneHeightOnEvenlySpacedBaselines) {
    constexpr int32_t indicatorX = 479;  // the Music and Sound switches' lamps
    const std::vector<uint16_t> frame = show(Screen::MainMenu, 700, 200);
    const std::vector<bool> ink = inkOn(frame, darkGreen);
    std::vector<int32_t> heights, baselines;
    for (const ButtonSpot& spot : buttonSpots) {
        if (spot.screen != Screen::MainMenu) continue;
        SCOPED_TRACE(testing::Message() << "button " << spot.id);
        const int32_t right = std::min(spot.right, indicatorX);
        const InkSpan rows = inkRows(ink, spot.left, right, spot.top, spot.bottom);
        ASSERT_GE(rows.first, 0) << "no caption";
        const int32_t baseline = baselineOf(ink, spot.left, right, spot.top, spot.bottom);
        heights.push_back(baseline - rows.first + 1);
        baselines.push_back(baseline);
    }
    const auto [shortest, tallest] = std::minmax_element(heights.begin(), heights.end());
    EXPECT_LE(*tallest - *shortest, 1) << "capitals from " << *shortest << " to " << *tallest
                                       << " pixels tall";
    const double pitch = double(baselines.back() - baselines.front()) / (baselines.size() - 1);
    for (size_t i = 1; i < baselines.size(); ++i) {
        EXPECT_NEAR(baselines[i] - baselines[i - 1], pitch, 2.0)
            << "between the baselines at " << baselines[i - 1] << " and " << baselines[i];
    }
}

// What lies behind a button on its screen: the screen's fill, or the high-score screen's
// backdrop.
uint16_t groundAt(const Game& game, int32_t screen, int32_t x, int32_t y) {
    if (screen == Screen::HighScores) return test::texturePixel(game, TextureId::BackGnd, x, y);
    if (screen == Screen::ExitScreen) return 0xFFFF;
    return darkGreen;
}

// Hovered, every button lights up a plaque behind its caption: the caption keeps clear of the
// plaque's rim, the lit part of its edge, by at least 3 pixels on each side. The caption's ink
// is where the button's normal picture differs from the ground, the hovered caption standing
// on the same pixels; walking out from its box, every pixel up to the rim is the plaque's dark
// body.
TEST_F(ArtOnScreen, EveryHoveredCaptionKeepsClearOfItsPlaquesRim) {
    constexpr int32_t clearance = 3, indicatorX = 479;
    constexpr double lit = 0.25;
    game->gamePlayed = 0;
    for (const ButtonSpot& spot : buttonSpots) {
        SCOPED_TRACE(testing::Message() << "screen " << spot.screen << ", button " << spot.id);
        const int32_t right = spot.id == ButtonId::Music || spot.id == ButtonId::Sound
                                  ? std::min(spot.right, indicatorX)
                                  : spot.right;
        const std::vector<uint16_t> normal = show(spot.screen, 2, 590);
        // The pointer on the button's last pixel: the crosshair covers the cell's corner alone.
        const std::vector<uint16_t> hovered = show(spot.screen, spot.right - 1, spot.bottom - 1);
        int32_t left = right, top = spot.bottom, last = -1, bottom = -1;
        for (int32_t y = spot.top; y < spot.bottom; ++y)
            for (int32_t x = spot.left; x < right; ++x)
                if (at(normal, x, y) != groundAt(*game, spot.screen, x, y)) {
                    left = std::min(left, x);
                    last = std::max(last, x);
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
        ASSERT_GE(last, left) << "no caption";
        // The plaque's body pixels from (x, y) on, one step (dx, dy) at a time.
        auto body = [&](int32_t x, int32_t y, int32_t dx, int32_t dy) {
            int32_t n = 0;
            for (; x >= spot.left && x < right && y >= spot.top && y < spot.bottom;
                 x += dx, y += dy, ++n) {
                const uint16_t p = at(hovered, x, y);
                if (p == groundAt(*game, spot.screen, x, y) || art_test::luminance(p) > lit) break;
            }
            return n;
        };
        struct Side {
            const char* name;
            int32_t least;
        } sides[] = {
            {"top", spot.bottom}, {"bottom", spot.bottom}, {"left", right}, {"right", right}};
        for (int32_t x = left; x <= last; ++x) {
            sides[0].least = std::min(sides[0].least, body(x, top - 1, 0, -1));
            sides[1].least = std::min(sides[1].least, body(x, bottom + 1, 0, 1));
        }
        for (int32_t y = top; y <= bottom; ++y) {
            sides[2].least = std::min(sides[2].least, body(left - 1, y, -1, 0));
            sides[3].least = std::min(sides[3].least, body(last + 1, y, 1, 0));
        }
        for (const Side& side : sides) EXPECT_GE(side.least, clearance) << side.name;
    }
}

// Back stands at the top edge of the help and credits screens: its caption keeps clear of it.
TEST_F(ArtOnScreen, BackKeepsClearOfTheScreensTopEdge) {
    constexpr int32_t clearance = 3;
    for (int32_t screen : {Screen::Help, Screen::Credits}) {
        SCOPED_TRACE(testing::Message() << "screen " << screen);
        const ButtonSpot& back = spotOf(screen, ButtonId::Back);
        const std::vector<uint16_t>& frame = show(screen, 100, 300);
        const InkSpan rows = inkRows(inkOn(frame, darkGreen), back.left, back.right, back.top,
                                     back.bottom);
        ASSERT_GE(rows.first, 0);
        EXPECT_GE(rows.first, back.top + clearance);
    }
}

// On the high-score screen Back is centred in its button, hovered or not.
TEST_F(ArtOnScreen, TheHighScoresBackIsCentredInItsButton) {
    const ButtonSpot& back = spotOf(Screen::HighScores, ButtonId::Back);
    game->gamePlayed = 0;
    for (int32_t pointerX : {back.left + 60, 100}) {
        SCOPED_TRACE(testing::Message() << "pointer at x " << pointerX);
        const std::vector<uint16_t> frame = show(Screen::HighScores, pointerX, 535);
        std::vector<bool> ink(frame.size(), false);
        for (int32_t y = back.top; y < back.bottom; ++y)
            for (int32_t x = back.left; x < back.right; ++x)
                ink[size_t(y) * screenW + x] =
                    at(frame, x, y) != test::texturePixel(*game, TextureId::BackGnd, x, y);
        const std::vector<bool> columns =
            inkColumns(ink, back.left, back.right, back.top, back.bottom);
        const int32_t first =
            back.left + int32_t(std::find(columns.begin(), columns.end(), true) - columns.begin());
        const int32_t last =
            back.right - 1 - int32_t(std::find(columns.rbegin(), columns.rend(), true) - columns.rbegin());
        ASSERT_LE(first, last);
        EXPECT_NEAR((first + last + 1) / 2.0, (back.left + back.right) / 2.0, 1.0)
            << "ink from " << first << " to " << last;
    }
}

// The maker's link on the credits is set at the text's natural proportions, not squeezed, and
// stands on the baseline of the maker's name beside it.
TEST_F(ArtOnScreen, TheCreditsLinkKeepsItsProportionsOnTheMakersLine) {
    const ButtonSpot& link = spotOf(Screen::Credits, ButtonId::WrenkaltLink);
    const std::vector<uint16_t>& frame = show(Screen::Credits, 790, 300);
    const std::vector<bool> ink = inkOn(frame, darkGreen);
    const InkSpan rows = inkRows(ink, link.left, link.right, link.top, link.bottom);
    const std::vector<bool> columns = inkColumns(ink, link.left, link.right, link.top, link.bottom);
    const int32_t first = int32_t(std::find(columns.begin(), columns.end(), true) - columns.begin());
    const int32_t last =
        int32_t(columns.size()) - 1 - int32_t(std::find(columns.rbegin(), columns.rend(), true) - columns.rbegin());
    ASSERT_GE(rows.first, 0);

    // The same text laid out by the credits' face: ink width over height, outline and shadow
    // (4.5 pixels each way) aside.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 4, 4);
    cairo_t* cr = cairo_create(surface);
    PangoLayout* layout = pango_cairo_create_layout(cr);
    PangoFontDescription* desc = pango_font_description_from_string("DejaVu Sans Condensed Bold");
    pango_font_description_set_absolute_size(desc, 100 * PANGO_SCALE);
    pango_layout_set_font_description(layout, desc);
    pango_font_description_free(desc);
    pango_layout_set_text(layout, "www.wrenkalt.example", -1);
    PangoRectangle natural;
    pango_layout_get_extents(layout, &natural, nullptr);
    g_object_unref(layout);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    constexpr double edges = 4.5;
    const double shown = (last - first + 1 - edges) / (rows.last - rows.first + 1 - edges);
    EXPECT_NEAR(shown / (double(natural.width) / natural.height), 1.0, 0.06)
        << "width over height " << shown;

    // The maker's name: the ink left of the link on the link's rows.
    const int32_t linkBaseline = baselineOf(ink, link.left, link.right, link.top, link.bottom);
    const int32_t nameBaseline = baselineOf(ink, 0, link.left - 10, link.top, link.bottom);
    EXPECT_NEAR(linkBaseline, nameBaseline, 1.0);
}

// "Your score was" is followed by the score's digits: the words stand as tall as the digits
// and on their baseline.
TEST_F(ArtOnScreen, YourScoreWasStandsOnTheDigitsBaseline) {
    constexpr int32_t bannerX = 147, digitsX = 445, lineY = 410, lineBottom = 450;
    game->gamePlayed = 0;
    const std::vector<uint16_t> bare = show(Screen::HighScores, 100, 590);
    game->gamePlayed = 1;
    game->scoreUnranked = 1;
    game->score = 370;
    const std::vector<uint16_t>& frame = show(Screen::HighScores, 100, 590);
    const std::vector<bool> ink = inkBetween(frame, bare);
    const InkSpan words = inkRows(ink, bannerX, digitsX, lineY, lineBottom);
    const InkSpan digits = inkRows(ink, digitsX, digitsX + 3 * 18, lineY, lineBottom);
    ASSERT_GE(words.first, 0);
    ASSERT_GE(digits.first, 0);
    EXPECT_NEAR(words.first, digits.first, 1.0) << "the tops";
    EXPECT_NEAR(words.last, digits.last, 1.0) << "the baselines";
}

// ---- the towns ---------------------------------------------------------------------------

// The dusk sky of Clonmel is dithered: its rows change from one to the next all the way down,
// where a smooth gradient narrowed to 16 bits would stand in bands of identical rows.
TEST_F(ArtOnScreen, ClonmelsSkyShowsNoBands) {
    constexpr int32_t widestBand = 2;
    // Sky between the HUD and the roofs.
    constexpr int32_t left = 440, right = 470, top = 75, bottom = 140;
    const std::vector<uint16_t> frame = emptyPlayFrame(*game, 2, 100);
    auto row = [&frame](int32_t y) {
        return std::vector<uint16_t>(frame.begin() + y * screenW + left,
                                     frame.begin() + y * screenW + right);
    };
    int32_t widest = 0, band = 0;
    for (int32_t y = top; y < bottom; ++y) {
        for (int32_t x = left; x < right; ++x) {
            ASSERT_EQ(at(frame, x, y), sceneAt(*game, 2, x, y)) << "not sky at " << x << "," << y;
        }
        band = y > top && row(y) == row(y - 1) ? band + 1 : 1;
        widest = std::max(widest, band);
    }
    EXPECT_LE(widest, widestBand) << "rows alike in a band";
    RecordProperty("widestBand", widest);
}

// One pop-up monster alone in the level, as it shows in the next frame: armed with its barrel
// at rest, armed with the barrel's animation at `propFrame`, waving its flag at `propFrame`,
// or with no prop at all (a prop of no kind draws nothing).
enum class Prop { BarrelAtRest, Barrel, Flag, None };
const std::vector<uint16_t>& popUpFrame(Game& game, int32_t level, const SpawnRow& row,
                                        int32_t x, int32_t y, Prop prop, int32_t propFrame = 0) {
    game.level = level;
    game.health = 100;
    game.spawnTimer = 100000;
    game.clearActors();
    game.spawnActor(x, y, Heading::Still, row.kind, row.frameCount, row.frameDelay, row.width,
                    row.height);
    Actor& actor = *game.actors;
    actor.role = prop == Prop::Flag || prop == Prop::None ? ActorRole::Peaceful : ActorRole::Hostile;
    actor.flagTimer = 175;
    actor.holdTimer = prop == Prop::BarrelAtRest ? 50 : 0;
    if (prop == Prop::Flag) {
        game.initSprite(actor.prop, SpriteKind::PeaceFlag, 4, 4, 86, 86);
    } else if (prop == Prop::None) {
        game.initSprite(actor.prop, 99, 1, 9999, 1, 1);
    } else {
        game.initSprite(actor.prop, SpriteKind::Barrel, 6, 6, 28, 28);
    }
    actor.prop.frame = propFrame;
    game.screen = Screen::Playing;
    headless::setPointer(0, 127);
    test::runTurns(game, 1);
    return headless::lastPresented();
}

// Clonmel's top-right window (668, 57) stands under the health number: whatever tells an armed
// monster there from a peaceful one, the barrel or the white flag with its pole, is drawn where
// the HUD leaves it in sight. The props' pixels are found on the same monster 300 rows lower in
// Cashel, which has no foreground and no HUD there.
TEST_F(ArtOnScreen, ClonmelsTopRightWindowShowsItsFlagAndBarrelClearOfTheHud) {
    constexpr int32_t level = 2, drop = 300;
    const SpawnRow* place = nullptr;
    for (const SpawnRow& row : clonmelSpawns)
        if (row.entry == Entry::Fixed && row.x == 668 && row.y == 57) place = &row;
    ASSERT_NE(place, nullptr);

    std::vector<bool> hud(size_t(screenW) * screenH, false);
    for (int32_t health = 10; health <= 100; health += 10) {
        const std::vector<uint16_t> frame = emptyPlayFrame(*game, level, health);
        const std::vector<bool> ink = hudInk(*game, frame, level, 0, 200);
        for (size_t i = 0; i < ink.size(); ++i) hud[i] = hud[i] || ink[i];
    }
    struct Shown {
        Prop prop;
        int32_t frames;
    };
    int32_t seen = 0, hidden = 0;
    for (const Shown shown : {Shown{Prop::BarrelAtRest, 1}, Shown{Prop::Barrel, 6},
                              Shown{Prop::Flag, 4}}) {
        for (int32_t f = 0; f < shown.frames; ++f) {
            SCOPED_TRACE(testing::Message() << "prop " << int(shown.prop) << ", frame " << f);
            const std::vector<uint16_t> bare =
                popUpFrame(*game, 3, *place, place->x, place->y + drop, Prop::None);
            const std::vector<uint16_t>& with =
                popUpFrame(*game, 3, *place, place->x, place->y + drop, shown.prop, f);
            for (int32_t y = drop; y < screenH; ++y) {
                for (int32_t x = 0; x < screenW; ++x) {
                    if (at(with, x, y) == at(bare, x, y)) continue;
                    ++seen;
                    if (hud[size_t(y - drop) * screenW + x]) {
                        ++hidden;
                        ADD_FAILURE() << "under the HUD at " << x << "," << y - drop;
                        break;
                    }
                }
            }
        }
    }
    EXPECT_GT(seen, 0);
    RecordProperty("propPixelsUnderTheHud", hidden);
}

// The fire monsters come out of Cashel's doors: their flames are plainly brighter than the dim
// door behind them, where a glow of the flames' own colours would hide them.
TEST_F(ArtOnScreen, CashelsFireMonstersStandOutFromTheirDoors) {
    constexpr double leastContrast = 5.0;
    auto door = [](uint16_t p) { return (p >> 11) > (p & 31); };  // warm: the doors alone
    double lowest = 100;
    for (const SpawnRow* table : {cashelSpawnsOdd, cashelSpawnsEven}) {
        for (size_t i = 0; i < std::size(cashelSpawnsOdd); ++i) {
            const SpawnRow& row = table[i];
            if (row.entry != Entry::Fixed) continue;
            SCOPED_TRACE(testing::Message() << "place " << row.x << "," << row.y);
            const std::vector<uint16_t> empty = emptyPlayFrame(*game, 3, 100);
            const std::vector<uint16_t>& shown = popUpFrame(*game, 3, row, row.x, row.y, Prop::None);
            // The monster's pixels over its door, and the door's own there.
            double monster = 0, behind = 0;
            int32_t count = 0;
            for (size_t p = 0; p < shown.size(); ++p) {
                if (shown[p] == empty[p] || !door(empty[p])) continue;
                monster += art_test::luminance(shown[p]);
                behind += art_test::luminance(empty[p]);
                ++count;
            }
            ASSERT_GT(count, 1000);
            const double contrast = art_test::contrast(monster / count, behind / count);
            EXPECT_GE(contrast, leastContrast);
            lowest = std::min(lowest, contrast);
        }
    }
    RecordProperty("lowestContrast", std::to_string(lowest));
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

// The credits below the game's name are lines of text one above the other: every line is
// centred on the screen's middle, where the name stands, and they follow each other at one
// line spacing, baseline to baseline.
TEST_F(ArtOnScreen, TheCreditsLinesShareOneAxisAndOneSpacing) {
    constexpr int32_t below = 255;  // under the game's name
    constexpr double axisSlack = 1, spacingSlack = 1;
    // The crosshair in the corner, above the lines.
    const std::vector<uint16_t>& frame = show(Screen::Credits, 0, 0);
    const std::vector<bool> ink = inkOn(frame, darkGreen);
    struct Line {
        int32_t top, bottom;
    };
    std::vector<Line> lines;
    for (int32_t y = below; y < screenH; ++y) {
        const InkSpan row = inkRows(ink, 0, screenW, y, y + 1);
        if (row.first < 0) continue;
        if (lines.empty() || lines.back().bottom < y - 1)
            lines.push_back({y, y});
        else
            lines.back().bottom = y;
    }
    ASSERT_GE(lines.size(), 6u);
    std::vector<int32_t> baselines;
    for (const Line& line : lines) {
        SCOPED_TRACE(testing::Message() << "the line in rows " << line.top << ".." << line.bottom);
        const auto [first, last] = inkColumns(frame, line.top, line.bottom + 1, darkGreen);
        EXPECT_NEAR((first + last + 1) / 2.0, screenW / 2.0, axisSlack)
            << "ink from " << first << " to " << last;
        baselines.push_back(baselineOf(ink, 0, screenW, line.top, line.bottom + 1));
    }
    const double pitch = double(baselines.back() - baselines.front()) / (baselines.size() - 1);
    for (size_t i = 1; i < baselines.size(); ++i) {
        EXPECT_NEAR(baselines[i] - baselines[i - 1], pitch, spacingSlack)
            << "between the baselines at " << baselines[i - 1] << " and " << baselines[i];
    }
    RecordProperty("lineSpacing", std::to_string(pitch));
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
