// Sound files decoded to 16-bit PCM by the shared platform code, without SDL, so that every back
// end accepts exactly the same files. Game code never includes this.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace sys {

struct DecodedSound {
    int32_t frequency = 0;
    int32_t channels = 0;
    std::vector<int16_t> samples;  // interleaved
};

// Decodes the bytes of a RIFF WAVE file: integer PCM of 8, 16, 24 or 32 bits or 32-bit float
// (plain or WAVE_FORMAT_EXTENSIBLE), 1 or 2 channels, 8000 to 192000 Hz. The headers are checked
// before anything is allocated; false for anything else, for a chunk that runs past the end of the
// file, and when memory is short. An empty data chunk is a silent sound.
bool decodeWave(const uint8_t* data, size_t size, DecodedSound& out);

// False when the file is missing, too large, or not a sound decodeWave accepts. A sound the
// read-ahead (read_ahead.h) holds is taken from it.
bool decodeSound(const char* path, DecodedSound& out);

// The same read now; and the one the read-ahead holds of `path`: true with whether it was
// decoded, false when it holds none.
bool readSound(const char* path, DecodedSound& out);
bool takeSoundReadAhead(const char* path, bool& decoded, DecodedSound& sound);

}  // namespace sys
