#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#ifndef _WIN32
#include <sys/sysmacros.h>
#endif

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "capture/capture.h"
#include "support/harness.h"
#ifdef _WIN32
#include "support/files_win32.h"
#include "support/links_win32.h"
#include "support/process_win32.h"
#endif

using sys::BI_RGB;
using sys::BI_RLE4;
using sys::BI_RLE8;
using sys::BitmapInfoHeader;
using sys::InfoHeaderBytes;
using sys::loadInfoHeader;
using sys::storeInfoHeader;

namespace {

// 14 bytes of file header, 40 of info header and 800 x 600 pixels of 3 bytes: 54 + 1440000. A row
// of 2400 bytes is already a multiple of four, so no padding is added.
constexpr size_t captureFileBytes = 1440054;

class CaptureTest : public test::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // The tests name their files from GAME0.bmp on, so the count has to start at 0 whatever
        // ran before.
        captureCount = 0;
    }
};

// A file that cannot be opened gives the same empty vector as an empty file; a test that must tell
// the two apart also asks `exists`.
std::vector<uint8_t> readBytes(const std::string& path) {
    std::vector<uint8_t> bytes;
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return bytes;
    uint8_t chunk[65536];
    // `fread` returns 0 at the end of the file and on an error alike, so a failed read shows up as
    // too few bytes.
    size_t n = 0;
    while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0) bytes.insert(bytes.end(), chunk, chunk + n);
    std::fclose(f);
    return bytes;
}

// `stat` follows links, so a link whose target is missing counts as not existing. The link tests
// use this to see that a target was not created.
bool exists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}

// Reads a little-endian number of up to four bytes, from its highest byte down: 42 4D at byte 0
// gives 0x4D42. There is no bounds check, so callers first assert the file's size.
uint32_t le(const std::vector<uint8_t>& bytes, size_t at, size_t size) {
    uint32_t value = 0;
    for (size_t i = size; i-- > 0;) value = value << 8 | bytes[at + i];
    return value;
}

// The file's blue, green, red bytes expected for a 16-bit screen pixel.
struct Bgr {
    // The members stand in file order, so in the tables below {0, 0, 255} is pure red.
    uint8_t b, g, r;
};
Bgr widened(uint16_t pixel) {
    const uint32_t r = pixel >> 11, g = (pixel >> 5) & 0x3F, b = pixel & 0x1F;
    // The top bits of each channel are repeated in the freed low bits, so that 31 becomes 255 and
    // not 248. For 0x8410 the channels are 16, 32, 16: red is 128 + 4 = 132, green 128 + 2 = 130,
    // blue 132.
    return {uint8_t(b << 3 | b >> 2), uint8_t(g << 2 | g >> 4), uint8_t(r << 3 | r >> 2)};
}

// The file's header fields, and its pixels against the 16-bit picture it was taken from.
void expectCaptureOf(const std::string& path, const std::vector<uint16_t>& screen) {
    const std::vector<uint8_t> file = readBytes(path);
    // The loops below index the file without further checks, so its size must be right first. A
    // failed ASSERT leaves only this function; the calling test goes on.
    ASSERT_EQ(file.size(), captureFileBytes) << path;
    struct Field {
        size_t at, size;
        uint32_t value;
    };
    // Byte offset, width in bytes and expected value. The file header fills bytes 0 to 13 and the
    // info header starts at 14. The positive height at byte 22 means that rows are stored bottom
    // up, which the row arithmetic below relies on.
    constexpr Field fields[] = {
        {0, 2, 0x4D42}, {2, 4, 1440054}, {6, 2, 0},   {8, 2, 0},    {10, 4, 54},
        {14, 4, 40},    {18, 4, 800},    {22, 4, 600}, {26, 2, 1},  {28, 2, 24},
        {30, 4, 0},     {34, 4, 1440000}, {38, 4, 0},  {42, 4, 0},  {46, 4, 0},
        {50, 4, 0},
    };
    for (const Field& field : fields)
        EXPECT_EQ(le(file, field.at, field.size), field.value) << "field at byte " << field.at;
    EXPECT_EQ(file[0], 'B');
    EXPECT_EQ(file[1], 'M');

    ASSERT_EQ(screen.size(), size_t(800 * 600));
    int mismatches = 0;
    for (int32_t y = 0; y < 600; ++y) {
        // Screen row 0 starts at byte 54 + 599 * 2400 = 1437654, and row 599 at byte 54.
        const size_t row = 54 + size_t(599 - y) * 2400;  // lowest screen row first
        for (int32_t x = 0; x < 800; ++x) {
            const Bgr want = widened(screen[size_t(y) * 800 + x]);
            const uint8_t* got = &file[row + size_t(x) * 3];
            if (got[0] != want.b || got[1] != want.g || got[2] != want.r) {
                // Only the first wrong pixel is reported by position; the rest are counted, as a
                // wholly wrong picture would otherwise print 480000 messages.
                if (mismatches++ == 0)
                    ADD_FAILURE() << "first wrong pixel at (" << x << ", " << y << ")";
            }
        }
    }
    EXPECT_EQ(mismatches, 0);
}

