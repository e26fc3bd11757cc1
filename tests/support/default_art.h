// The default art as the art generator writes it, in a folder made once per test program and
// removed when the program ends. The caller names GALLERY_ART_TOOL in its own source: only the
// native build defines it, and the Windows build leaves out every test source that names it.
#pragma once

#include <stdlib.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "support/temp_dir.h"

namespace test {

struct DefaultArt {
    std::string dir;  // holds Tex/ and Audio/; empty when no folder could be made
    int status = -1;  // the generator's, as std::system returns it
    pid_t maker = ::getpid();

    explicit DefaultArt(const char* tool) {
        dir = makeTempDir("gallery-art");
        if (dir.empty()) return;
        status = std::system(("'" + std::string(tool) + "' '" + dir + "'").c_str());
    }
    // A death test's child that ends through exit() runs this too: the folder is not its own.
    ~DefaultArt() {
        std::error_code ignored;
        if (!dir.empty() && ::getpid() == maker) std::filesystem::remove_all(dir, ignored);
    }
    DefaultArt(const DefaultArt&) = delete;
    DefaultArt& operator=(const DefaultArt&) = delete;
};

// The art the generator `tool` wrote on the first call.
inline const DefaultArt& defaultArt(const char* tool) {
    static const DefaultArt art(tool);
    return art;
}

}  // namespace test
