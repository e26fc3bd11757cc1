// Loading the pictures, their colour key, colour matching, and what a bad file does.
#include <cstdio>
#include <filesystem>
#include <fstream>

#include <string>
#include <vector>

#include "display/texture_table.h"
#include "support/harness.h"

namespace {

using test::GameTest;

// Checks the loaded pictures against the game's tables, the value a colour gets on the display,
// and the way the game ends when a picture is missing or damaged. The first tests use the game
// that GameTest has set up. The BadPictureTest ones first move or overwrite files in a fresh art
// folder; expectFatal then boots the game in a child process and matches its message, exit status
// and counts of objects left. The load order is thus seen from outside, by which missing file is
// named.
constexpr uint16_t keyValue = sys::toRgb565(0, 255, 0);

TEST_F(GameTest, EveryPictureIsLoadedAtItsSizeAndAllButTheBackgroundsAreKeyed) {
    for (const TextureFile& file : textureFiles) {
        SCOPED_TRACE(file.path);
        const sys::Surface* t = game->textures[file.id].get();
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->width(), textureSizes[file.id].width);
        EXPECT_EQ(t->height(), textureSizes[file.id].height);
        EXPECT_EQ(t->hasColorKey(), file.keyed);
        if (file.keyed) {
            EXPECT_EQ(t->colorKey(), keyValue);
        }
    }
}

TEST_F(GameTest, AColourThatConvertsToTheKeyIsTransparentToo) {
    // RGB(5, 254, 6) has the same 16-bit value as pure green; RGB(8, 255, 0) does not.
    test::writeBmp("Tex/SrcBlt/Ape.Tex", 91, 103, [](int32_t, int32_t x, int32_t) -> uint32_t {
        // The conversion drops low bits: 5 >> 3 = 0, 254 >> 2 = 63 and 6 >> 3 = 0 give the key,
        // while 8 >> 3 = 1 leaves some red. From column 2 on the colour is an ordinary one.
        return x == 0 ? 0x05FE06 : x == 1 ? 0x08FF00 : 0x804020;
    }, 0);
    game->releaseResources();
    ASSERT_GE(game->setUpResources(), 0);
    game->backSurface->colorFill(0x1234);
    game->blit(0, 0, game->textures[TextureId::Ape].get(), nullptr, Keyed);
    const uint16_t* back = game->backSurface->pixels();
    EXPECT_EQ(back[0], 0x1234);
    EXPECT_EQ(back[1], sys::toRgb565(8, 255, 0));
    EXPECT_EQ(back[2], sys::toRgb565(0x80, 0x40, 0x20));
}

TEST_F(GameTest, ColorMatchGivesTheDisplaysValueAndPutsThePixelBack) {
    game->primarySurface->setPixel(0, 0, sys::rgb(200, 100, 50));
    const uint16_t before = game->primarySurface->pixels()[0];
    EXPECT_EQ(game->colorMatch(sys::rgb(0, 255, 0)), keyValue);
    EXPECT_EQ(game->colorMatch(sys::rgb(255, 255, 255)), 0xFFFFu);
    EXPECT_EQ(game->primarySurface->pixels()[0], before);
    // Reading without writing: the pixel as it is, cut to 16 bits.
    EXPECT_EQ(game->colorMatch(sys::ColorInvalid), before);

    // When the device context fails the colour is not written, so the pixel comes back as it is;
    // when the lock fails it cannot be read, and the result is ColorInvalid. Each flag is cleared
    // before the next is set, so that each fault is tried alone.
    sys::faults::deviceContext = true;
    EXPECT_EQ(game->colorMatch(sys::rgb(0, 255, 0)), before);
    sys::faults::deviceContext = false;
    sys::faults::lockSurface = true;
    EXPECT_EQ(game->colorMatch(sys::rgb(0, 255, 0)), sys::ColorInvalid);
    sys::faults::lockSurface = false;
    EXPECT_EQ(game->primarySurface->pixels()[0], before);

    game->releaseResources();
    EXPECT_EQ(game->colorMatch(sys::rgb(0, 255, 0)), 0u);
}

