// Where the game's 800 x 600 picture lies on a screen or in a window, how it is enlarged to get
// there, and how the pointer maps between the two. Shared by the back ends that show a real
// picture; game code never includes this.
#pragma once

#include <cstdint>

#include "platform/display.h"

namespace sys {

// Where the picture lies in an area of real pixels, and how it is enlarged to get there.
struct PictureLayout {
    Rect target;         // on the area, centred; black around it
    int32_t factor = 1;  // the whole factor of the nearest-neighbour enlargement
    bool exact = true;   // the target is the enlarged picture itself: no smoothing after it
};

// Full screen or window alike: the largest 4:3 rectangle that fits, enlarged by the smallest
// whole factor at least as large and smoothed down to it. With integerScale, the largest whole
// factor that fits. An area smaller than the picture gets it shrunk to fit, its shape kept.
PictureLayout layoutPicture(int32_t areaWidth, int32_t areaHeight, bool integerScale);

struct Size {
    int32_t width = 0;
    int32_t height = 0;
};
// A window's picture area when the desktop leaves `room` for it inside the window's frame: the
// size asked for (the one remembered) where it fits; else the largest whole multiple of
// 800 x 600 that fits; else, on a desktop too small even for 800 x 600, the picture shrunk to
// fit with its shape kept, as full screen shrinks it.
Size windowArea(Size room, Size asked);

// Along one axis, a pixel of the area to a game pixel of the picture spanning `extent` pixels
// from `origin`, and back, by pixel centres so the round trip is exact.
int32_t toGame(int areaPos, int origin, int extent, int32_t gameExtent);
int toWindow(int32_t gamePos, int origin, int extent, int32_t gameExtent);
// The same for a point: a pixel of the area to the game pixel under it, and a game pixel to the
// pixel of the area at its centre.
Point toGamePoint(const Rect& picture, int x, int y);
Point toAreaPoint(const Rect& picture, Point game);

}  // namespace sys
