// RIFF WAVE files read by hand: a file is a "RIFF" chunk of type "WAVE" holding sub-chunks, each
// a four-letter tag, a 32-bit size and that many bytes (plus one pad byte when the size is odd).
// The sound needs the "fmt " chunk (how the samples are stored) and the "data" chunk (the samples).
#include "platform/wave.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/bytes.h"
#include "platform/contract.h"
#include "platform/files.h"
#include "platform/process.h"

namespace sys {

namespace {

constexpr uint16_t formatPcm = 1;
constexpr uint16_t formatFloat = 3;
constexpr uint16_t formatExtensible = 0xFFFE;
// Every sub-format GUID of WAVE_FORMAT_EXTENSIBLE ends like this after its 16-bit format code.
constexpr uint8_t subFormatTail[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                       0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};

bool isTag(const uint8_t* p, const char* tag) { return std::memcmp(p, tag, 4) == 0; }

enum class Encoding { Unsigned8, Signed16, Signed24, Signed32, Float32 };

struct Format {
    Encoding encoding = Encoding::Signed16;
    uint32_t channels = 0;
    uint32_t frequency = 0;
    uint32_t bytesPerSample = 0;
};

bool readFormat(const uint8_t* chunk, uint32_t size, Format& out) {
    if (size < 16) return false;
    uint32_t tag = le16(chunk);
    out.channels = le16(chunk + 2);
    out.frequency = le32(chunk + 4);
    const uint32_t blockAlign = le16(chunk + 12);
    const uint32_t bits = le16(chunk + 14);
    if (tag == formatExtensible) {
        // The real format is the first two bytes of the sub-format GUID at offset 24.
        if (size < 40 || le16(chunk + 16) < 22 || std::memcmp(chunk + 26, subFormatTail, 14) != 0)
            return false;
        tag = le16(chunk + 24);
    }
    if (out.channels < 1 || out.channels > 2 || out.frequency < 8000 || out.frequency > 192000)
        return false;
    if (tag == formatPcm && bits == 8) {
        out.encoding = Encoding::Unsigned8;
    } else if (tag == formatPcm && bits == 16) {
        out.encoding = Encoding::Signed16;
    } else if (tag == formatPcm && bits == 24) {
        out.encoding = Encoding::Signed24;
    } else if (tag == formatPcm && bits == 32) {
        out.encoding = Encoding::Signed32;
    } else if (tag == formatFloat && bits == 32) {
        out.encoding = Encoding::Float32;
    } else {
        return false;
    }
    out.bytesPerSample = bits / 8;
    return blockAlign == out.channels * out.bytesPerSample;
}

// One stored sample as 16-bit PCM: integers keep their top 16 bits (8-bit ones are unsigned and
// centred on 128), floats are scaled from -1..1 and clamped.
int16_t toSample16(Encoding encoding, const uint8_t* p) {
    switch (encoding) {
        case Encoding::Unsigned8: return int16_t((int32_t(p[0]) - 128) * 256);
        case Encoding::Signed16: return int16_t(le16(p));
        case Encoding::Signed24: return int16_t(le16(p + 1));
        case Encoding::Signed32: return int16_t(le16(p + 2));
        case Encoding::Float32: {
            const uint32_t bits = le32(p);
            float value = 0;
            std::memcpy(&value, &bits, sizeof value);
            if (std::isnan(value)) return 0;
            return int16_t(std::lrint(std::clamp(value, -1.0f, 1.0f) * 32767.0f));
        }
    }
    return 0;
}

}  // namespace

bool decodeWave(const uint8_t* data, size_t size, DecodedSound& out) {
    if (size < 12 || !isTag(data, "RIFF") || !isTag(data + 8, "WAVE")) return false;
    // The RIFF chunk must lie within the file; only the pad byte of its last chunk may be missing.
    const uint64_t riffEnd = 8 + uint64_t(le32(data + 4));
    if (riffEnd > uint64_t(size) + 1) return false;
    const size_t end = riffEnd < size ? size_t(riffEnd) : size;

    const uint8_t* formatChunk = nullptr;
    uint32_t formatSize = 0;
    const uint8_t* samples = nullptr;
    uint32_t sampleBytes = 0;
    for (size_t at = 12; at + 8 <= end && !(formatChunk && samples);) {
        const uint32_t chunkSize = le32(data + at + 4);
        const size_t body = at + 8;
        if (chunkSize > end - body) return false;
        if (!formatChunk && isTag(data + at, "fmt ")) {
            formatChunk = data + body;
            formatSize = chunkSize;
        } else if (!samples && isTag(data + at, "data")) {
            samples = data + body;
            sampleBytes = chunkSize;
        }
        at = body + chunkSize + (chunkSize & 1);
    }
    Format format;
    if (!formatChunk || !samples || !readFormat(formatChunk, formatSize, format)) return false;

    // A last frame cut short is dropped.
    const size_t frameBytes = size_t(format.channels) * format.bytesPerSample;
    const size_t count = sampleBytes / frameBytes * format.channels;
    std::vector<int16_t> decoded;
    if (!resizeBuffer(decoded, count)) return false;
    for (size_t i = 0; i < count; ++i)
        decoded[i] = toSample16(format.encoding, samples + i * format.bytesPerSample);

    out.frequency = int32_t(format.frequency);
    out.channels = int32_t(format.channels);
    out.samples = std::move(decoded);
    return true;
}

bool decodeSound(const char* path, DecodedSound& out) {
    // As for a picture (image.cpp).
    if (backend::quitRequested()) exitProcess(0);
    bool decoded = false;
    if (takeSoundReadAhead(path, decoded, out)) return decoded;
    return readSound(path, out);
}

bool readSound(const char* path, DecodedSound& out) {
    std::vector<uint8_t> file;
    if (!readFile(path, FileKind::Sound, file)) return false;
    return decodeWave(file.data(), file.size(), out);
}

}  // namespace sys
