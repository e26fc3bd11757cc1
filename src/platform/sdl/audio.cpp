// The SDL back end's sound: SDL's own audio device, opened by the game's performance at every
// set-up, whose callback, on SDL's audio thread, takes each buffer from the shared mixer. SDL
// converts the mixer's floats to what the device takes; the rate is the mixer's where the device
// plays it, else the device's own, which the mixer then renders at.
#include <SDL.h>

#include "platform/contract.h"
#include "platform/mix.h"
#include "platform/sdl/sdl_backend.h"

namespace {

// About 12 ms a buffer at 44100 Hz: a shot leaves the mixer soon after the click.
constexpr Uint16 bufferFrames = 512;

class SdlStream;
SdlStream* open = nullptr;  // the stream playing, if any

class SdlStream final : public sys::backend::AudioStream {
public:
    SdlStream(SDL_AudioDeviceID device, int32_t rate, sys::mix::Mixer& mixer) : device_(device) {
        mixer.start(rate);
        open = this;
        SDL_PauseAudioDevice(device_, 0);
    }
    ~SdlStream() override {
        close();
        if (open == this) open = nullptr;
    }

    // Once closed, the callback is never called again.
    void close() {
        if (!device_) return;
        SDL_CloseAudioDevice(device_);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        device_ = 0;
    }

    static void pull(void* mixer, Uint8* stream, int bytes) {
        static_cast<sys::mix::Mixer*>(mixer)->render(reinterpret_cast<float*>(stream),
                                                     size_t(bytes) / (2 * sizeof(float)));
    }

private:
    SDL_AudioDeviceID device_;
};

}  // namespace

namespace sys {

std::unique_ptr<backend::AudioStream> backend::openAudioStream(mix::Mixer& mixer) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return nullptr;
    SDL_AudioSpec want{};
    want.freq = mix::preferredRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = bufferFrames;
    want.callback = SdlStream::pull;
    want.userdata = &mixer;
    SDL_AudioSpec have{};
    const SDL_AudioDeviceID device =
        SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device == 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    return std::make_unique<SdlStream>(device, have.freq, mixer);
}

void backend::soundCalled(const SoundCall&) {}

void sdl::closeAudio() {
    if (open) open->close();
}

}  // namespace sys
