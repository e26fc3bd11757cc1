#include "platform/wave.h"

#include <SDL.h>

#include <cstring>

#include "platform/platform.h"

namespace sys {

namespace {
constexpr size_t largestSoundFile = 64u << 20;
}

bool decodeSound(const char* path, DecodedSound& out) {
    std::vector<uint8_t> file;
    if (!readFile(path, file, false) || file.empty() || file.size() > largestSoundFile)
        return false;
    SDL_RWops* stream = SDL_RWFromConstMem(file.data(), int(file.size()));
    if (!stream) return false;
    SDL_AudioSpec format{};
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV_RW(stream, 1, &format, &buffer, &length)) return false;
    if (format.channels < 1 || format.channels > 2 || format.freq < 8000 || format.freq > 192000) {
        SDL_FreeWAV(buffer);
        return false;
    }

    SDL_AudioCVT convert{};
    const int built = SDL_BuildAudioCVT(&convert, format.format, format.channels, format.freq,
                                        AUDIO_S16SYS, format.channels, format.freq);
    if (built < 0) {
        SDL_FreeWAV(buffer);
        return false;
    }
    std::vector<uint8_t> work(size_t(length) * size_t(convert.len_mult > 0 ? convert.len_mult : 1));
    std::memcpy(work.data(), buffer, length);
    SDL_FreeWAV(buffer);
    convert.buf = work.data();
    convert.len = int(length);
    if (built > 0 && SDL_ConvertAudio(&convert) != 0) return false;
    const size_t bytes = built > 0 ? size_t(convert.len_cvt) : size_t(length);

    out.frequency = format.freq;
    out.channels = format.channels;
    out.samples.resize(bytes / sizeof(int16_t));
    std::memcpy(out.samples.data(), work.data(), out.samples.size() * sizeof(int16_t));
    return true;
}

}  // namespace sys
