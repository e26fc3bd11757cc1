/*
 * Turns command-line switches into display flags, and fits the picture into an area by integer
 * arithmetic. The parser and the usage text share one table. The geometry keeps no state: a
 * layout's target gives the origin and extent that toGame and toWindow take, one axis at a time.
 */
#include "platform/options.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace sys {

namespace {

struct Option {
    const char* name;
    bool DisplayOptions::*flag;
    const char* help;
};

// A new switch needs a row here and its name in printUsage's first line, which is written by hand.
constexpr Option options[] = {
    {"--window", &DisplayOptions::window,
     "play in a window (Alt+Enter switches between window and full screen)"},
    {"--integer-scale", &DisplayOptions::integerScale,
     "enlarge the picture by whole factors only, with black around it"},
};

const char* programName(const char* argv0) {
    if (!argv0 || !*argv0) return "gallery";
    const char* slash = std::strrchr(argv0, '/');
    const char* backslash = std::strrchr(argv0, '\\');
    // The later separator wins, so a path mixing both still yields the bare file name.
    if (backslash && (!slash || backslash > slash)) slash = backslash;
    return slash ? slash + 1 : argv0;
}

void printUsage(std::FILE* to, const char* program) {
    std::fprintf(to, "usage: %s [--window] [--integer-scale] [--help]\n", program);
    for (const Option& option : options) std::fprintf(to, "  %-16s %s\n", option.name, option.help);
    std::fprintf(to, "  %-16s %s\n", "--help", "show this help and exit");
}

}  // namespace

bool parseDisplayOptions(int argc, char** argv, DisplayOptions& out, int& exitStatus) {
    const char* program = programName(argc > 0 ? argv[0] : nullptr);
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        if (std::strcmp(arg, "--help") == 0 || std::strcmp(arg, "-h") == 0) {
            printUsage(stdout, program);
            exitStatus = 0;
            return false;
        }
        bool known = false;
        for (const Option& option : options)
            if (std::strcmp(arg, option.name) == 0) {
                out.*option.flag = true;
                known = true;
            }
        if (!known) {
            std::fprintf(stderr, "%s: unknown option '%s'\n", program, arg);
            printUsage(stderr, program);
            exitStatus = 2;
            return false;
        }
    }
    return true;
}

int32_t largestWholeFactor(int32_t areaWidth, int32_t areaHeight) {
    const int32_t factor = std::min(areaWidth / ScreenWidth, areaHeight / ScreenHeight);
    return factor < 1 ? 1 : factor;
}

PictureLayout layoutPicture(int32_t areaWidth, int32_t areaHeight, bool integerScale) {
    PictureLayout layout;
    int64_t w = 0, h = 0;
    // Zero when the area is smaller than the picture either way; integerScale then falls through
    // to the fitted cases, which shrink it.
    const int32_t whole = std::min(areaWidth / ScreenWidth, areaHeight / ScreenHeight);
    if (integerScale && whole >= 1) {
        w = int64_t(whole) * ScreenWidth;
        h = int64_t(whole) * ScreenHeight;
    } else if (int64_t(areaWidth) * ScreenHeight >= int64_t(areaHeight) * ScreenWidth) {
        // 1920 x 1080 is wider than 4:3, so h = 1080 and w = 1080 * 800 / 600 = 1440.
        h = areaHeight;
        w = h * ScreenWidth / ScreenHeight;
    } else {
        w = areaWidth;
        h = w * ScreenHeight / ScreenWidth;
    }
    // A 1 x 1 area gives h = 1 * 600 / 800 = 0, and toGame divides by the extent.
    if (w < 1) w = 1;
    if (h < 1) h = 1;
    layout.target = {int32_t((areaWidth - w) / 2), int32_t((areaHeight - h) / 2),
                     int32_t((areaWidth - w) / 2 + w), int32_t((areaHeight - h) / 2 + h)};
    // Rounded up: w = 1440 gives (1440 + 799) / 800 = 2, and exact is false since 1440 is not
    // 1600.
    int64_t factor = (w + ScreenWidth - 1) / ScreenWidth;
    if (factor * ScreenHeight < h) factor = (h + ScreenHeight - 1) / ScreenHeight;
    layout.factor = int32_t(factor < 1 ? 1 : factor);
    layout.exact = w == int64_t(layout.factor) * ScreenWidth && h == int64_t(layout.factor) * ScreenHeight;
    return layout;
}

int32_t toGame(int areaPos, int origin, int extent, int32_t gameExtent) {
    // Pixel 3 of 1600 has its centre at 3.5, giving 7 * 800 / 3200 = 1; positions outside the
    // picture clamp to its edge pixels.
    const int64_t v = (int64_t(2 * (areaPos - origin) + 1) * gameExtent) / (2 * int64_t(extent));
    return int32_t(v < 0 ? 0 : v >= gameExtent ? gameExtent - 1 : v);
}
int toWindow(int32_t gamePos, int origin, int extent, int32_t gameExtent) {
    return origin + int((int64_t(2 * gamePos + 1) * extent) / (2 * int64_t(gameExtent)));
}

}  // namespace sys
