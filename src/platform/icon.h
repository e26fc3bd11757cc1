// The game's icon, drawn in code so that the window, the desktop's menu and the Windows program
// show the same picture at every size: a red and cream target behind black cross hairs, on
// transparent, with one shot hole. Portable: no SDL, no Windows.
#pragma once

#include <cstdint>
#include <vector>

namespace sys {

// The icon as size x size pixels, rows from the top, each 0xAARRGGBB with straight (not
// premultiplied) alpha. Edges are smoothed by sampling every pixel on a grid of 8 x 8 points at
// the centres of its cells: a pixel's alpha is the share of them inside the icon, to the nearest
// 255th, and its colour their mean. Sizes below 1 give no pixels.
std::vector<uint32_t> drawIcon(int32_t size);

}  // namespace sys
