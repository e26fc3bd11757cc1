// Placeholder until the sounds land.
#include "artgen/artgen.h"

bool writeSounds(const std::string&) { return true; }
