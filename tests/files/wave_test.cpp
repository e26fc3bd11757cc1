// The sound reader shared by every back end: the stored formats it turns into 16-bit samples and
// the headers it refuses before decoding.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "platform/wave.h"
#include "support/bytes.h"

namespace {

using test::Bytes;
using test::Chunk;
using test::formatBody;
using test::ieeeFloat;
using test::pcm;
using test::put16;
using test::put32;
using test::riffFile;

// WAVE_FORMAT_EXTENSIBLE with the sub-format whose GUID starts with the given code.
Bytes extensibleBody(uint16_t subFormat, uint32_t channels, uint32_t rate, uint32_t bits,
                     uint16_t extraSize = 22, uint8_t guidLastByte = 0x71) {
    Bytes b = formatBody(0xFFFE, channels, rate, bits);
    // The declared size and the bytes that follow are independent: 22 is what is written below (2
    // valid bits, 4 mask, 2 sub-format, 14 GUID tail), and passing 0 declares no extra bytes while
    // they are still there.
    put16(b, extraSize);
    put16(b, bits);                    // valid bits
    // One bit is set per speaker, so 3 names two speakers for stereo and 4 names one for any other
    // channel count.
    put32(b, channels == 2 ? 3 : 4);   // channel mask
    put16(b, subFormat);
    // The two bytes of the sub-format and these 14 make up the 16-byte GUID. Changing only the
    // last byte gives a GUID whose format code still looks right, so a reader that compares just
    // the code would accept it.
    const uint8_t tail[14] = {0, 0, 0, 0, 0x10, 0, 0x80, 0, 0, 0xAA, 0, 0x38, 0x9B, guidLastByte};
    b.insert(b.end(), tail, tail + 14);
    return b;
}

Bytes floats(std::initializer_list<float> values) {
    Bytes b;
    for (float v : values) {
        uint32_t bits = 0;
        // Copying the bytes is the defined way to get at a float's bits; reading it through a
        // uint32_t pointer would break the aliasing rules.
        std::memcpy(&bits, &v, sizeof bits);
        put32(b, bits);
    }
    return b;
}

// One stored format with its raw data bytes, and what the reader must make of them. The samples
// are listed in stored order, with the channels of a stereo sound interleaved.
struct FormatCase {
    const char* what;
    Bytes format;
    Bytes data;
    int32_t frequency;
    int32_t channels;
    std::vector<int16_t> samples;
};

TEST(WaveReader, EveryStoredFormatBecomes16BitSamplesAtItsRateAndChannels) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The expected samples follow from the stored bytes. In 8-bit, 64 gives (64 - 128) * 256 =
    // -16384. In 24-bit, the bytes 56 34 12 are 0x123456, least significant first, and keep
    // 0x1234. Floats are scaled by 32767 and rounded: 0.5 gives 16383.5, so 16384, and -1.0 gives
    // -32767, not -32768.
    const FormatCase cases[] = {
        {"8-bit, unsigned around 128", formatBody(pcm, 1, 8000, 8), {0, 64, 128, 255, 129},
         8000, 1, {-32768, -16384, 0, 32512, 256}},
        {"16-bit stereo", formatBody(pcm, 2, 44100, 16),
         {0x00, 0x80, 0xFF, 0x7F, 0x34, 0x12, 0xDC, 0xFE}, 44100, 2,
         {-32768, 32767, 0x1234, -292}},
        {"24-bit keeps its top 16 bits", formatBody(pcm, 1, 48000, 24),
         {0xFF, 0xFF, 0x7F, 0x00, 0x00, 0x80, 0x56, 0x34, 0x12, 0xFF, 0xFF, 0xFF}, 48000, 1,
         {32767, -32768, 0x1234, -1}},
        {"32-bit keeps its top 16 bits", formatBody(pcm, 2, 192000, 32),
         {0xFF, 0xFF, 0xFF, 0x7F, 0x00, 0x00, 0x00, 0x80, 0x78, 0x56, 0x34, 0x12, 0, 0, 0, 0},
         192000, 2, {32767, -32768, 0x1234, 0}},
        {"float is scaled and clamped, not-a-number is silence", formatBody(ieeeFloat, 1, 22050, 32),
         floats({1.0f, -1.0f, 0.5f, 2.0f, -3.0f, nan, 0.0f}), 22050, 1,
         {32767, -32767, 16384, 32767, -32767, 0, 0}},
        {"extensible 16-bit", extensibleBody(pcm, 2, 11025, 16), {0x01, 0x00, 0xFF, 0xFF},
         11025, 2, {1, -1}},
        {"extensible float", extensibleBody(ieeeFloat, 1, 32000, 32), floats({-0.5f, 0.25f}),
         32000, 1, {-16384, 8192}},
    };
    for (const FormatCase& c : cases) {
        SCOPED_TRACE(c.what);
        const Bytes file = riffFile({{"fmt ", c.format}, {"data", c.data}});
        sys::DecodedSound sound;
        // A refusal ends the whole test here, since the fields compared below would mean nothing.
        ASSERT_TRUE(sys::decodeWave(file.data(), file.size(), sound));
        EXPECT_EQ(sound.frequency, c.frequency);
        EXPECT_EQ(sound.channels, c.channels);
        // Comparing whole vectors checks the number of samples as well as their values.
        EXPECT_EQ(sound.samples, c.samples);
    }
}

