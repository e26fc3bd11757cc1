// What changed between two frames of the 800 x 600 screen, for back ends that send only the
// changed parts of the picture to the screen. Game code never includes this.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/display.h"

namespace sys {

// Where two 800 x 600 screens differ: one rectangle per band of `bandRows` rows that holds a
// difference, spanning the band's changed columns. Empty when the screens are equal.
std::vector<Rect> changedBands(const uint16_t* before, const uint16_t* after, int32_t bandRows);

// Rows of the screen compared as one band when a back end looks for what changed since the
// frame it shows.
constexpr int32_t shownBandRows = 24;

// The bands of shownBandRows rows where `now` differs from `shown`, the copy of the frame on the
// screen, which is brought up to date.
std::vector<Rect> takeChangedBands(uint16_t* shown, const uint16_t* now);

}  // namespace sys
