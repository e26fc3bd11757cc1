// The game's screen and the places on it: its 800 x 600 pixels, a rectangle and a point of
// them. Shared by the display, the pointer and everything that lays the picture out.
#pragma once

#include <cstdint>

namespace sys {

constexpr int32_t ScreenWidth = 800;
constexpr int32_t ScreenHeight = 600;

// Right and bottom are one past the last column and row.
struct Rect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
};

struct Point {
    int32_t x = 0;
    int32_t y = 0;
};

}  // namespace sys