// The file a planted link points to, which no capture may touch.
bool writeVictim() {
    FILE* f = std::fopen("victim", "wb");
    if (!f) return false;
    std::fputs("keep me", f);
    // Buffered bytes may reach the file only on closing, so the result of `fclose` decides whether
    // the text was written.
    return std::fclose(f) == 0;
}

int countCaptureFiles() {
    int count = 0;
    DIR* dir = ::opendir(".");
    while (dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        // `rfind` at position 0 is a prefix test. "GAME.bmp" alone has 8 characters, so a longer
        // name has something between prefix and ending. Only names are looked at: a directory or
        // link with such a name counts too.
        if (name.rfind("GAME", 0) == 0 && name.size() > 8 &&
            name.compare(name.size() - 4, 4, ".bmp") == 0)
            ++count;
    }
    ::closedir(dir);
    return count;
}

TEST_F(CaptureTest, FirstCaptureIsGame0WithTheHeaderAndThePresentedFrame) {
    headless::setKeyDown(sys::KeyF9, true);
    test::runTurns(*game, 1);
    ASSERT_TRUE(exists("GAME0.bmp"));
    EXPECT_FALSE(exists("GAME1.bmp"));
    expectCaptureOf("GAME0.bmp", headless::lastPresented());
    EXPECT_EQ(captureCount, 1);
    EXPECT_EQ(systemPalette, nullptr);
    // Handed on as complete, once, for a back end whose files go with it.
    EXPECT_EQ(headless::filesCompleted(), std::vector<std::string>{"GAME0.bmp"});
}

TEST_F(CaptureTest, F9InTheMainLoopWritesOneFilePerTurnItIsSeen) {
    test::runTurns(*game, 3);
    EXPECT_EQ(countCaptureFiles(), 0) << "F9 up";

    // One press must give one file over three turns. The held key then adds one in each of four
    // turns, which makes five files, GAME0 to GAME4.
    headless::pressKey(sys::KeyF9);  // pressed once, not held
    test::runTurns(*game, 3);
    EXPECT_EQ(countCaptureFiles(), 1);

    headless::setKeyDown(sys::KeyF9, true);
    test::runTurns(*game, 4);
    EXPECT_EQ(countCaptureFiles(), 5);
    for (const char* name : {"GAME0.bmp", "GAME1.bmp", "GAME4.bmp"})
        EXPECT_EQ(readBytes(name).size(), captureFileBytes) << name;
    EXPECT_FALSE(exists("GAME5.bmp"));
    EXPECT_EQ(captureCount, 5);
}

