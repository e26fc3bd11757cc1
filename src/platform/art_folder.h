// Where the game plays. Supplied by the system's folder; the platform's own mains call it before
// the game starts. Game code never includes this.
#pragma once

namespace sys {

// Where the working folder holds no art (no folder Tex, whatever its case) and the program's own
// folder does, the program's folder becomes the working folder: the game reads its art there and
// keeps Scores.sav and its captures there. Otherwise nothing changes, and a game without its art
// says so as it always has.
void playWhereTheArtIs();

}  // namespace sys
