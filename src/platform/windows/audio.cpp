// Sound on DirectSound: every sound decoded by the shared wave reader. An effect plays from a
// 3-D buffer of its own (mono, as 3-D buffers must be), placed just before it starts; a few
// copies of the buffer let an effect sound again before the last one has ended. The music plays
// from a plain looping buffer, in stereo. Without a sound device the game runs silent, but every
// file is still read and decoded.
//
// DirectSound sums the buffers itself and clips the sum, out of the game's reach, and a buffer's
// volume can only attenuate: the mix is kept under its ceiling by headroom instead of a limiter.
// At most `effectsAtOnce` effects sound together (a further one stops the oldest), and every
// buffer, the music's too, plays at the volume that keeps all of them at full scale on one side
// under the ceiling. The balance of the sounds stays as the files have it, all a few steps lower.
#include <windows.h>
#include <mmsystem.h>
#include <dsound.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/mix.h"
#include "platform/platform.h"
#include "platform/sound_path.h"
#include "platform/wave.h"
#include "platform/windows/windows_backend.h"

namespace {

// Copies of one effect that may sound at once; a further play restarts the oldest.
constexpr size_t voicesPerEffect = 4;
constexpr size_t effectsAtOnce = size_t(sys::mix::effectsAtOnce);
// Those and the music, each at most full scale on either side: a 3-D buffer as near as the game
// places it sounds at its own volume on the near side and quieter on the far one.
const LONG bufferVolume = sys::mix::hundredthsOfDecibel(sys::mix::headroomGain(effectsAtOnce + 1));

using sys::windows::release;

class WinPerformance;

class WinSegment final : public sys::Segment {
public:
    explicit WinSegment(sys::DecodedSound decoded) : decoded_(std::move(decoded)) {}
    ~WinSegment() override;

    bool download(sys::Performance& performance) override;
    bool setRepeats(bool forever) override {
        forever_ = forever;
        return true;
    }

    bool play(bool asMusic, const sys::SoundPosition& position);
    void stop();
    // The device is going: every buffer made on it goes first.
    void detach() {
        forgetBuffers();
        performance_ = nullptr;
    }

private:
    void forgetBuffers();
    IDirectSoundBuffer* makeBuffer(bool asMusic);
    IDirectSoundBuffer* freeVoice();

    sys::DecodedSound decoded_;
    WinPerformance* performance_ = nullptr;
    IDirectSoundBuffer* music_ = nullptr;
    std::vector<IDirectSoundBuffer*> voices_;  // the first is the original, the rest duplicates
    size_t nextToReuse_ = 0;
    bool forever_ = false;
};

class WinPerformance final : public sys::Performance {
public:
    ~WinPerformance() override { closeDown(); }

    bool initAudio(int32_t) override {
        if (device_) return true;
        if (FAILED(DirectSoundCreate8(nullptr, &device_, nullptr))) {
            device_ = nullptr;
            return false;
        }
        HWND owner = sys::windows::window();
        if (FAILED(device_->SetCooperativeLevel(owner ? owner : GetDesktopWindow(), DSSCL_PRIORITY))) {
            release(device_);
            return false;
        }
        return true;
    }

    std::unique_ptr<sys::AudioPath> createAudioPath3D(int32_t) override {
        return std::make_unique<sys::PositionedPath>();
    }

    bool playSegment(sys::Segment& segment, sys::PlayKind kind, sys::AudioPath* path) override {
        auto& sound = static_cast<WinSegment&>(segment);
        if (!device_ || !sound.download(*this)) return false;
        const bool asMusic = kind == sys::PlayKind::Primary;
        // The primary sound replaces the one before it.
        if (asMusic && music_ && music_ != &sound) music_->stop();
        if (asMusic) music_ = &sound;
        return sound.play(asMusic, sys::PositionedPath::of(path));
    }

    bool stop() override {
        for (WinSegment* segment : segments_) segment->stop();
        return true;
    }

