// Every keyed default picture blitted pixel for pixel as by hand, a test of its own for each
// picture, so that they run side by side.
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "display/blit_by_hand.h"
#include "display/texture_table.h"
#include "support/default_art.h"
#include "support/harness.h"

namespace {

using test::expectBlitAsByHand;

// Every keyed default picture, whole and cut in many ways: at the columns around the blocks of
// its runs, one column or one row wide, out to its right edge.
class DefaultArtBlitTest : public ::testing::TestWithParam<TextureFile> {
protected:
    static void SetUpTestSuite() {
        const test::DefaultArt& art = test::defaultArt();
        ASSERT_TRUE(art.written) << art.dir;
        dir = art.dir;
    }
    // The suites after this one do not start in the art's folder.
    static void TearDownTestSuite() { ASSERT_EQ(::chdir("/"), 0); }
    void SetUp() override {
        headless::reset();
        ASSERT_EQ(::chdir(dir.c_str()), 0);
        game = test::bootGame();
    }
    void TearDown() override {
        test::shutDownGame();
        headless::reset();
    }
    static std::string dir;
    Game* game = nullptr;
};
std::string DefaultArtBlitTest::dir;

TEST_P(DefaultArtBlitTest, WholeAndCutIsDrawnExactly) {
    const TextureFile& file = GetParam();
    const int32_t w = game->textures[file.id]->width(), h = game->textures[file.id]->height();
    expectBlitAsByHand(*game, file.id, nullptr, Keyed);
    const int32_t lefts[] = {0,  1,     15,    16,     31,     32,     33,     63,    64,
                             65, w / 3, w / 2, w - 65, w - 33, w - 32, w - 31, w - 2, w - 1};
    const int32_t widths[] = {1, 2, 7, 16, 31, 33, 64, 100};
    const sys::Rect bands[] = {{0, 0, 0, h}, {0, h / 2, 0, h / 2 + 1}, {0, 1, 0, h - 1}};
    for (const sys::Rect& band : bands) {
        if (band.bottom <= band.top) continue;
        for (const int32_t left : lefts) {
            if (left < 0 || left >= w) continue;
            for (const int32_t width : widths) {
                const sys::Rect r{left, band.top, std::min(left + width, w), band.bottom};
                expectBlitAsByHand(*game, file.id, &r, Keyed);
            }
            const sys::Rect toTheEdge{left, band.top, w, band.bottom};
            expectBlitAsByHand(*game, file.id, &toTheEdge, Keyed);
        }
    }
}

std::vector<TextureFile> keyedPictures() {
    std::vector<TextureFile> keyed;
    for (const TextureFile& file : textureFiles)
        if (file.keyed) keyed.push_back(file);
    return keyed;
}

// Named after the file: "Ape" for Tex\SrcBlt\Ape.Tex.
std::string fileName(const testing::TestParamInfo<TextureFile>& info) {
    const std::string path = info.param.path;
    const size_t start = path.rfind('\\') + 1;
    return path.substr(start, path.rfind('.') - start);
}

INSTANTIATE_TEST_SUITE_P(EveryKeyedPicture, DefaultArtBlitTest, testing::ValuesIn(keyedPictures()),
                         fileName);

}  // namespace
