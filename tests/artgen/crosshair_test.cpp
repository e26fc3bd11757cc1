// The crosshair stays readable wherever the player aims: its two tones, one outlining the
// other, give a contrast of at least 4.5 : 1 against every colour of the towns, the monsters
// and the menus it is drawn over.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "artgen/generated_art.h"
#include "display/texture_table.h"

namespace {

using art_test::contrast;
using art_test::keyValue;
using art_test::luminance;
using art_test::picture;

// What the crosshair is drawn over: the scenes and what stands in them, and the menus.
struct Scene {
    const char* what;
    int32_t picture;
};
constexpr Scene scenes[] = {
    {"Fethard: sky, roofs, window interiors", TextureId::FethardBackGnd},
    {"Fethard: walls, frames, sills", TextureId::FethardFront},
    {"Clonmel: sky, window interiors", TextureId::ClonmelBackGnd},
    {"Clonmel: walls, lit windows, quay, river", TextureId::ClonmelFront},
    {"Cashel: sky, rock, walls, doors", TextureId::CashelBackGnd},
    {"Cashel: flames", TextureId::FireMonsterL},
    {"Cashel: flames", TextureId::FireMonsterR},
    {"monster", TextureId::TeethMonster},
    {"monster", TextureId::Evil},
    {"walker", TextureId::AxeMonster},
    {"walker", TextureId::Ape},
    {"walker", TextureId::FlyingSquirrel},
    {"white flag", TextureId::PeaceFlag},
    {"explosion", TextureId::Exp},
    {"score screens' backdrop", TextureId::BackGnd},
    {"menu: poster", TextureId::Wanted},
    {"menu: help page", TextureId::HelpPage},
    {"menu: title", TextureId::GameName},
    {"menu: logo", TextureId::Wrenkalt},
};
// The menus' fills, as raw pixels: very dark green, and the exit screen's white.
constexpr uint16_t menuFills[] = {0x0080, 0xFFFF};

struct Tones {
    double darkestLight = 1.0;   // the light tone's worst pixel
    double lightestDark = 0.0;   // the dark tone's worst pixel
    int32_t light = 0, dark = 0;  // pixels of each
};

Tones tonesOf(const sys::Bitmap& cross) {
    Tones t;
    for (uint16_t p : cross.pixels) {
        if (p == keyValue) continue;
        const double l = luminance(p);
        if (l > 0.5) {
            t.darkestLight = std::min(t.darkestLight, l);
            ++t.light;
        } else {
            t.lightestDark = std::max(t.lightestDark, l);
            ++t.dark;
        }
    }
    return t;
}

class Crosshair : public ::testing::Test {
protected:
    void SetUp() override {
        cross = picture(TextureId::MousePtr);
        ASSERT_NE(cross, nullptr);
        tones = tonesOf(*cross);
    }
    const sys::Bitmap* cross = nullptr;
    Tones tones;
};

TEST_F(Crosshair, IsALightRingOutlinedInDarkWithACentreMark) {
    EXPECT_GE(tones.light, 20);
    EXPECT_GE(tones.dark, 20);

    // One tone never touches the scene: every pixel of it is walled in by the other tone.
    const int32_t w = cross->width, h = cross->height;
    auto at = [&](int32_t x, int32_t y) -> uint16_t {
        if (x < 0 || y < 0 || x >= w || y >= h) return keyValue;
        return cross->pixels[size_t(y) * w + x];
    };
    auto outlined = [&](bool lightInside) {
        for (int32_t y = 0; y < h; ++y) {
            for (int32_t x = 0; x < w; ++x) {
                const uint16_t p = at(x, y);
                if (p == keyValue || (luminance(p) > 0.5) != lightInside) continue;
                for (const auto& d : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}})
                    if (at(x + d.first, y + d.second) == keyValue) return false;
            }
        }
        return true;
    };
    EXPECT_TRUE(outlined(true) || outlined(false));

    // A mark on the centre of the pointer box, apart from the ring around it.
    EXPECT_NE(at(w / 2 - 1, h / 2), keyValue);
    EXPECT_NE(at(w / 2, h / 2), keyValue);
    int32_t openAround = 0;
    for (int32_t x = 0; x < w; ++x) openAround += at(x, h / 2) == keyValue;
    EXPECT_GE(openAround, 2) << "the centre mark stands alone inside the ring";
}

TEST_F(Crosshair, StandsOutAgainstEveryColourOfTheScenesAndMenus) {
    ASSERT_GT(tones.light, 0);
    ASSERT_GT(tones.dark, 0);
    auto readable = [&](uint16_t scene) {
        const double l = luminance(scene);
        return std::max(contrast(tones.darkestLight, l), contrast(tones.lightestDark, l));
    };

    double worst = 21.0;
    for (const Scene& scene : scenes) {
        const sys::Bitmap* image = picture(scene.picture);
        ASSERT_NE(image, nullptr) << scene.what;
        std::vector<uint16_t> colours(image->pixels);
        std::sort(colours.begin(), colours.end());
        colours.erase(std::unique(colours.begin(), colours.end()), colours.end());
        for (uint16_t c : colours) {
            if (c == keyValue) continue;  // transparent: the scene behind shows there
            worst = std::min(worst, readable(c));
            EXPECT_GE(readable(c), 4.5) << scene.what << ": colour 0x" << std::hex << c;
        }
    }
    for (uint16_t fill : menuFills) {
        worst = std::min(worst, readable(fill));
        EXPECT_GE(readable(fill), 4.5) << "menu fill 0x" << std::hex << fill;
    }
    RecordProperty("worstContrast", std::to_string(worst));
}

}  // namespace
