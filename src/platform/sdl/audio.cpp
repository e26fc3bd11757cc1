// Sound on SDL2_mixer: every sound decoded by the shared wave decoder and converted to the
// mixer's format once, as it is loaded, then played on a channel of its own. The music loops on
// a reserved channel; effects go on any free channel over it, panned by their position. The
// mixer sums in floating point, every channel at a 32nd, so that nothing is cut however many
// sound together; the sum is then brought back to its level and its peaks limited to the
// ceiling of the mix. Without an audio device the game runs silent, but every file is still
// read and decoded. Memory for a sound is sized by its file: when there is not enough, the
// sound is refused like a bad file.
#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <new>

#include "platform/file_limits.h"
#include "platform/mix.h"
#include "platform/platform.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/sound_path.h"
#include "platform/wave.h"

namespace {

constexpr int mixerFrequency = 44100;
constexpr size_t mixerChannels = 2;
constexpr int mixerBufferFrames = 1024;
// Enough for a burst of gunfire, cries and explosions without one cutting another short.
constexpr int effectChannels = 31;
constexpr int musicChannel = 0;
// Each channel at this share of full scale: the sum of all of them cannot leave the range, even
// in a mixer that would cut floating-point samples there too. A power of two loses nothing.
constexpr int channelVolume = MIX_MAX_VOLUME / (1 + effectChannels);
constexpr float makeUpGain = float(MIX_MAX_VOLUME) / float(channelVolume);
static_assert(channelVolume * (1 + effectChannels) == MIX_MAX_VOLUME, "an exact share");
constexpr int effectGroup = 1;
// Frames handed to the resampler at a time, so its own buffers stay small.
constexpr size_t resampledFrames = 16384;
// SDL's resampler keeps back the last 512 frames of the lower of the two rates until more
// follow; twice that in silence lets them out.
constexpr size_t resamplerHeldFrames = 1024;

struct Mixer {
    bool open = false;
    int generation = 0;  // counts openings, so a sound converted for an old one is redone
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    std::unique_ptr<sys::mix::Limiter> limiter;  // on the mixer's own thread while it is open
};

Mixer& mixer() {
    static Mixer m;
    return m;
}

// What the mixer summed, back at the sounds' own level and limited to the ceiling.
void limitMix(void* limiter, Uint8* stream, int bytes) {
    static_cast<sys::mix::Limiter*>(limiter)->process(
        reinterpret_cast<float*>(stream), size_t(bytes) / (2 * sizeof(float)), makeUpGain);
}

bool openMixer() {
    Mixer& m = mixer();
    if (m.open) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    // Floating-point stereo whatever the device takes (SDL converts to that), at its own rate.
    if (Mix_OpenAudioDevice(mixerFrequency, AUDIO_F32SYS, int(mixerChannels), mixerBufferFrames,
                            nullptr, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_QuerySpec(&m.frequency, &m.format, &m.channels);
    Mix_AllocateChannels(1 + effectChannels);
    Mix_Volume(-1, channelVolume);
    Mix_ReserveChannels(1);
    Mix_GroupChannels(musicChannel + 1, effectChannels, effectGroup);
    m.limiter = std::make_unique<sys::mix::Limiter>(m.frequency);
    Mix_SetPostMix(limitMix, m.limiter.get());
    m.open = true;
    ++m.generation;
    return true;
}

class SdlSegment final : public sys::Segment {
public:
    // Converted once, at load, for the mixer that is open; the decoded samples are kept only
    // while there is no mixer to convert them for.
    explicit SdlSegment(sys::DecodedSound decoded) : decoded_(std::move(decoded)) {
        if (mixer().open && convert()) decoded_.samples = {};
    }
    ~SdlSegment() override { forgetChunk(); }

    bool download(sys::Performance&) override { return chunk() != nullptr; }
    bool setRepeats(bool forever) override {
        forever_ = forever;
        return true;
    }
    bool forever() const { return forever_; }

    // The sound in the open mixer's format; null while there is no mixer.
    Mix_Chunk* chunk() {
        const Mixer& m = mixer();
        if (!m.open) return nullptr;
        if (generation_ != m.generation && !convert()) return nullptr;
        return &chunk_;
    }

private:
    bool convert() {
        const Mixer& m = mixer();
        forgetChunk();
        // Converted for a mixer since closed: the decoded samples went at load.
        if (decoded_.samples.empty() && !converted_.empty()) return false;
        if (m.frequency == decoded_.frequency) {
            // At the mixer's rate already: every sample as a float, a mono sound on both sides.
            const size_t channels = size_t(decoded_.channels);
            const size_t frames = decoded_.samples.size() / channels;
            if (!sys::resizeBuffer(converted_, frames * mixerChannels)) return false;
            for (size_t i = 0; i < frames; ++i)
                for (size_t side = 0; side < mixerChannels; ++side)
                    converted_[i * mixerChannels + side] =
                        float(decoded_.samples[i * channels + side % channels]) / 32768.0f;
        } else if (!resample(m)) {
            return false;
        }
        chunk_ = Mix_Chunk{0, reinterpret_cast<Uint8*>(converted_.data()),
                           Uint32(converted_.size() * sizeof(float)), MIX_MAX_VOLUME};
        generation_ = m.generation;
        return true;
    }

    // Into the mixer's channels and rate, a part at a time, in one buffer sized once. SDL's
    // resampler holds back the last few hundred frames it is given, even when flushed: silence
    // after the sound lets them out, and the result is cut to the sound's own length.
    bool resample(const Mixer& m) {
        const size_t channels = size_t(decoded_.channels);
        const size_t frames = decoded_.samples.size() / channels;
        const uint64_t from = uint64_t(decoded_.frequency), to = uint64_t(m.frequency);
        const size_t padding = resamplerHeldFrames * size_t((from + to - 1) / to);  // at `from`
        const size_t length = size_t((uint64_t(frames) * to + from / 2) / from);
        const size_t longest = length + size_t((uint64_t(padding) * to + from - 1) / from) + 64;
        if (!sys::resizeBuffer(converted_, longest * size_t(m.channels))) return false;
        SDL_AudioStream* stream = SDL_NewAudioStream(AUDIO_S16SYS, Uint8(channels), int(from),
                                                     m.format, Uint8(m.channels), int(to));
        if (!stream) return false;
        size_t got = 0;
        // Takes what the stream has ready; false when it holds more than the buffer has room for.
        auto drain = [&] {
            const size_t room = (converted_.size() - got) * sizeof(float);
            const int n = SDL_AudioStreamGet(stream, converted_.data() + got,
                                             int(std::min<size_t>(room, size_t(1) << 30)));
            if (n < 0) return false;
            got += size_t(n) / sizeof(float);
            return SDL_AudioStreamAvailable(stream) == 0;
        };
        // Frames from `samples` (silence when null), a part at a time.
        static const int16_t silence[resampledFrames * 2] = {};
        auto put = [&](const int16_t* samples, size_t count) {
            for (size_t at = 0; at < count; at += resampledFrames) {
                const size_t part = std::min(resampledFrames, count - at) * channels;
                const int16_t* data = samples ? samples + at * channels : silence;
                if (SDL_AudioStreamPut(stream, data, int(part * sizeof(int16_t))) != 0 || !drain())
                    return false;
            }
            return true;
        };
        bool ok = put(decoded_.samples.data(), frames) && put(nullptr, padding);
        ok = ok && SDL_AudioStreamFlush(stream) == 0 && drain();
        SDL_FreeAudioStream(stream);
        converted_.resize(ok ? std::min(got, length * size_t(m.channels)) : 0);
        return ok;
    }

    // No channel may go on reading the samples once they are gone.
    void forgetChunk() {
        const Mixer& m = mixer();
        if (m.open && generation_ == m.generation)
            for (int channel = 0; channel <= effectChannels; ++channel)
                if (Mix_GetChunk(channel) == &chunk_) Mix_HaltChannel(channel);
        generation_ = 0;
    }

    sys::DecodedSound decoded_;
    std::vector<float> converted_;  // in the mixer's format
    Mix_Chunk chunk_{};
    int generation_ = 0;
    bool forever_ = false;
};

void pan(int channel, const sys::SoundPosition& position) {
    const sys::StereoGains gains = sys::panGains(position);
    Mix_SetPanning(channel, Uint8(std::lround(gains.left * 255.0f)),
                   Uint8(std::lround(gains.right * 255.0f)));
}

class SdlPerformance final : public sys::Performance {
public:
    ~SdlPerformance() override { closeDown(); }

    bool initAudio(int32_t) override {
        opened_ = openMixer();
        return opened_;
    }

    std::unique_ptr<sys::AudioPath> createAudioPath3D(int32_t) override {
        return std::make_unique<sys::PositionedPath>();
    }

    bool playSegment(sys::Segment& segment, sys::PlayKind kind, sys::AudioPath* path) override {
        auto& sound = static_cast<SdlSegment&>(segment);
        Mix_Chunk* chunk = sound.chunk();
        if (!chunk) return false;
        int channel = musicChannel;
        if (kind == sys::PlayKind::Secondary) {
            channel = Mix_GroupAvailable(effectGroup);
            if (channel < 0) channel = Mix_GroupOldest(effectGroup);
            if (channel < 0) return false;
        }
        // A channel drops its panning when it stops, so it is set on a silent channel.
        Mix_HaltChannel(channel);
        pan(channel, sys::PositionedPath::of(path));
        return Mix_PlayChannel(channel, chunk, sound.forever() ? -1 : 0) >= 0;
    }

    bool stop() override {
        if (mixer().open) Mix_HaltChannel(-1);
        return true;
    }

    void closeDown() override {
        if (opened_) sys::sdl::closeMixer();
        opened_ = false;
    }

private:
    bool opened_ = false;
};

class SdlLoader final : public sys::Loader {
public:
    std::unique_ptr<sys::Segment> loadSegment(const char* path) override {
        sys::DecodedSound decoded;
        if (!sys::decodeSound(path, decoded)) return nullptr;
        std::unique_ptr<SdlSegment> segment(new (std::nothrow) SdlSegment(std::move(decoded)));
        // A sound the open mixer has no room for is refused now, not when it is to be played.
        if (!segment || (mixer().open && !segment->chunk())) return nullptr;
        return segment;
    }
};

}  // namespace

namespace sys {

void sdl::closeMixer() {
    Mixer& m = mixer();
    if (!m.open) return;
    Mix_HaltChannel(-1);
    // The limiter goes with this mixer: a mixer opened later must not start on the old one.
    Mix_SetPostMix(nullptr, nullptr);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    m.limiter.reset();
    m.open = false;
}

std::unique_ptr<Loader> createLoader() { return std::make_unique<SdlLoader>(); }
std::unique_ptr<Performance> createPerformance() { return std::make_unique<SdlPerformance>(); }

}  // namespace sys
