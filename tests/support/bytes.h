// Little-endian fields for building file headers byte by byte in tests, and RIFF WAVE files
// built from them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace test {

using Bytes = std::vector<uint8_t>;

inline void put16(Bytes& out, uint32_t v) {
    out.push_back(uint8_t(v));
    out.push_back(uint8_t(v >> 8));
}
inline void put32(Bytes& out, uint32_t v) {
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}
inline void putTag(Bytes& out, const std::string& tag) {
    for (const char c : tag) out.push_back(uint8_t(c));
}

struct Chunk {
    const char* tag;
    Bytes body;
    // The size written in the header, when it is a lie.
    std::optional<uint32_t> declared = std::nullopt;
};

// A RIFF WAVE file of the chunks in order, each odd one padded; the RIFF size is the true one
// unless given.
inline Bytes riffFile(const std::vector<Chunk>& chunks, std::optional<uint32_t> riffSize = {}) {
    Bytes body;
    putTag(body, "WAVE");
    for (const Chunk& c : chunks) {
        putTag(body, c.tag);
        put32(body, c.declared.value_or(uint32_t(c.body.size())));
        body.insert(body.end(), c.body.begin(), c.body.end());
        if (c.body.size() % 2) body.push_back(0);
    }
    Bytes file;
    putTag(file, "RIFF");
    put32(file, riffSize.value_or(uint32_t(body.size())));
    file.insert(file.end(), body.begin(), body.end());
    return file;
}

// Format tags of a "fmt " chunk.
constexpr uint16_t pcm = 1;
constexpr uint16_t ieeeFloat = 3;

// The body of a "fmt " chunk; the block align follows from the channels and bits unless given.
inline Bytes formatBody(uint16_t tag, uint32_t channels, uint32_t rate, uint32_t bits,
                        std::optional<uint32_t> blockAlign = {}) {
    Bytes b;
    const uint32_t align = blockAlign.value_or(channels * bits / 8);
    put16(b, tag);
    put16(b, channels);
    put32(b, rate);
    put32(b, rate * align);
    put16(b, align);
    put16(b, bits);
    return b;
}

}  // namespace test
