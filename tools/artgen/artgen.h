// The default art: every picture and sound the game reads, written under a folder.
#pragma once

#include <string>

// Writes DIR/Tex/... (the 61 pictures); false when a file cannot be written.
bool writePictures(const std::string& dir);
// Writes DIR/Audio/... (the 13 sounds); false when a file cannot be written.
bool writeSounds(const std::string& dir);
