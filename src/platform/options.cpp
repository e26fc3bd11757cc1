#include "platform/options.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace sys {

namespace {

struct Option {
    const char* name;
    void (*apply)(DisplayOptions& options);
    const char* help;
};

constexpr Option options[] = {
    {"--window",
     [](DisplayOptions& o) {
         o.window = true;
         o.modeGiven = true;
     },
     "play in a window (Alt+Enter switches between window and full screen)"},
    {"--full-screen",
     [](DisplayOptions& o) {
         o.window = false;
         o.modeGiven = true;
     },
     "play in full screen, whichever way the game was left last time"},
    {"--integer-scale", [](DisplayOptions& o) { o.integerScale = true; },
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

void addLine(std::string& text, const char* name, const char* help) {
    std::string line = "  ";
    line += name;
    line.resize(std::max<size_t>(line.size(), 18), ' ');
    text += line + " " + help + "\n";
}

std::string usage(const char* program) {
    std::string text = "usage: ";
    text += program;
    text += " [--window | --full-screen] [--integer-scale] [--help]\n";
    for (const Option& option : options) addLine(text, option.name, option.help);
    addLine(text, "--help", "show this help and exit");
    return text;
}

}  // namespace

bool parseDisplayOptions(int argc, char** argv, DisplayOptions& out, int& exitStatus) {
    const char* program = programName(argc > 0 ? argv[0] : nullptr);
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        if (std::strcmp(arg, "--help") == 0 || std::strcmp(arg, "-h") == 0) {
            // The usage is the answer asked for: when it cannot be written, that is an error.
            exitStatus = 0;
            if (!showUsage(usage(program), false)) {
                std::fprintf(stderr, "%s: cannot write the usage: %s\n", program,
                             std::strerror(errno));
                exitStatus = 1;
            }
            return false;
        }
        const Option* known = nullptr;
        for (const Option& option : options)
            if (std::strcmp(arg, option.name) == 0) known = &option;
        if (!known) {
            showUsage(std::string(program) + ": unknown option '" + arg + "'\n" + usage(program),
                      true);
            exitStatus = 2;
            return false;
        }
        known->apply(out);
    }
    return true;
}

}  // namespace sys
