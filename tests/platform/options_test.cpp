// The display options of the game's command line, and where the picture goes on a screen.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/layout.h"
#include "platform/options.h"

namespace {

// Two separate things are checked: where layoutPicture and largestWholeFactor put the picture in
// an area of a given size, and the flags, exit status and text that parseDisplayOptions gives for
// a command line. The layout test walks an array of cases and compares each field of the result.
// The option tests go through parse, which captures both output streams around the call and
// returns everything in one value.
struct LayoutCase {
    int32_t areaWidth, areaHeight;
    bool integerScale;
    sys::Rect target;
    int32_t factor;
    bool exact;
};

TEST(PictureLayout, FillsTheLargestFourByThreeRectangleOrWholeFactors) {
    const LayoutCase cases[] = {
        // Full height, centred, enlarged by the next whole factor and smoothed down.
        {1920, 1080, false, {240, 0, 1680, 1080}, 2, false},
        {1366, 768, false, {171, 0, 1195, 768}, 2, false},
        {1280, 1024, false, {0, 32, 1280, 992}, 2, false},
        {3840, 2160, false, {480, 0, 3360, 2160}, 4, false},
        {2560, 1600, false, {213, 0, 2346, 1600}, 3, false},
        // A whole factor is plain nearest-neighbour.
        {800, 600, false, {0, 0, 800, 600}, 1, true},
        {1600, 1200, false, {0, 0, 1600, 1200}, 2, true},
        {2400, 1800, false, {0, 0, 2400, 1800}, 3, true},
        {1024, 768, false, {0, 0, 1024, 768}, 2, false},
        // Whole factors only: black around the picture.
        {1920, 1080, true, {560, 240, 1360, 840}, 1, true},
        {2560, 1440, true, {480, 120, 2080, 1320}, 2, true},
        {3840, 2160, true, {720, 180, 3120, 1980}, 3, true},
        // Smaller than the picture: shrunk with its shape kept, either way.
        {640, 480, false, {0, 0, 640, 480}, 1, false},
        {640, 480, true, {0, 0, 640, 480}, 1, false},
        {400, 600, true, {0, 150, 400, 450}, 1, false},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.areaWidth) + "x" + std::to_string(c.areaHeight) +
                     (c.integerScale ? " integer" : ""));
        const sys::PictureLayout layout = sys::layoutPicture(c.areaWidth, c.areaHeight, c.integerScale);
        EXPECT_EQ(layout.target.left, c.target.left);
        EXPECT_EQ(layout.target.top, c.target.top);
        EXPECT_EQ(layout.target.right, c.target.right);
        EXPECT_EQ(layout.target.bottom, c.target.bottom);
        EXPECT_EQ(layout.factor, c.factor);
        EXPECT_EQ(layout.exact, c.exact);
    }
}

struct WindowCase {
    sys::Size room, asked, area;
};

TEST(PictureLayout, WindowFitsTheRoomTheDesktopLeaves) {
    const WindowCase cases[] = {
        // Nothing asked: the largest whole multiple that fits.
        {{1904, 1016}, {0, 0}, {800, 600}},
        {{2544, 1536}, {0, 0}, {1600, 1200}},
        {{3824, 2296}, {0, 0}, {2400, 1800}},
        {{800, 600}, {0, 0}, {800, 600}},
        // Less room than 800 x 600: shrunk with its shape kept.
        {{792, 568}, {0, 0}, {757, 568}},
        {{624, 416}, {0, 0}, {554, 416}},
        {{600, 900}, {0, 0}, {600, 450}},
        // The size remembered where it fits, whatever its shape; else as if none had been.
        {{1904, 1016}, {1000, 750}, {1000, 750}},
        {{1904, 1016}, {1904, 300}, {1904, 300}},
        {{792, 568}, {1000, 750}, {757, 568}},
        {{1904, 1016}, {1000, 1017}, {800, 600}},
    };
    for (const WindowCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.room.width) + "x" + std::to_string(c.room.height) + " asked " +
                     std::to_string(c.asked.width) + "x" + std::to_string(c.asked.height));
        const sys::Size area = sys::windowArea(c.room, c.asked);
        EXPECT_EQ(area.width, c.area.width);
        EXPECT_EQ(area.height, c.area.height);
        EXPECT_LE(area.width, c.room.width);
        EXPECT_LE(area.height, c.room.height);
    }
}