struct HeaderCase {
    const char* what;
    Bytes file;
    // Counts single samples over all channels, not frames. Zero differs from none: an empty data
    // chunk is accepted and gives 0 samples.
    std::optional<size_t> samples;  // none: refused
};

TEST(WaveReader, HeadersAreCheckedBeforeAnythingIsDecoded) {
    const Bytes mono16 = formatBody(pcm, 1, 22050, 16);
    // Four 16-bit samples, 1 to 4, low byte first. They take 8 bytes, so the declared sizes 9 and
    // 16 in the cases below run 1 and 8 bytes past the end.
    const Bytes four = {1, 0, 2, 0, 3, 0, 4, 0};
    auto with = [&](const Bytes& format) { return riffFile({{"fmt ", format}, {"data", four}}); };
    Bytes notRiff = with(mono16);
    // Spoils the last letter of the RIFF tag at offsets 0 to 3.
    notRiff[3] = 'X';
    Bytes notWave = with(mono16);
    // Offset 8 follows the tag and the 4-byte RIFF size, so this is the first letter of WAVE.
    notWave[8] = 'A';
    const Bytes good = with(mono16);

    const HeaderCase cases[] = {
        {"a plain 16-bit file", good, 4},
        {"not RIFF", notRiff, std::nullopt},
        {"not WAVE", notWave, std::nullopt},
        {"too short for a header", Bytes(good.begin(), good.begin() + 11), std::nullopt},
        {"no format chunk", riffFile({{"data", four}}), std::nullopt},
        {"no data chunk", riffFile({{"fmt ", mono16}}), std::nullopt},
        {"format chunk too short", with(Bytes(mono16.begin(), mono16.begin() + 14)), std::nullopt},
        {"compressed format", with(formatBody(2, 1, 22050, 16)), std::nullopt},
        {"12-bit samples", with(formatBody(pcm, 1, 22050, 12)), std::nullopt},
        {"64-bit float", with(formatBody(ieeeFloat, 1, 22050, 64)), std::nullopt},
        {"16-bit float", with(formatBody(ieeeFloat, 1, 22050, 16)), std::nullopt},
        {"no channels", with(formatBody(pcm, 0, 22050, 16, 2)), std::nullopt},
        {"no channels and no frame size", with(formatBody(pcm, 0, 22050, 16)), std::nullopt},
        {"no bits", with(formatBody(pcm, 1, 22050, 0, 2)), std::nullopt},
        {"no bits and no frame size", with(formatBody(pcm, 1, 22050, 0)), std::nullopt},
        {"0 Hz", with(formatBody(pcm, 1, 0, 16)), std::nullopt},
        {"three channels", with(formatBody(pcm, 3, 22050, 16)), std::nullopt},
        {"7999 Hz", with(formatBody(pcm, 1, 7999, 16)), std::nullopt},
        {"8000 Hz", with(formatBody(pcm, 1, 8000, 16)), 4},
        {"192000 Hz", with(formatBody(pcm, 1, 192000, 16)), 4},
        {"192001 Hz", with(formatBody(pcm, 1, 192001, 16)), std::nullopt},
        {"frame size that is not the samples'", with(formatBody(pcm, 1, 22050, 16, 4)),
         std::nullopt},
        {"extensible with a compressed sub-format", with(extensibleBody(2, 1, 22050, 16)),
         std::nullopt},
        {"extensible with a foreign GUID", with(extensibleBody(pcm, 1, 22050, 16, 22, 0x72)),
         std::nullopt},
        {"extensible without its extra bytes", with(extensibleBody(pcm, 1, 22050, 16, 0)),
         std::nullopt},
        {"extensible cut to a plain header", with(formatBody(0xFFFE, 1, 22050, 16)), std::nullopt},
        {"data declared past the end",
         riffFile({{"fmt ", mono16}, {"data", {1, 0}, 0x7FFFFFF0u}}), std::nullopt},
        {"data declared 1 byte past the end",
         riffFile({{"fmt ", mono16}, {"data", four, 9}}), std::nullopt},
        {"data declared 8 bytes past the end",
         riffFile({{"fmt ", mono16}, {"data", four, 16}}), std::nullopt},
        {"format declared 1 byte past the end of the file",
         [&] {
             // The format chunk goes last so that its declared size alone can overrun the file.
             Bytes f = riffFile({{"data", four}, {"fmt ", mono16}});
             // The last 20 bytes are the 4-byte chunk size and the 16-byte format body, so this
             // changes the low byte of the size from 16 to 17.
             f[f.size() - 20] = 17;
             return f;
         }(),
         std::nullopt},
        {"format declared past the end", riffFile({{"fmt ", mono16, 0xFFFFFFF0u}}), std::nullopt},
        {"RIFF declared past the end", riffFile({{"fmt ", mono16}, {"data", four}}, 4000),
         std::nullopt},
        {"RIFF size counting a missing last pad byte",
         [&] {
             // Five data bytes are an odd count, so a pad byte follows them and is counted in the
             // RIFF size.
             Bytes f = riffFile({{"fmt ", mono16}, {"data", {1, 0, 2, 0, 3}}});
             // Removes only that pad byte. The five data bytes are still whole: two samples and a
             // left-over byte that is dropped.
             f.pop_back();
             return f;
         }(),
         2},
        {"RIFF ending before the data chunk",
         riffFile({{"fmt ", mono16}, {"data", four}}, 4 + 8 + 16), std::nullopt},
        {"odd chunk padded before the format", riffFile({{"LIST", {1, 2, 3}}, {"fmt ", mono16},
                                                         {"data", four}}), 4},
        {"data before the format", riffFile({{"data", four}, {"fmt ", mono16}}), 4},
        {"two formats: the first counts",
         riffFile({{"fmt ", mono16}, {"fmt ", formatBody(pcm, 2, 11025, 8)}, {"data", four}}), 4},
        {"two formats: the first counts, though it is refused",
         riffFile({{"fmt ", formatBody(2, 1, 22050, 16)}, {"fmt ", mono16}, {"data", four}}),
         std::nullopt},
        {"nonsense after both chunks is not read",
         riffFile({{"fmt ", mono16}, {"data", four}, {"junk", {}, 0xFFFFFFFFu}}), 4},
        {"empty data chunk: a silent sound", riffFile({{"fmt ", mono16}, {"data", {}}}), 0},
        {"a last frame cut short is dropped",
         riffFile({{"fmt ", formatBody(pcm, 2, 22050, 16)}, {"data", {1, 0, 2, 0, 3, 0, 4}}}),
         2},
    };
    for (const HeaderCase& c : cases) {
        SCOPED_TRACE(c.what);
        sys::DecodedSound sound;
        // Old contents that the reader must replace. No accepted case expects three samples, so
        // leaving them in place, or adding the new ones after them, gives a wrong count.
        sound.samples = {7, 7, 7};
        const bool decoded = sys::decodeWave(c.file.data(), c.file.size(), sound);
        ASSERT_EQ(decoded, c.samples.has_value());
        // After a refusal nothing is asked of the contents of the sound.
        if (decoded) {
            EXPECT_EQ(sound.samples.size(), *c.samples);
        }
    }
}

}  // namespace