TEST_F(GameTest, ColorMatchKeepsOnlyThePixelsOwnBits) {
    // The word read at the first pixel takes in the pixel beside it, whatever that holds.
    const struct {
        sys::ColorRef color;
        uint32_t value;
    } colors[] = {
        {sys::rgb(0, 255, 0), keyValue},
        {sys::rgb(255, 255, 255), 0xFFFF},
        {sys::rgb(0, 0, 0), 0x0000},
        {sys::rgb(255, 0, 0), 0xF800},
    };
    // With 0x0001 beside a white pixel, a 32-bit word read on a little-endian machine is
    // 0x0001FFFF, and only 0xFFFF may come back. The neighbours set the lowest bit, the highest
    // bit and all bits of the upper half.
    for (const uint16_t neighbour : {uint16_t(0x0001), uint16_t(0x8000), uint16_t(0xFFFF), keyValue}) {
        for (const auto& c : colors) {
            SCOPED_TRACE(testing::Message() << std::hex << "colour " << c.color << " beside "
                                            << neighbour);
            game->primarySurface->pixels()[1] = neighbour;
            EXPECT_EQ(game->colorMatch(c.color), c.value);
            EXPECT_EQ(game->primarySurface->pixels()[1], neighbour);
        }
        game->primarySurface->pixels()[0] = 0x1234;
        EXPECT_EQ(game->colorMatch(sys::ColorInvalid), 0x1234u);
    }
}

TEST_F(GameTest, ReleaseTexturesEmptiesEverySlot) {
    // One slot is empty beforehand, so the release has to cope with a gap.
    game->textures[TextureId::Ape].reset();
    game->releaseTextures();
    for (const auto& t : game->textures) EXPECT_EQ(t, nullptr);
    EXPECT_EQ(headless::liveSurfaces(), 2);  // the front surface and its back buffer
}

// A picture that cannot be loaded names its path as the game wrote it, releases everything
// set up so far, and ends the game with status -1; later files are not tried.
class BadPictureTest : public GameTest {
protected:
    void SetUp() override {
        headless::reset();
        dir = test::enterFreshArtDir();
    }
    // The game set up, or started from its entry, which reads the files while the window comes
    // up, names the picture and ends with nothing left.
    static void expectFatal(const char* path) { expectFatal(path, test::bootGame); }
    static void expectFatalAtStart(const char* path) { expectFatal(path, [] { WinMain(); }); }
    template <typename Start>
    static void expectFatal(const char* path, Start start) {
        const std::string box = std::string("DirectDraw: Can't Load ") + path + "! Game is Exiting!!";
        auto escape = [](std::string s) {
            std::string out;
            for (char c : s) {
                if (std::string("\\.!()[]^$*+?{}|").find(c) != std::string::npos) out += '\\';
                out += c;
            }
            return out;
        };
        EXPECT_EXIT(start(), testing::ExitedWithCode(test::exitStatusMinusOne),
                    escape(box) + "\nheadless: exit status -1 \\(surfaces 0, devices 0, audio objects 0\\)");
    }
};

// Every picture in the order the game loads it, as the game writes its path.
constexpr const char* loadOrder[] = {
    "Tex\\SrcBlt\\BrightLetters.Tex",    "Tex\\SrcBlt\\LifeIndicator.Tex",
    "Tex\\SrcBlt\\AxeMonster.Tex",       "Tex\\SrcBlt\\Ape.Tex",
    "Tex\\SrcBlt\\FlyingSquirrel.Tex",   "Tex\\SrcBlt\\DarkLetters.Tex",
    "Tex\\SrcBlt\\Blinker.Tex",          "Tex\\SrcBlt\\BigScore.Tex",
    "Tex\\SrcBlt\\SmallScore.Tex",       "Tex\\SrcBlt\\Colon.Tex",
    "Tex\\SrcBlt\\Digit.Tex",            "Tex\\SrcBlt\\Menu\\Indicator.Tex",
    "Tex\\SrcBlt\\Menu\\Exit.Tex",       "Tex\\SrcBlt\\Menu\\Back.Tex",
    "Tex\\SrcBlt\\Menu\\Help.Tex",       "Tex\\SrcBlt\\HelpPage.Tex",
    "Tex\\SrcBlt\\Menu\\HighScores.Tex", "Tex\\SrcBlt\\Menu\\Credits.Tex",
    "Tex\\SrcBlt\\123.Tex",              "Tex\\SrcBlt\\Level.Tex",
    "Tex\\SrcBlt\\Clonmel.Tex",          "Tex\\SrcBlt\\Cashel.Tex",
    "Tex\\SrcBlt\\Fethard.Tex",          "Tex\\SrcBlt\\Wanted.Tex",
    "Tex\\SrcBlt\\Wrenkalt_Com.Tex",     "Tex\\SrcBlt\\Prog.Tex",
    "Tex\\SrcBlt\\Quorbex_Com.Tex",      "Tex\\SrcBlt\\HealthBarFull.Tex",
    "Tex\\SrcBlt\\Idea_Layout.Tex",      "Tex\\SrcBlt\\GameName.Tex",
    "Tex\\SrcBlt\\GoldMedal.Tex",        "Tex\\SrcBlt\\GunFire.Tex",
    "Tex\\SrcBlt\\TeethMonster.Tex",     "Tex\\SrcBlt\\Evil.Tex",
    "Tex\\SrcBlt\\FireMonsterL.Tex",     "Tex\\SrcBlt\\FireMonsterR.Tex",
    "Tex\\SrcBlt\\Bullet.Tex",           "Tex\\SrcBlt\\Menu\\Music.Tex",
    "Tex\\SrcBlt\\Menu\\Sound.Tex",      "Tex\\SrcBlt\\GameOver.Tex",
    "Tex\\SrcBlt\\Wrenkalt.Tex",         "Tex\\SrcBlt\\Success.Tex",
    "Tex\\SrcBlt\\Menu\\Start.Tex",      "Tex\\SrcBlt\\Exp.Tex",
    "Tex\\SrcBlt\\LevelWon.Tex",         "Tex\\SrcBlt\\Close.Tex",
    "Tex\\SrcBlt\\BarrelFire.Tex",       "Tex\\SrcBlt\\Barrel.Tex",
    "Tex\\SrcBlt\\PeaceFlag.Tex",        "Tex\\SrcBlt\\Badge.Tex",
    "Tex\\SrcBlt\\BronzeMedal.Tex",      "Tex\\SrcBlt\\SilverMedal.Tex",
    "Tex\\SrcBlt\\HealthBarEmpty.Tex",   "Tex\\SrcBlt\\Gun.Tex",
    "Tex\\BackGnd.Tex",                  "Tex\\FethardBackGnd.Tex",
    "Tex\\CashelBackGnd.Tex",            "Tex\\ClonmelBackGnd.Tex",
    "Tex\\SrcBlt\\MousePtr.Tex",         "Tex\\SrcBlt\\FethardFront.Tex",
    "Tex\\SrcBlt\\ClonmelFront.Tex",
};
// A picture added to the game without a place in this list stops the build.
static_assert(std::size(loadOrder) == TextureCount);