// Odd sizes, as a desktop minus its panels or a window dragged by hand gives them: the final
// size decides the whole factor (the smallest at least as large); as room for a window, the
// largest whole multiple that fits, or the picture shrunk where even 800 x 600 does not.
TEST(PictureLayout, OddSizesPickTheirWholeFactors) {
    const struct {
        int32_t areaWidth, areaHeight;
        sys::Rect target;
        int32_t factor;
        sys::Size window;
    } cases[] = {
        {799, 599, {0, 0, 798, 599}, 1, {798, 599}},
        {801, 630, {0, 15, 801, 615}, 2, {800, 600}},
        {1600, 1199, {1, 0, 1599, 1199}, 2, {800, 600}},
        {1601, 1201, {0, 0, 1601, 1200}, 3, {1600, 1200}},
        {2401, 1801, {0, 0, 2401, 1800}, 4, {2400, 1800}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.areaWidth) + "x" + std::to_string(c.areaHeight));
        const sys::PictureLayout layout = sys::layoutPicture(c.areaWidth, c.areaHeight, false);
        EXPECT_EQ(layout.target.left, c.target.left);
        EXPECT_EQ(layout.target.top, c.target.top);
        EXPECT_EQ(layout.target.right, c.target.right);
        EXPECT_EQ(layout.target.bottom, c.target.bottom);
        EXPECT_EQ(layout.factor, c.factor);
        EXPECT_FALSE(layout.exact);
        const sys::Size window = sys::windowArea({c.areaWidth, c.areaHeight}, {});
        EXPECT_EQ(window.width, c.window.width);
        EXPECT_EQ(window.height, c.window.height);
    }
}

constexpr int32_t layoutSizes[][2] = {{800, 600},   {1024, 768}, {1280, 1024}, {1366, 768},
                                      {1920, 1080}, {801, 630},  {2560, 1600}, {640, 480}};

// Every pixel of the screen maps into the game's 800 x 600: one in the black bars to the
// picture's nearest edge, never past it.
TEST(PointerMapping, PixelsInTheBarsGoToThePicturesNearestEdge) {
    for (const auto& size : layoutSizes) {
        SCOPED_TRACE(std::to_string(size[0]) + "x" + std::to_string(size[1]));
        const sys::Rect r = sys::layoutPicture(size[0], size[1], false).target;
        for (int y = 0; y < size[1]; ++y)
            for (int x = 0; x < size[0]; ++x) {
                const sys::Point p = sys::toGamePoint(r, x, y);
                ASSERT_TRUE(p.x >= 0 && p.x < sys::ScreenWidth && p.y >= 0 && p.y < sys::ScreenHeight)
                    << "(" << x << ", " << y << ") -> (" << p.x << ", " << p.y << ")";
                const int32_t edgeX = x < r.left ? 0 : x >= r.right ? sys::ScreenWidth - 1 : p.x;
                const int32_t edgeY = y < r.top ? 0 : y >= r.bottom ? sys::ScreenHeight - 1 : p.y;
                ASSERT_EQ(p.x, edgeX) << "x " << x;
                ASSERT_EQ(p.y, edgeY) << "y " << y;
            }
    }
}

// Moving the pointer to a game pixel and reading it back gives that pixel, on whole and on
// uneven enlargements and on pictures shrunk below the game's size.
TEST(PointerMapping, AWarpComesBackToTheSameGamePixel) {
    for (const auto& size : layoutSizes) {
        SCOPED_TRACE(std::to_string(size[0]) + "x" + std::to_string(size[1]));
        for (bool integerScale : {false, true}) {
            const sys::Rect r = sys::layoutPicture(size[0], size[1], integerScale).target;
            for (int32_t y = 0; y < sys::ScreenHeight; ++y)
                for (int32_t x = 0; x < sys::ScreenWidth; ++x) {
                    const sys::Point area = sys::toAreaPoint(r, {x, y});
                    const sys::Point back = sys::toGamePoint(r, area.x, area.y);
                    if (r.right - r.left >= sys::ScreenWidth) {
                        ASSERT_EQ(back.x, x) << "y " << y;
                    } else {
                        ASSERT_LE(std::abs(back.x - x), 1) << "y " << y;
                    }
                    if (r.bottom - r.top >= sys::ScreenHeight) {
                        ASSERT_EQ(back.y, y) << "x " << x;
                    } else {
                        ASSERT_LE(std::abs(back.y - y), 1) << "x " << x;
                    }
                }
        }
    }
}

struct Parsed {
    bool run;
    int status;
    sys::DisplayOptions options;
    std::string out, err;
};

Parsed parse(std::vector<std::string> args) {
    std::vector<char*> argv;
    // The pointers lead into the strings of args, which parse holds by value, so they last through
    // the call. No null pointer follows them; argc alone marks the end.
    for (std::string& a : args) argv.push_back(a.data());
    Parsed p{};
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    p.status = -1;
    p.run = sys::parseDisplayOptions(int(argv.size()), argv.data(), p.options, p.status);
    p.out = testing::internal::GetCapturedStdout();
    p.err = testing::internal::GetCapturedStderr();
    return p;
}

