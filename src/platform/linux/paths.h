// File names found as the game's own platform finds them, whatever their case.
#pragma once

#include <string>

namespace sys {

// The path to open for a path as the game writes it ("Tex\SrcBlt\Ape.Tex"): '\' becomes '/', a
// file of exactly that name is taken first, then each folder and the file are matched ignoring
// ASCII case ("tex/srcblt/ape.tex"). From the first part that matches nothing on, the path keeps
// the game's spelling, so a new file is made under the name the game gives.
std::string resolvePath(const char* path);

}  // namespace sys
