#include "platform/options.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iterator>

namespace sys {

namespace {

// A description's line breaks are where a message box may break it, between its phrases; a
// console shows them as spaces.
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
     "play in a window\n(Alt+Enter switches\nbetween window and full screen)"},
    {"--full-screen",
     [](DisplayOptions& o) {
         o.window = false;
         o.modeGiven = true;
     },
     "play in full screen,\nwhichever way the game was left last time"},
    {"--integer-scale", [](DisplayOptions& o) { o.integerScale = true; },
     "enlarge the picture by whole factors only,\nwith black around it"},
};
constexpr const char* helpHelp = "show this help and exit";

// The options as the usage's first line names them; a box sets the first group beside the
// program's name and the others on a line below.
constexpr const char* synopsis[] = {"[--window | --full-screen]", "[--integer-scale]", "[--help]"};
constexpr const char* boxIndent = "\t";
// A message box is as wide as its widest line by the letters' advances, but a line's last letter
// may reach a few pixels further, past the box's edge (Wine's does): every line of a box ends in
// two spaces, which keep the widest one clear and show nothing.
constexpr const char* boxLineEnd = "  \n";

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

// The text with every line break replaced by `between`.
std::string joined(const char* text, const std::string& between) {
    std::string out;
    for (const char* c = text; *c; ++c) {
        if (*c == '\n')
            out += between;
        else
            out += *c;
    }
    return out;
}

void addOption(UsageText& text, const char* name, const char* help) {
    std::string line = "  ";
    line += name;
    line.resize(std::max<size_t>(line.size(), 18), ' ');
    text.console += line + " " + joined(help, " ") + "\n";
    text.box += name + std::string(boxLineEnd) + boxIndent +
                joined(help, boxLineEnd + std::string(boxIndent)) + boxLineEnd;
}

UsageText usage(const char* program) {
    const std::string head = std::string("usage: ") + program + " " + synopsis[0];
    std::string rest = synopsis[1];
    for (size_t i = 2; i < std::size(synopsis); ++i) rest += std::string(" ") + synopsis[i];
    UsageText text;
    text.console = head + " " + rest + "\n";
    text.box = head + boxLineEnd + boxIndent + rest + boxLineEnd + boxLineEnd;
    for (const Option& option : options) addOption(text, option.name, option.help);
    addOption(text, "--help", helpHelp);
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
            const std::string error = std::string(program) + ": unknown option '" + arg + "'";
            const UsageText help = usage(program);
            showUsage({error + "\n" + help.console, error + boxLineEnd + boxLineEnd + help.box},
                      true);
            exitStatus = 2;
            return false;
        }
        known->apply(out);
    }
    return true;
}

}  // namespace sys
