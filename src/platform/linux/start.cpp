// What the Linux platform does for its mains before the game: the command line's usage shown,
// the folder with the art found, and the settings file in the player's settings folder.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/art_folder.h"
#include "platform/linux/native_files.h"
#include "platform/linux/paths.h"
#include "platform/options.h"
#include "platform/settings.h"

namespace sys {

bool showUsage(const UsageText& text, bool error) {
    std::FILE* stream = error ? stderr : stdout;
    return std::fputs(text.console.c_str(), stream) >= 0 && std::fflush(stream) == 0 &&
           !std::ferror(stream);
}

namespace {

// The folder holds a file of the game's art, found as the game finds it, whatever its case.
bool holdsArt(const std::string& folder, const std::vector<std::string>& artFiles) {
    for (const std::string& file : artFiles) {
        struct stat info {};
        const std::string path = resolvePath((folder + "/" + file).c_str());
        if (::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode)) return true;
    }
    return false;
}

// The folder of the running program, as the system knows it; empty when it cannot tell.
std::string programFolder() {
    char path[PATH_MAX];
    const ssize_t length = ::readlink("/proc/self/exe", path, sizeof path);
    if (length <= 0 || size_t(length) == sizeof path) return std::string();
    const std::string program(path, size_t(length));
    const size_t slash = program.rfind('/');
    if (slash == std::string::npos) return std::string();
    return slash == 0 ? "/" : program.substr(0, slash);
}

// An absolute path from the environment, else empty: a relative one is to be ignored.
std::string absoluteVariable(const char* name) {
    const char* value = std::getenv(name);
    return value && value[0] == '/' ? std::string(value) : std::string();
}

// $XDG_CONFIG_HOME/shooting-gallery, else ~/.config/shooting-gallery; empty when neither can be.
std::string settingsFolder() {
    const std::string config = absoluteVariable("XDG_CONFIG_HOME");
    if (!config.empty()) return config + "/shooting-gallery";
    const std::string home = absoluteVariable("HOME");
    return home.empty() ? std::string() : home + "/.config/shooting-gallery";
}

constexpr const char* settingsName = "/settings.txt";

// Every missing folder of the path made, for the player alone.
bool makeFolders(const std::string& path) {
    for (size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
        const std::string part = path.substr(0, slash);
        if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
        if (slash == std::string::npos) return true;
    }
}

}  // namespace

void playWhereTheArtIs(const std::vector<std::string>& artFiles) {
    // Looked for by full paths: the names found in a folder are kept by its path, and the working
    // folder may change here.
    char here[PATH_MAX];
    if (holdsArt(::getcwd(here, sizeof here) ? here : ".", artFiles)) return;
    const std::string folder = programFolder();
    if (!folder.empty() && holdsArt(folder, artFiles)) (void)::chdir(folder.c_str());
}

bool readSettingsFile(std::vector<uint8_t>& out) {
    const std::string folder = settingsFolder();
    return !folder.empty() && readNativeFile(folder + settingsName, FileKind::Settings, out);
}

bool replaceSettingsFile(const std::string& text) {
    const std::string folder = settingsFolder();
    return !folder.empty() && makeFolders(folder) &&
           replaceNativeFile(folder + settingsName, reinterpret_cast<const uint8_t*>(text.data()),
                             text.size());
}

}  // namespace sys
