// Feeds arbitrary bytes to the picture decoder the game loads its textures with.
#include <cstddef>
#include <cstdint>

#include "platform/image.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<uint8_t> file(data, data + size);
    std::unique_ptr<sys::Bitmap> bitmap = sys::decodeImage(file);
    if (bitmap && bitmap->pixels.size() != size_t(bitmap->width) * size_t(bitmap->height))
        __builtin_trap();
    return 0;
}
