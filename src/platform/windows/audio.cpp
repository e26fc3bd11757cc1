// The Windows back end's sound: one DirectSound streaming buffer, 16-bit stereo at the rate the
// system mixes the device at (asked of its audio endpoint), looping, which a thread of the stream's own keeps filled from the shared mixer
// a few tens of milliseconds ahead of where DirectSound plays.
#include <windows.h>
#include <mmsystem.h>
#include <dsound.h>

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

#include "platform/contract.h"
#include "platform/mix.h"
#include "platform/windows/windows_backend.h"

// After DirectDraw's header, whose pixel format these would declare again.
#include <mmdeviceapi.h>
#include <audioclient.h>

namespace {

constexpr DWORD frameBytes = 2 * sizeof(int16_t);
// The buffer's length, and how far ahead of DirectSound's write cursor it is kept filled, in
// milliseconds; how often it is topped up.
constexpr DWORD bufferMs = 200;
constexpr DWORD aheadMs = 40;
constexpr DWORD wakeMs = 5;

using sys::windows::release;

class WinStream final : public sys::backend::AudioStream {
public:
    WinStream(IDirectSound8* device, IDirectSoundBuffer* buffer, int32_t rate, sys::mix::Mixer& mixer)
        : device_(device), buffer_(buffer), mixer_(mixer), bufferFrames(DWORD(rate) * bufferMs / 1000),
          aheadFrames(DWORD(rate) * aheadMs / 1000) {
        mixer.start(rate);
        DWORD play = 0, write = 0;
        buffer_->GetCurrentPosition(&play, &write);
        written_ = write / frameBytes;
        buffer_->Play(0, 0, DSBPLAY_LOOPING);
        thread_ = std::thread([this] { run(); });
    }
    ~WinStream() override {
        stopping_ = true;
        thread_.join();
        buffer_->Stop();
        release(buffer_);
        release(device_);
    }

private:
    void run() {
        std::vector<float> mixed;
        while (!stopping_) {
            topUp(mixed);
            Sleep(wakeMs);
        }
    }

    // Renders from where the last part ended up to `aheadFrames` past the farthest lead of the
    // write cursor.
    void topUp(std::vector<float>& mixed) {
        DWORD play = 0, write = 0;
        if (FAILED(buffer_->GetCurrentPosition(&play, &write))) return;
        play /= frameBytes;
        write /= frameBytes;
        // DirectSound has taken what lies before its write cursor already, and takes it in steps
        // of its own: the buffer is kept filled past the farthest it has reached.
        const DWORD taken = (write + bufferFrames - play) % bufferFrames;
        lead_ = std::max(lead_, taken);
        // Played past the end of what was written (the thread was held up): go on from there.
        const DWORD queued = (written_ + bufferFrames - play) % bufferFrames;
        if (queued > bufferFrames / 2) written_ = write;
        const DWORD have = (written_ + bufferFrames - play) % bufferFrames;
        const DWORD wanted = std::min(lead_ + aheadFrames, bufferFrames / 2);
        if (have >= wanted) return;
        const DWORD frames = wanted - have;
        mixed.resize(2 * size_t(frames));
        mixer_.render(mixed.data(), frames);
        void* part[2] = {nullptr, nullptr};
        DWORD bytes[2] = {0, 0};
        HRESULT locked = buffer_->Lock(written_ * frameBytes, frames * frameBytes, &part[0], &bytes[0],
                                       &part[1], &bytes[1], 0);
        if (locked == DSERR_BUFFERLOST && SUCCEEDED(buffer_->Restore()))
            locked = buffer_->Lock(written_ * frameBytes, frames * frameBytes, &part[0], &bytes[0],
                                   &part[1], &bytes[1], 0);
        if (FAILED(locked)) return;
        size_t at = 0;
        for (int p = 0; p < 2; ++p) {
            auto* out = static_cast<int16_t*>(part[p]);
            for (DWORD i = 0; i < bytes[p] / sizeof(int16_t); ++i) out[i] = sys::mix::toSample16(mixed[at++]);
        }
        buffer_->Unlock(part[0], bytes[0], part[1], bytes[1]);
        written_ = (written_ + frames) % bufferFrames;
    }

