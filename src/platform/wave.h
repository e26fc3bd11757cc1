// Sound files decoded to 16-bit PCM by the shared platform code, so that both back ends accept
// exactly the same files. Game code never includes this.
#pragma once

#include <cstdint>
#include <vector>

namespace sys {

struct DecodedSound {
    int32_t frequency = 0;
    int32_t channels = 0;
    std::vector<int16_t> samples;  // interleaved
};

// False when the file is missing, too large, or not a sound this platform decodes.
bool decodeSound(const char* path, DecodedSound& out);

}  // namespace sys