TEST_F(CaptureTest, BannerOnTheFrontSurfaceIsCaptured) {
    test::runTurns(*game, 1);
    // Draws straight to the front surface after the last frame was presented, so the screen now
    // holds something that no presented frame does.
    game->blitFront(0, 0, game->textures[TextureId::BackGnd].get(), nullptr, BlitMode::Opaque);

    // Channel widening, by known values: full stays full, low bits are repeated.
    struct Case {
        uint16_t pixel;
        Bgr file;
    };
    constexpr Case cases[] = {
        {0xFFFF, {255, 255, 255}}, {0x0000, {0, 0, 0}},       {0xF800, {0, 0, 255}},
        {0x07E0, {0, 255, 0}},     {0x001F, {255, 0, 0}},     {0x8410, {132, 130, 132}},
        {0x0841, {8, 8, 8}},       {0x7BEF, {123, 125, 123}},
    };
    constexpr int32_t count = sizeof cases / sizeof cases[0];
    sys::Surface strip(count, 1, false);
    for (int32_t i = 0; i < count; ++i) strip.pixels()[i] = cases[i].pixel;
    game->blitFront(100, 200, &strip, nullptr, BlitMode::Opaque);
    // Guards the test itself: if both pictures were equal, a capture of the last presented frame
    // would pass as well.
    ASSERT_NE(headless::screen(), headless::lastPresented());

    captureScreen();
    expectCaptureOf("GAME0.bmp", headless::screen());
    const std::vector<uint8_t> file = readBytes("GAME0.bmp");
    ASSERT_EQ(file.size(), captureFileBytes);
    for (int32_t i = 0; i < count; ++i) {
        // Screen row 200 is row 399 of the file and column 100 lies 300 bytes into it, so the
        // strip starts at byte 54 + 957600 + 300 = 957954. The literal colours also check
        // `widened`, on which `expectCaptureOf` depends.
        const uint8_t* got = &file[54 + size_t(599 - 200) * 2400 + size_t(100 + i) * 3];
        EXPECT_EQ(got[0], cases[i].file.b) << std::hex << cases[i].pixel;
        EXPECT_EQ(got[1], cases[i].file.g) << std::hex << cases[i].pixel;
        EXPECT_EQ(got[2], cases[i].file.r) << std::hex << cases[i].pixel;
    }
}

TEST_F(CaptureTest, ExistingFileIsReplaced) {
    // Shorter and longer than a capture: nothing of the old file is left after it.
    for (const size_t oldSize : {size_t(35), captureFileBytes + 1000}) {
        SCOPED_TRACE(oldSize);
        FILE* f = std::fopen("GAME0.bmp", "wb");
        ASSERT_NE(f, nullptr);
        const std::string old(oldSize, 'x');
        std::fwrite(old.data(), 1, old.size(), f);
        std::fclose(f);
        // Both rounds must write to the same name, so the number goes back to 0 before each
        // capture.
        captureCount = 0;
        captureScreen();
        expectCaptureOf("GAME0.bmp", headless::screen());
    }
}