    void closeDown() override {
        for (WinSegment* segment : segments_) segment->detach();
        segments_.clear();
        sounding_.clear();
        music_ = nullptr;
        release(device_);
    }

    IDirectSound8* device() const { return device_; }
    void adopt(WinSegment* segment) {
        if (std::find(segments_.begin(), segments_.end(), segment) == segments_.end())
            segments_.push_back(segment);
    }
    void forget(WinSegment* segment) {
        segments_.erase(std::remove(segments_.begin(), segments_.end(), segment), segments_.end());
        forgetVoices(segment);
        if (music_ == segment) music_ = nullptr;
    }

    // Makes room for `voice` of `segment` to sound: the oldest effects stop while there are
    // as many as may sound at once.
    void makeRoom(WinSegment* segment, IDirectSoundBuffer* voice) {
        auto done = [voice](const Sounding& s) {
            DWORD status = 0;
            return s.voice == voice || FAILED(s.voice->GetStatus(&status)) ||
                   !(status & DSBSTATUS_PLAYING);
        };
        sounding_.erase(std::remove_if(sounding_.begin(), sounding_.end(), done), sounding_.end());
        while (sounding_.size() >= effectsAtOnce) {
            sounding_.front().voice->Stop();
            sounding_.erase(sounding_.begin());
        }
        sounding_.push_back({segment, voice});
    }
    // The segment's buffers are going.
    void forgetVoices(WinSegment* segment) {
        sounding_.erase(std::remove_if(sounding_.begin(), sounding_.end(),
                                       [segment](const Sounding& s) { return s.segment == segment; }),
                        sounding_.end());
    }

private:
    struct Sounding {
        WinSegment* segment;
        IDirectSoundBuffer* voice;
    };
    IDirectSound8* device_ = nullptr;
    std::vector<WinSegment*> segments_;  // those holding buffers made on the device
    WinSegment* music_ = nullptr;
    std::vector<Sounding> sounding_;  // the effects started and maybe still sounding, oldest first
};

WinSegment::~WinSegment() {
    if (performance_) performance_->forget(this);
    forgetBuffers();
}

bool WinSegment::download(sys::Performance& performance) {
    auto& owner = static_cast<WinPerformance&>(performance);
    if (!owner.device()) return false;
    if (performance_ != &owner) {
        forgetBuffers();
        if (performance_) performance_->forget(this);
        performance_ = &owner;
        owner.adopt(this);
    }
    return true;
}

// A buffer holding the whole sound: 16-bit, stereo for the music, mixed down to mono for an
// effect placed in 3-D.
IDirectSoundBuffer* WinSegment::makeBuffer(bool asMusic) {
    const int32_t channels = asMusic ? decoded_.channels : 1;
    const size_t frames = decoded_.samples.size() / size_t(std::max(decoded_.channels, 1));
    const size_t bytes = std::max<size_t>(frames * size_t(channels) * sizeof(int16_t), 4);
    WAVEFORMATEX format{};
    format.wFormatTag = WAVE_FORMAT_PCM;
    format.nChannels = WORD(channels);
    format.nSamplesPerSec = DWORD(decoded_.frequency);
    format.wBitsPerSample = 16;
    format.nBlockAlign = WORD(channels * 2);
    format.nAvgBytesPerSec = format.nSamplesPerSec * format.nBlockAlign;
    DSBUFFERDESC desc{};
    desc.dwSize = sizeof desc;
    desc.dwFlags = DSBCAPS_GETCURRENTPOSITION2 | DSBCAPS_GLOBALFOCUS | DSBCAPS_CTRLVOLUME |
                   (asMusic ? 0 : DSBCAPS_CTRL3D);
    desc.dwBufferBytes = DWORD(bytes);
    desc.lpwfxFormat = &format;
    if (!asMusic) desc.guid3DAlgorithm = DS3DALG_DEFAULT;
    IDirectSoundBuffer* buffer = nullptr;
    if (FAILED(performance_->device()->CreateSoundBuffer(&desc, &buffer, nullptr))) return nullptr;

    void* part1 = nullptr;
    void* part2 = nullptr;
    DWORD bytes1 = 0, bytes2 = 0;
    if (FAILED(buffer->Lock(0, DWORD(bytes), &part1, &bytes1, &part2, &bytes2, 0))) {
        buffer->Release();
        return nullptr;
    }
    auto* out = static_cast<int16_t*>(part1);
    std::memset(out, 0, bytes1);
    const int16_t* in = decoded_.samples.data();
    if (channels == decoded_.channels) {
        std::memcpy(out, in, std::min<size_t>(bytes1, decoded_.samples.size() * sizeof(int16_t)));
    } else {
        for (size_t i = 0; i < frames && i < bytes1 / 2; ++i) {
            int32_t sum = 0;
            for (int32_t c = 0; c < decoded_.channels; ++c) sum += in[i * decoded_.channels + c];
            out[i] = int16_t(sum / decoded_.channels);
        }
    }
    buffer->Unlock(part1, bytes1, part2, bytes2);
    return buffer;
}

IDirectSoundBuffer* WinSegment::freeVoice() {
    for (IDirectSoundBuffer* voice : voices_) {
        DWORD status = 0;
        if (SUCCEEDED(voice->GetStatus(&status)) && !(status & DSBSTATUS_PLAYING)) return voice;
    }
    if (voices_.empty()) {
        if (IDirectSoundBuffer* original = makeBuffer(false)) voices_.push_back(original);
        return voices_.empty() ? nullptr : voices_.front();
    }
    if (voices_.size() < voicesPerEffect) {
        IDirectSoundBuffer* copy = nullptr;
        if (SUCCEEDED(performance_->device()->DuplicateSoundBuffer(voices_.front(), &copy))) {
            voices_.push_back(copy);
            return copy;
        }
    }
    IDirectSoundBuffer* oldest = voices_[nextToReuse_ % voices_.size()];
    ++nextToReuse_;
    oldest->Stop();
    return oldest;
}

bool WinSegment::play(bool asMusic, const sys::SoundPosition& position) {
    if (!performance_ || !performance_->device()) return false;
    IDirectSoundBuffer* buffer = nullptr;
    if (asMusic) {
        if (!music_) music_ = makeBuffer(true);
        buffer = music_;
    } else {
        buffer = freeVoice();
    }
    if (!buffer) return false;
    buffer->Stop();
    buffer->SetCurrentPosition(0);
    buffer->SetVolume(bufferVolume);
    if (!asMusic) {
        performance_->makeRoom(this, buffer);
        IDirectSound3DBuffer* controls = nullptr;
        if (SUCCEEDED(buffer->QueryInterface(IID_IDirectSound3DBuffer,
                                             reinterpret_cast<void**>(&controls)))) {
            controls->SetPosition(position.x, position.y, position.z, DS3D_IMMEDIATE);
            controls->Release();
        }
    }
    return SUCCEEDED(buffer->Play(0, 0, forever_ ? DSBPLAY_LOOPING : 0));
}

void WinSegment::stop() {
    if (music_) music_->Stop();
    for (IDirectSoundBuffer* voice : voices_) voice->Stop();
}

void WinSegment::forgetBuffers() {
    stop();
    if (performance_) performance_->forgetVoices(this);
    release(music_);
    for (IDirectSoundBuffer*& voice : voices_) release(voice);
    voices_.clear();
    nextToReuse_ = 0;
}

class WinLoader final : public sys::Loader {
public:
    std::unique_ptr<sys::Segment> loadSegment(const char* path) override {
        sys::DecodedSound decoded;
        if (!sys::decodeSound(path, decoded)) return nullptr;
        return std::make_unique<WinSegment>(std::move(decoded));
    }
};

}  // namespace

namespace sys {

std::unique_ptr<Loader> createLoader() { return std::make_unique<WinLoader>(); }
std::unique_ptr<Performance> createPerformance() { return std::make_unique<WinPerformance>(); }

}  // namespace sys
