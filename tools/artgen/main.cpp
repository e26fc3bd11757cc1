// gallery-art DIR: writes the default pictures and sounds under DIR.
#include <cstdio>

#include "artgen/artgen.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s DIR\n", argv[0]);
        return 2;
    }
    const std::string dir = argv[1];
    if (!writePictures(dir) || !writeSounds(dir)) {
        std::fprintf(stderr, "%s: could not write the art under %s\n", argv[0], dir.c_str());
        return 1;
    }
    return 0;
}
