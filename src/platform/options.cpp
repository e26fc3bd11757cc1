#include "platform/options.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace sys {

namespace {

struct Option {
    const char* name;
    bool DisplayOptions::*flag;
    const char* help;
};

constexpr Option options[] = {
    {"--window", &DisplayOptions::window,
     "play in a window (Alt+Enter switches between window and full screen)"},
    {"--integer-scale", &DisplayOptions::integerScale,
     "enlarge the picture by whole factors only, with black around it"},
};

// The name of the program's file, after the last separator of either system; the game's own
// name where there is none.
const char* programName(const char* argv0) {
    if (!argv0) return "gallery";
    const char* slash = std::strrchr(argv0, '/');
    const char* backslash = std::strrchr(argv0, '\\');
    if (backslash && (!slash || backslash > slash)) slash = backslash;
    const char* name = slash ? slash + 1 : argv0;
    return *name ? name : "gallery";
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
            // The usage is the answer asked for: when it cannot be written, that is an error.
            exitStatus = 0;
            if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
                std::fprintf(stderr, "%s: cannot write the usage: %s\n", program,
                             std::strerror(errno));
                exitStatus = 1;
            }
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

}  // namespace sys