// Moves pictures away for as long as it lives.
class FilesAway {
public:
    explicit FilesAway(std::vector<std::string> paths) : paths_(std::move(paths)) {
        // The files have to exist under these names. mapPath turns the path as the game writes it
        // into the real one, and the file is renamed within its own folder.
        for (const std::string& p : paths_)
            EXPECT_EQ(std::rename(sys::mapPath(p.c_str()).c_str(), away(p).c_str()), 0) << p;
    }
    ~FilesAway() {
        for (const std::string& p : paths_)
            std::rename(away(p).c_str(), sys::mapPath(p.c_str()).c_str());
    }
    // A copy would put the files back when it is destroyed, while the first object still counts on
    // their absence.
    FilesAway(const FilesAway&) = delete;
    FilesAway& operator=(const FilesAway&) = delete;

private:
    static std::string away(const std::string& p) { return sys::mapPath(p.c_str()) + ".away"; }
    std::vector<std::string> paths_;
};

TEST_F(BadPictureTest, MissingApeIsTheFourthFileTried) {
    // With Ape and every picture after it gone, the message still names Ape ...
    const FilesAway rest({std::begin(loadOrder) + 3, std::end(loadOrder)});
    expectFatal("Tex\\SrcBlt\\Ape.Tex");
    // ... and any one of the three before it, gone too, is named instead.
    for (size_t first = 0; first < 3; ++first) {
        SCOPED_TRACE(loadOrder[first]);
        // Put back at the end of each pass, so just one of the three is gone at a time, while rest
        // keeps Ape and the later ones away throughout.
        const FilesAway earlier({loadOrder[first]});
        expectFatal(loadOrder[first]);
    }
}

TEST_F(BadPictureTest, EachPictureIsTriedBeforeTheNext) {
    // Two neighbours in the load order gone: the message names the first of them.
    for (size_t i = 0; i + 1 < std::size(loadOrder); ++i) {
        SCOPED_TRACE(loadOrder[i]);
        const FilesAway pair({loadOrder[i], loadOrder[i + 1]});
        expectFatal(loadOrder[i]);
    }
    const FilesAway last({loadOrder[TextureCount - 1]});
    expectFatal(loadOrder[TextureCount - 1]);
}

TEST_F(BadPictureTest, SeveralMissingNameTheFirstInLoadOrder) {
    const struct {
        // The picture to be named is written last in each list, so the order in which the files
        // were moved away cannot explain the message.
        std::vector<std::string> gone;
        const char* named;
    } cases[] = {
        {{"Tex\\SrcBlt\\MousePtr.Tex", "Tex\\BackGnd.Tex", "Tex\\SrcBlt\\Gun.Tex"},
         "Tex\\SrcBlt\\Gun.Tex"},
        {{"Tex\\BackGnd.Tex", "Tex\\SrcBlt\\Bullet.Tex"}, "Tex\\SrcBlt\\Bullet.Tex"},
        {{"Tex\\SrcBlt\\ClonmelFront.Tex", "Tex\\SrcBlt\\Menu\\Music.Tex", "Tex\\SrcBlt\\123.Tex"},
         "Tex\\SrcBlt\\123.Tex"},
        {{"Tex\\SrcBlt\\Digit.Tex", "Tex\\SrcBlt\\Colon.Tex"}, "Tex\\SrcBlt\\Colon.Tex"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.named);
        const FilesAway gone(c.gone);
        expectFatal(c.named);
    }
}

