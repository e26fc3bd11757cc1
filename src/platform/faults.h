// Failures a test can inject into the shared parts of the platform layer. The SDL back end
// never sets them.
#pragma once

#include <cstddef>

namespace sys::faults {

extern bool queryInterface;       // DisplayDevice::queryInterface fails
extern bool deviceContext;        // Surface::getDC fails
extern bool lockSurface;          // Surface::lock fails
extern long replaceFailAfter;     // replaceFile fails after writing this many bytes (-1: never)
extern int surfacesBeforeFailure; // createSurface fails after this many more (-1: never)
extern bool systemPalette;        // getSystemPalette fails

void clear();

}  // namespace sys::faults
