/*
 * Compares two frames row by row; takeChangedBands then copies the differing bands into the older
 * frame, so its next call reports only newer changes.
 */
#include "platform/bands.h"

#include <algorithm>
#include <cstring>

namespace sys {

std::vector<Rect> changedBands(const uint16_t* before, const uint16_t* after, int32_t bandRows) {
    std::vector<Rect> bands;
    if (bandRows < 1) bandRows = 1;
    for (int32_t top = 0; top < ScreenHeight; top += bandRows) {
        const int32_t bottom = std::min(top + bandRows, ScreenHeight);
        // Starts inside out (left 800, right 0), so a band with no differing row fails left <
        // right below and is dropped.
        Rect band{ScreenWidth, top, 0, bottom};
        for (int32_t y = top; y < bottom; ++y) {
            const uint16_t* a = before + size_t(y) * ScreenWidth;
            const uint16_t* b = after + size_t(y) * ScreenWidth;
            // Equal rows must not get past here: the two scans below have no bounds check and stop
            // only at a differing pixel.
            if (std::memcmp(a, b, ScreenWidth * sizeof(uint16_t)) == 0) continue;
            int32_t first = 0, last = ScreenWidth;
            while (a[first] == b[first]) ++first;
            while (a[last - 1] == b[last - 1]) --last;
            band.left = std::min(band.left, first);
            band.right = std::max(band.right, last);
        }
        if (band.left < band.right) bands.push_back(band);
    }
    return bands;
}

std::vector<Rect> takeChangedBands(uint16_t* shown, const uint16_t* now) {
    std::vector<Rect> bands = changedBands(shown, now, shownBandRows);
    // Whole rows are copied; outside the band's columns they are equal already.
    for (const Rect& band : bands)
        std::memcpy(shown + size_t(band.top) * ScreenWidth, now + size_t(band.top) * ScreenWidth,
                    size_t(band.bottom - band.top) * ScreenWidth * sizeof(uint16_t));
    return bands;
}

}  // namespace sys