// A read-only GAME3.bmp and a directory GAME4.bmp cannot be written: both stay as they were and
// their numbers are used up. Root may write any file, so the captures run in a child process
// that has given up root where it had it; the child's exit status is its `captureCount`.
TEST_F(CaptureTest, FilesThatCannotBeCreatedAreSkippedAndTheirNumbersUsedUp) {
    FILE* f = std::fopen("GAME3.bmp", "wb");
    ASSERT_NE(f, nullptr);
    std::fputs("keep me", f);
    std::fclose(f);
    ASSERT_EQ(::chmod("GAME3.bmp", 0444), 0);
    captureCount = 3;
#ifdef _WIN32
    // A read-only file is read-only for every user here.
    ASSERT_EQ(::_mkdir("GAME4.bmp"), 0);
    for (int i = 0; i < 3; ++i) captureScreen();
    EXPECT_EQ(captureCount, 6);
#else
    ASSERT_EQ(::mkdir("GAME4.bmp", 0755), 0);
    EXPECT_EXIT(
        {
            if (::geteuid() == 0 &&
                (::chmod(".", 0777) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0))
                std::_Exit(100);
            for (int i = 0; i < 3; ++i) captureScreen();
            std::_Exit(captureCount);
        },
        ::testing::ExitedWithCode(6), "");
#endif

    const std::vector<uint8_t> kept = readBytes("GAME3.bmp");
    EXPECT_EQ(std::string(kept.begin(), kept.end()), "keep me");
    struct stat st {};
    ASSERT_EQ(::stat("GAME4.bmp", &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    expectCaptureOf("GAME5.bmp", headless::screen());
    EXPECT_FALSE(exists("GAME6.bmp"));
}

// A capture cut short by a full disk, at any point of its writes, leaves no file behind that
// could fill the disk more, and uses up its number; the next one, with room again, is whole.
TEST_F(CaptureTest, CaptureCutShortLeavesNothingBehind) {
    const long cuts[] = {0, 5, 14, 54, 700000, long(captureFileBytes) - 1};
    for (long cut : cuts) {
        SCOPED_TRACE(cut);
        const int32_t number = captureCount;
        sys::faults::diskFullAfter = cut;
        captureScreen();
        sys::faults::diskFullAfter = -1;
        EXPECT_EQ(captureCount, number + 1);
        EXPECT_FALSE(exists("GAME" + std::to_string(number) + ".bmp"));
    }
    EXPECT_TRUE(headless::filesCompleted().empty()) << "a capture cut short was handed on";
    captureScreen();
    expectCaptureOf("GAME6.bmp", headless::screen());
    EXPECT_EQ(countCaptureFiles(), 1);
    EXPECT_EQ(headless::filesCompleted(), std::vector<std::string>{"GAME6.bmp"});
}

// Names in the working folder that end as a temporary file's.
int countTemporaryFiles() {
    int count = 0;
    DIR* dir = ::opendir(".");
    while (dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name.size() > 4 && name.compare(name.size() - 4, 4, ".tmp") == 0) ++count;
    }
    ::closedir(dir);
    return count;
}

// F9 over an older capture of the same number, on a disk that fills up at any point of the new
// one's writes: the older capture stays as it was, and nothing else is left.
TEST_F(CaptureTest, ACaptureCutShortLeavesTheOlderOneOfItsNumberAsItWas) {
    const std::string older = "an older run's capture";
    for (const long cut : {0L, 14L, 700000L, long(captureFileBytes) - 1}) {
        SCOPED_TRACE(cut);
        FILE* f = std::fopen("GAME0.bmp", "wb");
        ASSERT_NE(f, nullptr);
        std::fputs(older.c_str(), f);
        std::fclose(f);
        captureCount = 0;
        sys::faults::diskFullAfter = cut;
        headless::setKeyDown(sys::KeyF9, true);
        test::runTurns(*game, 1);
        headless::setKeyDown(sys::KeyF9, false);
        sys::faults::diskFullAfter = -1;
        EXPECT_EQ(captureCount, 1);
        const std::vector<uint8_t> kept = readBytes("GAME0.bmp");
        EXPECT_EQ(std::string(kept.begin(), kept.end()), older);
        EXPECT_EQ(countCaptureFiles(), 1);
        EXPECT_EQ(countTemporaryFiles(), 0);
    }
    EXPECT_TRUE(headless::filesCompleted().empty()) << "a capture cut short was handed on";
}

#ifndef _WIN32
// A link planted under a capture's name is never followed, whether it points to a file or to
// nothing yet, and a pipe there is never waited on: each is left alone and its number used up.
TEST_F(CaptureTest, PlantedLinksAndPipesAreLeftAloneAndTheirNumbersUsedUp) {
    ASSERT_TRUE(writeVictim());
    ASSERT_EQ(::symlink("victim", "GAME0.bmp"), 0);
    ASSERT_EQ(::symlink("nowhere", "GAME1.bmp"), 0);
    ASSERT_EQ(::mkfifo("GAME2.bmp", 0666), 0);

    ::alarm(10);  // a capture stuck on the pipe fails the test instead of hanging it
    for (int i = 0; i < 4; ++i) captureScreen();
    ::alarm(0);

    EXPECT_EQ(captureCount, 4);
    const std::vector<uint8_t> kept = readBytes("victim");
    EXPECT_EQ(std::string(kept.begin(), kept.end()), "keep me");
    EXPECT_FALSE(exists("nowhere"));
    struct stat st {};
    ASSERT_EQ(::lstat("GAME0.bmp", &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    ASSERT_EQ(::lstat("GAME2.bmp", &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    expectCaptureOf("GAME3.bmp", headless::screen());
}
#endif

#ifndef _WIN32
// A pipe that a reader holds open would take a capture at once: it is never written into, and
// neither is a device; each is left as it is and its number used up.
TEST_F(CaptureTest, PipesWithAReaderAndDevicesAreNeverWrittenInto) {
    ASSERT_EQ(::mkfifo("GAME0.bmp", 0666), 0);
    const int reader = ::open("GAME0.bmp", O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    // A device node like /dev/null's, which only root may make.
    const bool device = ::mknod("GAME1.bmp", S_IFCHR | 0666, makedev(1, 3)) == 0;

    ::alarm(10);
    for (int i = 0; i < 3; ++i) captureScreen();
    ::alarm(0);

    char byte = 0;
    EXPECT_LE(::read(reader, &byte, 1), 0) << "the capture went into the pipe";
    ::close(reader);
    EXPECT_EQ(captureCount, 3);
    struct stat st {};
    ASSERT_EQ(::lstat("GAME0.bmp", &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    expectCaptureOf("GAME2.bmp", headless::screen());
    if (!device) GTEST_SKIP() << "only root may make a device node; the pipe was checked";
    ASSERT_EQ(::lstat("GAME1.bmp", &st), 0);
    EXPECT_TRUE(S_ISCHR(st.st_mode));
}
#endif

#ifdef _WIN32
// A link planted under a capture's name is never followed, whether it points to a file or to
// nothing yet: it is left alone and its number used up.
TEST_F(CaptureTest, PlantedLinksAreLeftAloneAndTheirNumbersUsedUp) {
    ASSERT_TRUE(writeVictim());
    if (!test::makeFileLink("GAME0.bmp", "victim") || !test::makeFileLink("GAME1.bmp", "nowhere"))
        GTEST_SKIP() << test::noLinksReason;

    for (int i = 0; i < 3; ++i) captureScreen();

    EXPECT_EQ(captureCount, 3);
    const std::vector<uint8_t> kept = readBytes("victim");
    EXPECT_EQ(std::string(kept.begin(), kept.end()), "keep me");
    EXPECT_FALSE(exists("nowhere"));
    EXPECT_TRUE(test::fileAttributes("GAME0.bmp") & test::attributeReparsePoint);
    EXPECT_TRUE(test::fileAttributes("GAME1.bmp") & test::attributeReparsePoint);
    expectCaptureOf("GAME2.bmp", headless::screen());
}
#endif

#ifdef _WIN32
// A link of Windows' own under a capture's name, as Windows would report it (Wine makes none),
// or a device or a pipe there: it is never taken, whatever the system tells of it, and its
// number is used up. Each case leaves one of the capture's checks alone to refuse it: the
// attribute of a link opened as itself; the opening that does not follow links and that
// attribute together, where the system tells no file's place; the place a link shown as its
// target has, which is not the link's; and the type of what opens as a file.
TEST_F(CaptureTest, WhatWindowsReportsAsALinkADeviceOrAPipeIsNeverTakenByACapture) {
    using Kind = test::StandInLinks::Kind;
    struct {
        const char* what;
        Kind kind;
        bool placesTold;
    } const cases[] = {
        {"a link", Kind::Link, true},
        {"a link where the system tells no file's place", Kind::Link, false},
        {"a link shown as what it leads to", Kind::ShownAsItsTarget, true},
        {"a device", Kind::Device, true},
        {"a pipe", Kind::Pipe, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::remove("GAME1.bmp");
        captureCount = 0;
        ASSERT_TRUE(writeVictim());
        FILE* link = std::fopen("GAME0.bmp", "wb");
        ASSERT_TRUE(link);
        std::fputs("the link", link);
        std::fclose(link);
        {
            test::StandInLinks links;
            links.plant("GAME0.bmp", "victim", c.kind);
            links.tellPlaces(c.placesTold);
            captureScreen();
            captureScreen();
        }
        EXPECT_EQ(captureCount, 2);
        const std::vector<uint8_t> kept = readBytes("victim"), itself = readBytes("GAME0.bmp");
        EXPECT_EQ(std::string(kept.begin(), kept.end()), "keep me");
        EXPECT_TRUE(std::string(itself.begin(), itself.end()) == "the link")
            << "the link was replaced by " << itself.size() << " bytes";
        expectCaptureOf("GAME1.bmp", headless::screen());
    }
}
#endif

TEST_F(CaptureTest, PaletteFailureShowsItsMessageAndEndsTheProcess) {
    sys::faults::systemPalette = true;
    headless::setKeyDown(sys::KeyF9, true);
    EXPECT_EXIT(test::runTurns(*game, 1), ::testing::ExitedWithCode(test::exitStatusMinusOne),
                "SCREEN CAPTURE: Error getting System Palette\nheadless: exit status -1");
    EXPECT_FALSE(exists("GAME0.bmp"));
}

TEST_F(CaptureTest, HoldingF9For200FramesWritesAFileEachAndKeepsMemory) {
#ifdef _WIN32
    auto residentBytes = test::workingSetBytes;
    auto openFiles = test::openHandles;
#else
    // The second number in statm is the count of resident pages. If it cannot be read the result
    // is 0, which the later check on `before` turns into a failure.
    auto residentBytes = [] {
        long pages = 0, resident = 0;
        FILE* f = std::fopen("/proc/self/statm", "r");
        if (f) {
            if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
            std::fclose(f);
        }
        return resident * ::sysconf(_SC_PAGESIZE);
    };
    // The count includes ".", ".." and the descriptor that `opendir` itself holds. These are the
    // same in each call, so only the difference between two calls means anything.
    auto openFiles = [] {
        int count = 0;
        DIR* fds = ::opendir("/proc/self/fd");
        while (::readdir(fds)) ++count;
        ::closedir(fds);
        return count;
    };
#endif

    headless::setKeyDown(sys::KeyF9, true);
    // These two turns already write GAME0 and GAME1, hence 202 files after 200 more turns, the
    // last being GAME201.
    test::runTurns(*game, 2);  // the allocator settles on the capture's block sizes
    const long before = residentBytes();
    const int filesBefore = openFiles();
    const int surfacesBefore = headless::liveSurfaces();

    test::runTurns(*game, 200);
    EXPECT_EQ(countCaptureFiles(), 202);
    EXPECT_EQ(readBytes("GAME201.bmp").size(), captureFileBytes);
    ASSERT_GT(before, 0);
    // One capture holds about 2.4 MB; leaking it every frame would grow by hundreds of MB.
    EXPECT_LT(residentBytes() - before, 32L << 20);
    EXPECT_EQ(openFiles(), filesBefore);
    EXPECT_EQ(headless::liveSurfaces(), surfacesBefore);
    EXPECT_EQ(systemPalette, nullptr);
}

// ---------------------------------------------------------------- the packed image pieces

std::vector<uint8_t> infoHeader(uint16_t bitCount, uint32_t clrUsed) {
    BitmapInfoHeader header;
    header.biWidth = 10;
    header.biHeight = 10;
    header.biBitCount = bitCount;
    header.biClrUsed = clrUsed;
    std::vector<uint8_t> bytes(InfoHeaderBytes);
    storeInfoHeader(header, bytes.data());
    return bytes;
}

std::vector<uint8_t> coreHeader(uint16_t bitCount) {
    // bcSize 12, bcWidth and bcHeight 16-bit, bcPlanes 1, bcBitCount.
    return {12, 0, 0, 0, 10, 0, 10, 0, 1, 0, uint8_t(bitCount), uint8_t(bitCount >> 8)};
}

TEST(CaptureColorTable, EntriesAndBytesForBothHeaderKinds) {
    struct Case {
        const char* name;
        std::vector<uint8_t> header;
        uint16_t entries;
        uint32_t bytes;
    };
    // An info header's entries take 4 bytes and a core header's 3: 20 entries make 80 bytes, but
    // 16 core entries make 48. A used count of 0 stands for the full table of the depth, which is
    // none at 24 bits; any other count is taken as given, even at 24 bits.
    const Case cases[] = {
        {"info 8-bit", infoHeader(8, 0), 256, 1024},
        {"info 8-bit, 20 used", infoHeader(8, 20), 20, 80},
        {"info 24-bit, 300 used", infoHeader(24, 300), 300, 1200},
        {"info 1-bit", infoHeader(1, 0), 2, 8},
        {"info 24-bit", infoHeader(24, 0), 0, 0},
        {"core 4-bit", coreHeader(4), 16, 48},
        {"core 8-bit", coreHeader(8), 256, 768},
        {"core 24-bit", coreHeader(24), 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(colorTableEntries(c.header.data()), c.entries) << c.name;
        EXPECT_EQ(colorTableBytes(c.header.data()), c.bytes) << c.name;
    }
}

TEST_F(CaptureTest, ConversionAcceptsOnlyItsFormatsAndProduces24Bit) {
    std::unique_ptr<sys::ScreenCopy> bitmap = grabDisplay();
    ASSERT_NE(bitmap, nullptr);
    const CapturePalette* palette = buildCapturePalette();
    ASSERT_NE(palette, nullptr);

    struct Format {
        uint16_t bitCount;
        uint32_t compression;
    };
    constexpr Format refused[] = {{16, BI_RGB}, {24, BI_RLE8}, {32, BI_RGB}, {0, BI_RGB},
                                  {1, BI_RLE8}, {8, BI_RLE4},  {4, BI_RLE8}, {24, 3}};
    for (const Format& f : refused)
        EXPECT_FALSE(convertToPackedImage(bitmap.get(), f.bitCount, f.compression, palette))
            << f.bitCount << "/" << f.compression;
    EXPECT_FALSE(convertToPackedImage(nullptr, 24, BI_RGB, palette));

    PackedImage image = convertToPackedImage(bitmap.get(), 24, BI_RGB, palette);
    ASSERT_TRUE(image);
    ASSERT_EQ(image.size, size_t(40 + 1440000));
    const BitmapInfoHeader header = loadInfoHeader(image.bytes.get());
    EXPECT_EQ(header.biSize, 40u);
    EXPECT_EQ(header.biWidth, 800);
    EXPECT_EQ(header.biHeight, 600);
    EXPECT_EQ(header.biBitCount, 24);
    EXPECT_EQ(header.biSizeImage, 1440000u);
    const Bgr topLeft = widened(bitmap->pixels[0]);
    const uint8_t* lastRow = image.bytes.get() + 40 + 599 * 2400;
    EXPECT_EQ(lastRow[0], topLeft.b);
    EXPECT_EQ(lastRow[1], topLeft.g);
    EXPECT_EQ(lastRow[2], topLeft.r);
    systemPalette.reset();
}

TEST(CapturePackedImage, BlockHoldsHeaderTableAndRows) {
    struct Case {
        uint16_t bitCount;
        uint32_t compression;
        uint32_t sizeImage;  // as given; 0 is computed from the rows
        size_t blockBytes;
        uint32_t sizeImageStored;
    };
    // Rows of 800 pixels take 2400, 800 and 100 bytes at 24, 8 and 1 bits, all multiples of four.
    // The size of run-length data does not follow from width and height, so there the given 5000
    // must be kept.
    constexpr Case cases[] = {
        {24, BI_RGB, 0, 40 + 1440000, 1440000},
        {8, BI_RGB, 0, 40 + 1024 + 480000, 480000},
        {1, BI_RGB, 0, 40 + 8 + 100 * 600, 60000},
        {8, BI_RLE8, 5000, 40 + 1024 + 5000, 5000},
    };
    for (const Case& c : cases) {
        BitmapInfoHeader header;
        header.biWidth = 800;
        header.biHeight = 600;
        header.biBitCount = c.bitCount;
        header.biCompression = c.compression;
        header.biSizeImage = c.sizeImage;
        const PackedImage image = allocPackedImage(header);
        ASSERT_TRUE(image) << c.bitCount;
        EXPECT_EQ(image.size, c.blockBytes) << c.bitCount;
        const BitmapInfoHeader stored = loadInfoHeader(image.bytes.get());
        EXPECT_EQ(stored.biSizeImage, c.sizeImageStored) << c.bitCount;
        EXPECT_EQ(stored.biBitCount, c.bitCount);
        EXPECT_EQ(stored.biCompression, c.compression);
    }
}

// A packed image of a given size with the header at its start.
PackedImage handMadeImage(const BitmapInfoHeader& header, size_t size) {
    PackedImage image;
    // The trailing () zeroes the block. Its size is the caller's choice and may be less than the
    // header calls for, which the result code test uses.
    image.bytes.reset(new uint8_t[size]());
    image.size = size;
    storeInfoHeader(header, image.bytes.get());
    return image;
}

// A block of the given size starting with the given bytes.
PackedImage rawImage(const std::vector<uint8_t>& start, size_t size) {
    PackedImage image;
    image.bytes.reset(new uint8_t[size]());
    image.size = size;
    // `start` must not be longer than `size`, as the copy runs over all of it.
    std::copy(start.begin(), start.end(), image.bytes.get());
    return image;
}

TEST_F(CaptureTest, WriterSizesA1Bit33PixelTwoRowImageAt16Bytes) {
    BitmapInfoHeader header;
    header.biWidth = 33;
    header.biHeight = 2;
    header.biBitCount = 1;
    header.biSizeImage = 999;  // wrong on purpose: the writer recomputes it
    // 33 pixels of 1 bit need 5 bytes, padded to 8, so two rows take 16. The two colours take 8
    // bytes, which puts the pixels at byte 62 of a 78-byte file.
    PackedImage image = handMadeImage(header, 40 + 8 + 16);
    for (size_t i = 40; i < image.size; ++i) image.bytes[i] = uint8_t(i * 7);

    EXPECT_EQ(writeBmpFile(image, "small.bmp"), 0);
    // The writer corrects the size in the block as well as in the file, which is why the two can
    // be compared whole, header included.
    EXPECT_EQ(loadInfoHeader(image.bytes.get()).biSizeImage, 16u);
    const std::vector<uint8_t> file = readBytes("small.bmp");
    ASSERT_EQ(file.size(), size_t(14 + 40 + 8 + 16));
    EXPECT_EQ(le(file, 0, 2), 0x4D42u);
    EXPECT_EQ(le(file, 2, 4), 78u);
    EXPECT_EQ(le(file, 10, 4), 62u);
    EXPECT_EQ(le(file, 34, 4), 16u);
    EXPECT_TRUE(std::equal(file.begin() + 14, file.end(), image.bytes.get()));
}

TEST_F(CaptureTest, WriterResultCodes) {
    BitmapInfoHeader whole;
    whole.biWidth = 4;
    whole.biHeight = 4;
    whole.biBitCount = 24;
    BitmapInfoHeader runLength = whole;
    runLength.biBitCount = 8;
    runLength.biCompression = BI_RLE8;
    runLength.biSizeImage = 500;  // more than the block holds

    enum FileAfter { NoFile, EmptyFile, FullFile };
    struct Case {
        const char* name;
        PackedImage image;
        const char* path;
        uint16_t result;
        FileAfter after;
    };
    // A row of 4 pixels takes 12 bytes and four rows 48, so 47 is one byte short, as 499 is for
    // the run lengths. The core header gets 64 bytes so that it is refused for its kind and not
    // for its length. Code 3 goes with an empty file because the file is created before the image
    // is found unusable; codes 20 and 4 leave none.
    Case cases[] = {
        {"written", handMadeImage(whole, 40 + 48), "a.bmp", 0, FullFile},
        {"no image", PackedImage{}, "b.bmp", 20, NoFile},
        {"file cannot be created", handMadeImage(whole, 40 + 48), "nowhere/c.bmp", 4, NoFile},
        {"rows past the block", handMadeImage(whole, 40 + 47), "d.bmp", 3, EmptyFile},
        {"run length past the block", handMadeImage(runLength, 40 + 1024 + 499), "e.bmp", 3,
         EmptyFile},
        {"core header", rawImage(coreHeader(24), 64), "f.bmp", 3, EmptyFile},
        {"shorter than a header", rawImage({40, 0, 0, 0}, 12), "g.bmp", 3, EmptyFile},
    };
    for (Case& c : cases) {
        EXPECT_EQ(writeBmpFile(c.image, c.path), c.result) << c.name;
        const std::vector<uint8_t> file = readBytes(c.path);
        EXPECT_EQ(exists(c.path), c.after != NoFile) << c.name;
        const size_t size = c.after == FullFile ? 14 + 40 + 48 : 0;
        EXPECT_EQ(file.size(), size) << c.name;
    }
}

}  // namespace