TEST(DisplayOptions, KnownOptionsSetTheirFlags) {
    Parsed none = parse({"gallery"});
    EXPECT_TRUE(none.run);
    EXPECT_FALSE(none.options.window);
    EXPECT_FALSE(none.options.integerScale);
    EXPECT_EQ(none.out + none.err, "");

    EXPECT_FALSE(none.options.modeGiven);
    EXPECT_EQ(none.out + none.err, "");

    Parsed both = parse({"./gallery", "--integer-scale", "--window"});
    EXPECT_TRUE(both.run);
    EXPECT_TRUE(both.options.window);
    EXPECT_TRUE(both.options.modeGiven);
    EXPECT_TRUE(both.options.integerScale);

    // Of the two modes, the last one given.
    Parsed full = parse({"gallery", "--window", "--full-screen"});
    EXPECT_TRUE(full.run);
    EXPECT_FALSE(full.options.window);
    EXPECT_TRUE(full.options.modeGiven);
    EXPECT_TRUE(parse({"gallery", "--full-screen", "--window"}).options.window);
}

// The usage names the program by its file's name, whatever separators the path to it holds.
TEST(DisplayOptions, ShortHelpAndTheProgramsNameFromAnyPath) {
    const struct {
        const char* argv0;
        const char* shown;
    } cases[] = {
        {"gallery", "gallery"},
        {"build/gallery", "gallery"},
        {"/usr/libexec/shooting-gallery/gallery", "gallery"},
        {"C:\\Games\\gallery\\gallery.exe", "gallery.exe"},
        {"C:/Games\\gallery.exe", "gallery.exe"},
        {"games\\x/gallery", "gallery"},
        {"", "gallery"},
        {"build/", "gallery"},
        {"dir\\", "gallery"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.argv0);
        Parsed p = parse({c.argv0, "-h"});
        EXPECT_FALSE(p.run);
        EXPECT_EQ(p.status, 0);
        EXPECT_EQ(p.out.rfind(std::string("usage: ") + c.shown + " [--window | --full-screen]", 0),
                  0u)
            << p.out;
        Parsed bad = parse({c.argv0, "--windw"});
        EXPECT_EQ(bad.err.rfind(std::string(c.shown) + ": unknown option '--windw'\n", 0), 0u)
            << bad.err;
    }
}

TEST(DisplayOptions, HelpPrintsUsageAndEndsWithZero) {
    Parsed help = parse({"build/gallery", "--window", "--help"});
    EXPECT_FALSE(help.run);
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out.rfind("usage: gallery [--window | --full-screen] [--integer-scale] [--help]\n", 0),
              0u);
    for (const char* option : {"--window ", "--full-screen ", "--integer-scale ", "--help "})
        EXPECT_NE(help.out.find(std::string("\n  ") + option), std::string::npos) << option;
    EXPECT_NE(help.out.find("Alt+Enter"), std::string::npos);
    EXPECT_EQ(help.err, "");
}

#ifdef __linux__
// The status of --help with standard output on a full disk.
[[noreturn]] void helpOnFullDisk() {
    if (!std::freopen("/dev/full", "w", stdout)) std::_Exit(100);
    std::string name = "gallery", help = "--help";
    char* argv[] = {name.data(), help.data()};
    sys::DisplayOptions options;
    int status = -1;
    sys::parseDisplayOptions(2, argv, options, status);
    std::_Exit(status);
}

// Help asked for but lost is a failure, not a success.
TEST(DisplayOptions, HelpThatCannotBeWrittenEndsWithOne) {
    EXPECT_EXIT(helpOnFullDisk(), testing::ExitedWithCode(1),
                "^gallery: cannot write the usage: No space left on device\n$");
}
#endif

TEST(DisplayOptions, UnknownOptionIsOneLineAndUsageOnStandardErrorWithTwo) {
    for (const char* bad : {"--fullscreen", "-w", "window", "/window", "-window", ""}) {
        SCOPED_TRACE(bad);
        Parsed p = parse({"gallery", "--window", bad});
        EXPECT_FALSE(p.run);
        EXPECT_EQ(p.status, 2);
        EXPECT_EQ(p.out, "");
        const std::string first = p.err.substr(0, p.err.find('\n') + 1);
        EXPECT_EQ(first, "gallery: unknown option '" + std::string(bad) + "'\n");
        EXPECT_NE(p.err.find("usage: gallery"), std::string::npos);
    }
}

}  // namespace
