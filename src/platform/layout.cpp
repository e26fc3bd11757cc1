/*
 * Fits the 800 x 600 picture into an area and converts pointer positions between the two.
 * layoutPicture gives the rectangle in area coordinates, the form the point conversions take, and
 * windowArea borrows the same fit when the room is too small for the picture.
 */
#include "platform/layout.h"

#include <algorithm>

namespace sys {

Size windowArea(Size room, Size asked) {
    if (asked.width > 0 && asked.height > 0 && asked.width <= room.width &&
        asked.height <= room.height)
        return asked;
    // Whole division: a room of 1920 x 1080 gives min(2, 1) = 1, so 800 x 600.
    const int32_t factor = std::min(room.width / ScreenWidth, room.height / ScreenHeight);
    if (factor >= 1) return {factor * ScreenWidth, factor * ScreenHeight};
    const Rect shrunk = layoutPicture(room.width, room.height, false).target;
    return {shrunk.right - shrunk.left, shrunk.bottom - shrunk.top};
}

PictureLayout layoutPicture(int32_t areaWidth, int32_t areaHeight, bool integerScale) {
    PictureLayout layout;
    int64_t w = 0, h = 0;
    const int32_t whole = std::min(areaWidth / ScreenWidth, areaHeight / ScreenHeight);
    if (integerScale && whole >= 1) {
        w = int64_t(whole) * ScreenWidth;
        h = int64_t(whole) * ScreenHeight;
    } else if (int64_t(areaWidth) * ScreenHeight >= int64_t(areaHeight) * ScreenWidth) {
        // The area is at least as wide as 4:3, so its height decides: 1920 x 1080 gives 1440 x
        // 1080, with 240 black columns on each side.
        h = areaHeight;
        w = h * ScreenWidth / ScreenHeight;
    } else {
        w = areaWidth;
        h = w * ScreenHeight / ScreenWidth;
    }
    // A very thin area could round a side to 0, and toGame divides by the picture's extent.
    if (w < 1) w = 1;
    if (h < 1) h = 1;
    layout.target = {int32_t((areaWidth - w) / 2), int32_t((areaHeight - h) / 2),
                     int32_t((areaWidth - w) / 2 + w), int32_t((areaHeight - h) / 2 + h)};
    // Rounded up: a width of 1440 gives factor 2, and 1600 x 1200 is then smoothed down to 1440 x
    // 1080.
    int64_t factor = (w + ScreenWidth - 1) / ScreenWidth;
    if (factor * ScreenHeight < h) factor = (h + ScreenHeight - 1) / ScreenHeight;
    layout.factor = int32_t(factor < 1 ? 1 : factor);
    layout.exact = w == int64_t(layout.factor) * ScreenWidth && h == int64_t(layout.factor) * ScreenHeight;
    return layout;
}

int32_t toGame(int areaPos, int origin, int extent, int32_t gameExtent) {
    const int64_t v = (int64_t(2 * (areaPos - origin) + 1) * gameExtent) / (2 * int64_t(extent));
    // Positions in the black border land on the nearest edge pixel.
    return int32_t(v < 0 ? 0 : v >= gameExtent ? gameExtent - 1 : v);
}
int toWindow(int32_t gamePos, int origin, int extent, int32_t gameExtent) {
    return origin + int((int64_t(2 * gamePos + 1) * extent) / (2 * int64_t(gameExtent)));
}

Point toGamePoint(const Rect& picture, int x, int y) {
    return {toGame(x, picture.left, picture.right - picture.left, ScreenWidth),
            toGame(y, picture.top, picture.bottom - picture.top, ScreenHeight)};
}

Point toAreaPoint(const Rect& picture, Point game) {
    return {toWindow(game.x, picture.left, picture.right - picture.left, ScreenWidth),
            toWindow(game.y, picture.top, picture.bottom - picture.top, ScreenHeight)};
}

}  // namespace sys