    IDirectSound8* device_;
    IDirectSoundBuffer* buffer_;
    sys::mix::Mixer& mixer_;
    const DWORD bufferFrames, aheadFrames;
    DWORD written_ = 0;  // the frame of the buffer the next part goes to
    DWORD lead_ = 0;     // the farthest DirectSound's write cursor was seen ahead of its play cursor
    std::atomic<bool> stopping_{false};
    std::thread thread_;
};

WAVEFORMATEX streamFormat(int32_t rate) {
    WAVEFORMATEX format{};
    format.wFormatTag = WAVE_FORMAT_PCM;
    format.nChannels = 2;
    format.nSamplesPerSec = DWORD(rate);
    format.wBitsPerSample = 16;
    format.nBlockAlign = WORD(frameBytes);
    format.nAvgBytesPerSec = format.nSamplesPerSec * format.nBlockAlign;
    return format;
}

// The rate the system mixes the default device's sound at: the mix is rendered at it, so that
// nothing after the mixer resamples it. The mixer's own where the system does not say.
int32_t deviceRate() {
    int32_t rate = sys::mix::preferredRate;
    IMMDeviceEnumerator* devices = nullptr;
    IMMDevice* device = nullptr;
    IAudioClient* client = nullptr;
    WAVEFORMATEX* mixFormat = nullptr;
    if (SUCCEEDED(CoCreateInstance(__uuidof(MMDeviceEnumerator), nullptr, CLSCTX_ALL, __uuidof(IMMDeviceEnumerator),
                                   reinterpret_cast<void**>(&devices))) &&
        SUCCEEDED(devices->GetDefaultAudioEndpoint(eRender, eConsole, &device)) &&
        SUCCEEDED(device->Activate(__uuidof(IAudioClient), CLSCTX_ALL, nullptr, reinterpret_cast<void**>(&client))) &&
        SUCCEEDED(client->GetMixFormat(&mixFormat)) && mixFormat->nSamplesPerSec >= 8000 &&
        mixFormat->nSamplesPerSec <= 192000)
        rate = int32_t(mixFormat->nSamplesPerSec);
    CoTaskMemFree(mixFormat);
    release(client);
    release(device);
    release(devices);
    return rate;
}

}  // namespace

namespace sys {

std::unique_ptr<backend::AudioStream> backend::openAudioStream(mix::Mixer& mixer) {
    IDirectSound8* device = nullptr;
    if (FAILED(DirectSoundCreate8(nullptr, &device, nullptr))) return nullptr;
    HWND owner = windows::window();
    if (FAILED(device->SetCooperativeLevel(owner ? owner : GetDesktopWindow(), DSSCL_PRIORITY))) {
        release(device);
        return nullptr;
    }
    const int32_t rate = deviceRate();
    WAVEFORMATEX format = streamFormat(rate);
    DSBUFFERDESC desc{};
    desc.dwSize = sizeof desc;
    desc.dwFlags = DSBCAPS_GETCURRENTPOSITION2 | DSBCAPS_GLOBALFOCUS;
    desc.dwBufferBytes = DWORD(rate) * bufferMs / 1000 * frameBytes;
    desc.lpwfxFormat = &format;
    IDirectSoundBuffer* buffer = nullptr;
    if (FAILED(device->CreateSoundBuffer(&desc, &buffer, nullptr))) {
        release(device);
        return nullptr;
    }
    // Silence until the first part is written.
    void* part = nullptr;
    DWORD bytes = 0;
    if (SUCCEEDED(buffer->Lock(0, 0, &part, &bytes, nullptr, nullptr, DSBLOCK_ENTIREBUFFER))) {
        ZeroMemory(part, bytes);
        buffer->Unlock(part, bytes, nullptr, 0);
    }
    return std::make_unique<WinStream>(device, buffer, rate, mixer);
}

void backend::soundCalled(const SoundCall&) {}

}  // namespace sys
