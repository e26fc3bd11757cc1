// Linux has no picture reader of its own: the portable one decodes.
#include "platform/image.h"

namespace sys {

std::unique_ptr<Bitmap> decodeCheckedBitmap(const std::vector<uint8_t>& file,
                                            const BitmapLayout& layout) {
    return decodePortableBitmap(file, layout);
}

}  // namespace sys
