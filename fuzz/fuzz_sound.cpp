// Feeds arbitrary bytes to the sound reader every back end shares. A sound it accepts must hold
// exactly the samples its own header declares: the first "data" chunk's frames, whole frames
// only, at a rate and channel count the game can play; 16-bit samples must be the file's own.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "platform/wave.h"

namespace {

uint32_t le16(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8; }
uint32_t le32(const uint8_t* p) { return le16(p) | le16(p + 2) << 16; }

struct Declared {
    const uint8_t* samples = nullptr;
    uint32_t dataBytes = 0;
    uint32_t channels = 0;
    uint32_t bits = 0;
};

// What the header says, found by a walk of its own over the chunks.
bool readHeader(const uint8_t* data, size_t size, Declared& out) {
    bool format = false;
    for (size_t at = 12; at + 8 <= size && !(format && out.samples);) {
        const uint32_t length = le32(data + at + 4);
        if (!format && std::memcmp(data + at, "fmt ", 4) == 0 && at + 24 <= size) {
            out.channels = le16(data + at + 10);
            out.bits = le16(data + at + 22);
            format = true;
        } else if (!out.samples && std::memcmp(data + at, "data", 4) == 0) {
            out.samples = data + at + 8;
            out.dataBytes = length;
        }
        at += 8 + size_t(length) + (length & 1);
    }
    return format && out.samples;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    sys::DecodedSound sound;
    if (!sys::decodeWave(data, size, sound)) return 0;
    Declared declared;
    if (!readHeader(data, size, declared)) __builtin_trap();
    if (sound.channels < 1 || sound.channels > 2 || uint32_t(sound.channels) != declared.channels ||
        sound.frequency < 8000 || sound.frequency > 192000)
        __builtin_trap();
    const size_t frameBytes = size_t(declared.channels) * (declared.bits / 8);
    if (frameBytes == 0 || size_t(declared.samples - data) + declared.dataBytes > size ||
        sound.samples.size() != declared.dataBytes / frameBytes * declared.channels)
        __builtin_trap();
    if (declared.bits == 16)
        for (size_t i = 0; i < sound.samples.size(); ++i)
            if (sound.samples[i] != int16_t(le16(declared.samples + 2 * i))) __builtin_trap();
    return 0;
}
