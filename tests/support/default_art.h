// The default art as the art generator wrote it at build time into GALLERY_DEFAULT_ART, which
// only the Linux build's test_artgen is given. Its tests read it, all from the same folder.
#pragma once

#include <filesystem>
#include <string>

namespace test {

struct DefaultArt {
    std::string dir;  // holds Tex/ and Audio/
    bool written;     // the generator finished: the build marks that with .stamp
};

inline const DefaultArt& defaultArt() {
    static const DefaultArt art{GALLERY_DEFAULT_ART,
                                std::filesystem::exists(GALLERY_DEFAULT_ART "/.stamp")};
    return art;
}

}  // namespace test
