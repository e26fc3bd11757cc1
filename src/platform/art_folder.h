// Where the game plays. Supplied by the system's folder; the platform's own mains call it before
// the game starts. Game code never includes this.
#pragma once

#include <string>
#include <vector>

namespace sys {

// Where the working folder holds no art (none of the art's files, the game's names for them in
// sys::artFiles, whatever the case of their names: a folder named Tex of some other program's is
// no art) and the program's own folder does, the program's folder becomes the working folder:
// the game reads its art there and keeps Scores.sav and its captures there. Otherwise nothing
// changes, and a game without its art says so as it always has.
void playWhereTheArtIs(const std::vector<std::string>& artFiles);

}  // namespace sys
