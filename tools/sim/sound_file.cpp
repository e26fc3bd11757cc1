/*
 * Writes a sound in one pass, the header low byte first, then the samples straight from memory.
 */
#include <fstream>

#include "sim/sim.h"

namespace sim {

bool writeSound(const std::string& path, int32_t rate, const std::vector<float>& samples) {
    std::ofstream out(path, std::ios::binary);
    auto u32 = [&](uint32_t v) { for (int i = 0; i < 4; ++i) out.put(char(v >> (8 * i))); };
    auto u16 = [&](uint16_t v) { out.put(char(v)); out.put(char(v >> 8)); };
    const uint32_t bytes = uint32_t(samples.size() * sizeof(float));
    out.write("RIFF", 4);
    // Counts what follows this field: 4 bytes for WAVE, 24 for the format chunk, 8 for the data
    // chunk's header, then the samples.
    u32(36 + bytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(3);
    u16(2);
    u32(uint32_t(rate));
    // Bytes a second: two channels of 4 bytes, so 48000 gives 384000.
    u32(uint32_t(rate) * 8);
    u16(8);
    u16(32);
    out.write("data", 4);
    u32(bytes);
    out.write(reinterpret_cast<const char*>(samples.data()), std::streamsize(bytes));
    return bool(out);
}

}  // namespace sim
