// The benchmarks run on the default art, as the game does: written by the art generator built
// beside this program into a fresh folder (or taken from GALLERY_BENCH_ART), which becomes the
// working directory.
#pragma once

#include <limits.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "support/temp_dir.h"

namespace bench {

inline bool enterDefaultArt() {
    static const std::string dir = []() -> std::string {
        if (const char* given = std::getenv("GALLERY_BENCH_ART")) return given;
        char self[PATH_MAX] = {};
        const ssize_t length = ::readlink("/proc/self/exe", self, sizeof self - 1);
        if (length <= 0) return "";
        std::string tool(self, size_t(length));
        tool = tool.substr(0, tool.rfind('/') + 1) + "gallery-art";
        const std::string made = test::makeTempDir("gallery-bench");
        if (made.empty()) return "";
        const std::string command = "'" + tool + "' '" + made + "'";
        return std::system(command.c_str()) == 0 ? made : "";
    }();
    return !dir.empty() && ::chdir(dir.c_str()) == 0;
}

}  // namespace bench