TEST_F(BadPictureTest, FilesAreTriedInLoadOrder) {
    // With a file and every later one gone, the message names that file: all before it loaded.
    for (size_t first : {size_t(0), size_t(10), size_t(54), size_t(60)}) {
        SCOPED_TRACE(textureFiles[first].path);
        std::vector<std::string> later;
        for (size_t i = first; i < std::size(textureFiles); ++i)
            later.push_back(textureFiles[i].path);
        const FilesAway gone(later);
        expectFatal(textureFiles[first].path);
    }
}

TEST_F(BadPictureTest, AtTheStartTheFirstBadPictureInLoadOrderIsNamed) {
    // The first, a middle and the last picture, each with a later one missing too.
    const struct {
        size_t bad;
        std::vector<std::string> gone;
    } cases[] = {
        {0, {loadOrder[0], loadOrder[60]}},
        {30, {loadOrder[59], loadOrder[30], loadOrder[31]}},
        {60, {loadOrder[60]}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(loadOrder[c.bad]);
        const FilesAway gone(c.gone);
        expectFatalAtStart(loadOrder[c.bad]);
    }
}

void writeRaw(const char* path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string le32(uint32_t v) {
    // Lowest byte first, as bitmap files have it: 54 becomes the bytes 36 00 00 00 in hex.
    return {char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
}

// Builds the 54 bytes that stand before a bitmap's palette or pixels: a 14-byte file header, then
// the 40-byte picture header. offBits is where the pixels start; 54 + 1024 leaves room for a
// palette of 256 entries of 4 bytes.
std::string bmpHeader(uint32_t width, uint32_t height, uint16_t bits, uint32_t compression,
                      uint32_t offBits = 54) {
    std::string h = "BM" + le32(0) + le32(0) + le32(offBits) + le32(40) + le32(width) + le32(height);
    // The braced list keeps the zero bytes, at which a string made from a literal would end.
    h += std::string{char(1), 0, char(bits), char(bits >> 8)};
    h += le32(compression) + le32(0) + le32(0) + le32(0) + le32(0) + le32(0);
    return h;
}

TEST_F(BadPictureTest, DamagedFilesEndTheGameWithoutCrashing) {
    std::string good;
    {
        std::ifstream in("Tex/SrcBlt/Ape.Tex", std::ios::binary);
        good.assign(std::istreambuf_iterator<char>(in), {});
    }
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"not a bitmap", "hello, this is not a picture at all, just some words of text"},
        {"header only", good.substr(0, 54)},
        {"truncated pixels", good.substr(0, good.size() / 2)},
        {"zero width", bmpHeader(0, 103, 24, 0) + std::string(1000, '\0')},
        {"absurd size", bmpHeader(100000, 100000, 24, 0) + std::string(1000, '\0')},
        {"negative width", bmpHeader(uint32_t(-91), 103, 24, 0) + std::string(40000, '\0')},
        {"odd bit count", bmpHeader(91, 103, 7, 0) + std::string(40000, '\0')},
        {"unknown compression", bmpHeader(91, 103, 24, 9) + std::string(40000, '\0')},
        {"pixels offset past the end", bmpHeader(91, 103, 24, 0, 1u << 30) + std::string(40000, '\0')},
        {"run-length data cut short", bmpHeader(91, 103, 8, 1, 54 + 1024) + std::string(1030, '\1')},
        {"run-length picture far larger than its data", bmpHeader(2000, 2000, 8, 1, 54 + 1024) + std::string(1100, '\0')},
        {"more pixels than any picture", bmpHeader(4000, 4000, 8, 0, 54 + 1024) + std::string(1024 + 4000 * 4000, '\0')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeRaw("Tex/SrcBlt/Ape.Tex", c.bytes);
        expectFatal("Tex\\SrcBlt\\Ape.Tex");
        expectFatalAtStart("Tex\\SrcBlt\\Ape.Tex");
    }
}

TEST_F(BadPictureTest, FolderInPlaceOfAFile) {
    // The file has to go first to free the name. A folder is a case apart from a missing file,
    // because on some systems opening it succeeds and only reading fails.
    std::remove("Tex/SrcBlt/Ape.Tex");
    std::filesystem::create_directory("Tex/SrcBlt/Ape.Tex");
    expectFatal("Tex\\SrcBlt\\Ape.Tex");
}

}  // namespace
