// Pictures and sounds that are not what they claim, each through the real start-up: a picture the
// game cannot use ends it with the texture message and status -1, a sound with the media message.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "files/hostile.h"
#include "files/ordinary_user.h"
#include "platform/image.h"
#include "support/bytes.h"
#include "support/harness.h"

namespace {

std::string regexEscape(const std::string& s) {
    std::string out;
    for (char c : s) {
        if (std::string("\\.!()[]^$*+?{}|").find(c) != std::string::npos) out += '\\';
        out += c;
    }
    return out;
}

void writeBytes(const char* path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

std::string readBytes(const char* path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

std::string le32(uint32_t v) { return {char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; }

class HostileFiles : public ::testing::Test {
protected:
    void SetUp() override {
        headless::reset();
        dir = test::enterFreshArtDir();
    }
    void TearDown() override {
        test::shutDownGame();
        headless::reset();
    }

    std::string dir;
};

// One kind of hostile thing in place of a file, the game run as an ordinary user. A kind this
// machine cannot plant, or that root would read all the same, is skipped.
class HostileThing : public HostileFiles, public testing::WithParamInterface<test::HostileCase> {
protected:
    bool rootWouldReadIt(const test::AsOrdinaryUser& user) const {
        return GetParam().kind == test::Hostile::Unreadable && !user.ordinary();
    }
};

constexpr const char* apeFile = "Tex/SrcBlt/Ape.Tex";
constexpr const char* apePath = "Tex\\SrcBlt\\Ape.Tex";

void expectTextureMessage(const char* path = apePath) {
    const std::string line =
        std::string("DirectDraw: Can't Load ") + path + "! Game is Exiting!!";
    EXPECT_EXIT(
        {
            test::guardAgainstHanging(true);
            test::bootGame();
        },
        testing::ExitedWithCode(test::exitStatusMinusOne),
        regexEscape(line) + "\nheadless: exit status -1");
}

TEST_P(HostileThing, APictureThatIsNoPlainFileEndsTheGame) {
    if (!test::plant(GetParam().kind, apeFile)) GTEST_SKIP() << "cannot plant " << GetParam().what;
    const test::AsOrdinaryUser user(dir);
    if (rootWouldReadIt(user)) GTEST_SKIP() << "cannot leave root, who reads any file";
    expectTextureMessage();
}

// Art that may not be written, as an installed game's is, sets up like any other: no file is
// opened for more than reading.
TEST_F(HostileFiles, ReadOnlyArtIsRead) {
    namespace fs = std::filesystem;
    std::vector<fs::path> art;
    for (const char* folder : {"Tex", "Audio"})
        for (const auto& entry : fs::recursive_directory_iterator(folder)) art.push_back(entry.path());
    auto makeReadOnly = [&](bool readOnly) {
        for (const fs::path& path : art) {
#ifdef _WIN32
            test::setFileAttributes(path.string(),
                                    readOnly ? test::attributeReadOnly : test::attributeNormal);
#else
            const fs::perms writable = fs::perms::owner_write | fs::perms::group_write |
                                       fs::perms::others_write;
            fs::permissions(path, writable,
                            readOnly ? fs::perm_options::remove : fs::perm_options::add);
#endif
        }
    };
    makeReadOnly(true);
    {
        const test::AsOrdinaryUser user(dir);
        Game* game = test::bootGame();
        EXPECT_TRUE(headless::boxes().empty());
        EXPECT_NE(game->textures[TextureId::Ape], nullptr);
        int loads = 0;
        for (const headless::SoundEvent& event : headless::soundEvents())
            loads += event.kind == headless::SoundEvent::Load;
        EXPECT_EQ(loads, 13);
        test::shutDownGame();
    }
    makeReadOnly(false);
}

TEST_F(HostileFiles, APictureWhoseHeaderPromisesMoreThanTheFileHoldsEndsTheGame) {
    const std::string good = readBytes(apeFile);
    // 91 x 103 at 24 bits, pixels said to start 1 GB in; the good header cut from its pixels.
    const std::string farOffset = good.substr(0, 10) + le32(1u << 30) + good.substr(14);
    for (const std::string& bytes : {farOffset, good.substr(0, good.size() - 1)}) {
        writeBytes(apeFile, bytes);
        expectTextureMessage();
    }
}

#ifndef _WIN32
// The colour (0x00RRGGBB) that pass `pass` paints in.
constexpr uint32_t passColour(uint32_t pass) {
    return (pass * 16) << 16 | 0x80 << 8 | (255 - pass * 16);
}

// A run-length BackGnd of 800 x 600 indices whose runs paint the whole picture `passes` times, in
// colour p of its table in pass p: each pass after the first runs on, through the rows' ends,
// from a row one further below the picture's last.
std::string paintedOverAndOver(int passes) {
    constexpr uint32_t width = 800, height = 600, colours = 16;
    test::Bytes file{'B', 'M'};
    test::put32(file, 0);
    test::put32(file, 0);
    test::put32(file, 14 + 40 + colours * 4);
    for (const uint32_t field : {40u, width, height}) test::put32(file, field);
    test::put16(file, 1);
    test::put16(file, 8);
    for (const uint32_t field : {1u, 0u, 0u, 0u, colours, 0u}) test::put32(file, field);
    for (uint32_t i = 0; i < colours; ++i) test::put32(file, passColour(i));
    for (uint32_t row = 1; row < height; ++row) file.insert(file.end(), {0, 0});
    for (int pass = 0; pass < passes; ++pass) {
        for (uint32_t left = uint32_t(pass) * width + width * height; left > 0;) {
            const uint8_t run = uint8_t(std::min<uint32_t>(left, 255));
            file.insert(file.end(), {run, uint8_t(pass)});
            left -= run;
        }
        file.insert(file.end(), {0, 0});
    }
    file.insert(file.end(), {0, 1});
    return {file.begin(), file.end()};
}

// Runs that paint a picture over and over make work that follows the runs, not the picture: a
// picture painted more than four times is refused. Up to that it is read, the last pass showing.
// (The portable reader's; Windows reads run-length pictures with GDI.)
TEST_F(HostileFiles, APictureWhoseRunsPaintItOverAndOverIsRefused) {
    constexpr const char* backgroundFile = "Tex/BackGnd.Tex";
    for (const int passes : {1, 4, 5, 40}) {
        SCOPED_TRACE(passes);
        writeBytes(backgroundFile, paintedOverAndOver(passes));
        if (passes > 4) {
            expectTextureMessage("Tex\\BackGnd.Tex");
            continue;
        }
        // The colour of the last pass, as a one-pixel picture of it reads.
        const uint32_t last = uint32_t(passes - 1);
        test::writeBmp("last.bmp", 1, 1,
                       [](int32_t id, int32_t, int32_t) { return passColour(uint32_t(id)); },
                       int32_t(last));
        const std::string one = readBytes("last.bmp");
        const std::unique_ptr<sys::Bitmap> colour =
            sys::decodeImage(std::vector<uint8_t>(one.begin(), one.end()));
        ASSERT_TRUE(colour);
        Game* game = test::bootGame();
        ASSERT_TRUE(headless::boxes().empty());
        int wrong = 0;
        for (int32_t y = 0; y < 600; ++y)
            for (int32_t x = 0; x < 800; ++x)
                wrong += test::texturePixel(*game, TextureId::BackGnd, x, y) != colour->pixels[0];
        EXPECT_EQ(wrong, 0);
        test::shutDownGame();
        headless::reset();
        test::enterFreshArtDir();
    }
}
#endif

// ---------------------------------------------------------------- sounds

constexpr const char* gunFile = "Audio/GunFire.Aud";

// The whole start-up through the entry point: the media message, and WinMain returns 0 without
// entering the loop.
void expectMediaMessage() {
    test::guardAgainstHanging(true);
    EXPECT_EQ(WinMain(), 0);
    test::guardAgainstHanging(false);
    ASSERT_EQ(headless::boxes().size(), 1u);
    EXPECT_EQ(headless::boxes()[0].caption, "Game");
    EXPECT_EQ(headless::boxes()[0].text, "Media not found, Program will now quit");
    EXPECT_EQ(headless::turns(), 0);
    test::shutDownGame();
    headless::reset();
}

// A 16-bit mono header whose sizes are the ones given, whatever follows it.
std::string waveHeader(uint32_t riffSize, uint32_t dataSize) {
    const test::Bytes header = test::riffFile(
        {{"fmt ", test::formatBody(test::pcm, 1, 22050, 16)}, {"data", {}, dataSize}}, riffSize);
    return {header.begin(), header.end()};
}

TEST_P(HostileThing, ASoundThatIsNoPlainFileEndsStartUpWithTheMediaMessage) {
    if (!test::plant(GetParam().kind, gunFile)) GTEST_SKIP() << "cannot plant " << GetParam().what;
    const test::AsOrdinaryUser user(dir);
    if (rootWouldReadIt(user)) GTEST_SKIP() << "cannot leave root, who reads any file";
    expectMediaMessage();
}

INSTANTIATE_TEST_SUITE_P(EachKind, HostileThing, testing::ValuesIn(test::hostileCases),
                         test::hostileName);

TEST_F(HostileFiles, ASoundWhoseChunksRunPastTheEndEndsStartUp) {
    const std::string cases[] = {
        // 45 bytes whose data chunk claims almost 4 GB.
        waveHeader(37, 0xFFFFFFF0u) + "x",
        // A sound cut short inside its samples.
        waveHeader(36 + 2000, 2000) + std::string(1000, '\1'),
        // A RIFF chunk longer than the file.
        waveHeader(1u << 30, 4) + std::string(4, '\1'),
    };
    for (const std::string& bytes : cases) {
        writeBytes(gunFile, bytes);
        expectMediaMessage();
    }
}

TEST_F(HostileFiles, ASoundWithAnEmptyDataChunkIsASilentSoundThatPlays) {
    writeBytes(gunFile, waveHeader(36, 0));
    Game* game = test::bootGame();
    EXPECT_TRUE(headless::boxes().empty());
    headless::clearSoundEvents();
    game->playSound(SoundId::GunFire);
    EXPECT_EQ(headless::soundsPlayed(), std::vector<std::string>{"Audio\\GunFire.Aud"});
}

}  // namespace
