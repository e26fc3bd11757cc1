// Placeholder until the pictures land.
#include "artgen/artgen.h"

bool writePictures(const std::string&) { return true; }
