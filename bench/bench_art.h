// The benchmarks run on the default art, as the game does: written by the art generator built
// beside this program into a fresh folder (or taken from GALLERY_BENCH_ART), which becomes the
// working directory.
#pragma once

#include <limits.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace bench {

inline bool enterDefaultArt() {
    static const std::string dir = []() -> std::string {
        if (const char* given = std::getenv("GALLERY_BENCH_ART")) return given;
        char self[PATH_MAX] = {};
        const ssize_t length = ::readlink("/proc/self/exe", self, sizeof self - 1);
        if (length <= 0) return "";
        std::string tool(self, size_t(length));
        tool = tool.substr(0, tool.rfind('/') + 1) + "gallery-art";
        char pattern[] = "/tmp/gallery-bench-XXXXXX";
        if (!::mkdtemp(pattern)) return "";
        const std::string command = "'" + tool + "' '" + pattern + "'";
        return std::system(command.c_str()) == 0 ? pattern : "";
    }();
    return !dir.empty() && ::chdir(dir.c_str()) == 0;
}

}  // namespace bench
