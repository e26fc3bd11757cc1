// The display options of the game's command line, and where the picture goes on a screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/layout.h"
#include "platform/options.h"

namespace {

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

struct Parsed {
    bool run;
    int status;
    sys::DisplayOptions options;
    std::string out, err;
};

Parsed parse(std::vector<std::string> args) {
    std::vector<char*> argv;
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
