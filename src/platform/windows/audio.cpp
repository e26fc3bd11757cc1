// The Windows back end's sound: one DirectSound streaming buffer, 16-bit stereo at the mixer's
// rate, looping, which a thread of the stream's own keeps filled from the shared mixer a few tens
// of milliseconds ahead of where DirectSound plays. DirectSound brings it to the device's rate.
#include <windows.h>
#include <mmsystem.h>
#include <dsound.h>

#include <atomic>
#include <thread>
#include <vector>

#include "platform/contract.h"
#include "platform/mix.h"
#include "platform/windows/windows_backend.h"

namespace {

constexpr DWORD frameBytes = 2 * sizeof(int16_t);
constexpr DWORD bufferFrames = sys::mix::preferredRate / 5;  // 200 ms
// How far ahead of the play cursor the buffer is kept filled, and how often it is topped up.
constexpr DWORD aheadFrames = sys::mix::preferredRate * 40 / 1000;
constexpr DWORD wakeMs = 5;

using sys::windows::release;

class WinStream final : public sys::backend::AudioStream {
public:
    WinStream(IDirectSound8* device, IDirectSoundBuffer* buffer, sys::mix::Mixer& mixer)
        : device_(device), buffer_(buffer), mixer_(mixer) {
        mixer.start(sys::mix::preferredRate);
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

    // Renders up to `aheadFrames` past the play cursor, from where the last part ended (or from
    // the write cursor if DirectSound has played past it).
    void topUp(std::vector<float>& mixed) {
        DWORD play = 0, write = 0;
        if (FAILED(buffer_->GetCurrentPosition(&play, &write))) return;
        play /= frameBytes;
        write /= frameBytes;
        const DWORD queued = (written_ + bufferFrames - play) % bufferFrames;
        const DWORD safe = (write + bufferFrames - play) % bufferFrames;
        if (queued < safe || queued > bufferFrames / 2) written_ = write;
        const DWORD have = (written_ + bufferFrames - play) % bufferFrames;
        if (have >= aheadFrames) return;
        const DWORD frames = aheadFrames - have;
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
    DWORD written_ = 0;  // the frame of the buffer the next part goes to
    std::atomic<bool> stopping_{false};
    std::thread thread_;
};

WAVEFORMATEX streamFormat() {
    WAVEFORMATEX format{};
    format.wFormatTag = WAVE_FORMAT_PCM;
    format.nChannels = 2;
    format.nSamplesPerSec = DWORD(sys::mix::preferredRate);
    format.wBitsPerSample = 16;
    format.nBlockAlign = WORD(frameBytes);
    format.nAvgBytesPerSec = format.nSamplesPerSec * format.nBlockAlign;
    return format;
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
    WAVEFORMATEX format = streamFormat();
    DSBUFFERDESC desc{};
    desc.dwSize = sizeof desc;
    desc.dwFlags = DSBCAPS_GETCURRENTPOSITION2 | DSBCAPS_GLOBALFOCUS;
    desc.dwBufferBytes = bufferFrames * frameBytes;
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
    return std::make_unique<WinStream>(device, buffer, mixer);
}

void backend::soundCalled(const SoundCall&) {}

}  // namespace sys
