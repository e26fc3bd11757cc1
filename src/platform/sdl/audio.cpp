// Sound on SDL2_mixer: every sound decoded by the shared wave decoder and converted to the
// mixer's format once, as it is loaded, then played on a channel of its own. The music loops on a reserved channel; effects go
// on any free channel over it, panned by their position. Without an audio device the game runs
// silent, but every file is still read and decoded.
#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>
#include <memory>

#include "platform/platform.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/wave.h"

namespace {

constexpr int mixerFrequency = 44100;
constexpr int mixerChannels = 2;
constexpr int mixerBufferFrames = 1024;
// Enough for a burst of gunfire, cries and explosions without one cutting another short.
constexpr int effectChannels = 31;
constexpr int musicChannel = 0;
constexpr int effectGroup = 1;
constexpr float halfPi = 1.5707963f;

struct Mixer {
    bool open = false;
    int generation = 0;  // counts openings, so a sound converted for an old one is redone
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
};

Mixer& mixer() {
    static Mixer m;
    return m;
}

bool openMixer() {
    Mixer& m = mixer();
    if (m.open) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (Mix_OpenAudio(mixerFrequency, AUDIO_S16SYS, mixerChannels, mixerBufferFrames) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_QuerySpec(&m.frequency, &m.format, &m.channels);
    Mix_AllocateChannels(1 + effectChannels);
    Mix_ReserveChannels(1);
    Mix_GroupChannels(musicChannel + 1, effectChannels, effectGroup);
    m.open = true;
    ++m.generation;
    return true;
}

struct Position {
    float x = 0, y = 0, z = 0;
};

class SdlBuffer final : public sys::Buffer3D {
public:
    explicit SdlBuffer(std::shared_ptr<Position> position) : position_(std::move(position)) {}
    bool setPosition(float x, float y, float z) override {
        *position_ = {x, y, z};
        return true;
    }

private:
    std::shared_ptr<Position> position_;
};

class SdlPath final : public sys::AudioPath {
public:
    std::unique_ptr<sys::Buffer3D> buffer3D() override {
        return std::make_unique<SdlBuffer>(position);
    }
    std::shared_ptr<Position> position = std::make_shared<Position>();
};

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
        if (m.format == AUDIO_S16SYS && m.channels == decoded_.channels &&
            m.frequency == decoded_.frequency) {
            // Already the mixer's own format: the samples are taken over as they are.
            converted_ = std::move(decoded_.samples);
        } else if (!resample(m)) {
            return false;
        }
        chunk_ = Mix_Chunk{0, reinterpret_cast<Uint8*>(converted_.data()),
                           Uint32(converted_.size() * sizeof(int16_t)), MIX_MAX_VOLUME};
        generation_ = m.generation;
        return true;
    }

    // Into the mixer's channels and rate, in one buffer of the final size.
    bool resample(const Mixer& m) {
        if (m.format != AUDIO_S16SYS) return false;
        SDL_AudioStream* stream = SDL_NewAudioStream(AUDIO_S16SYS, Uint8(decoded_.channels),
                                                     decoded_.frequency, m.format,
                                                     Uint8(m.channels), m.frequency);
        if (!stream) return false;
        const int bytes = int(decoded_.samples.size() * sizeof(int16_t));
        if (SDL_AudioStreamPut(stream, decoded_.samples.data(), bytes) != 0 ||
            SDL_AudioStreamFlush(stream) != 0) {
            SDL_FreeAudioStream(stream);
            return false;
        }
        converted_.resize(size_t(SDL_AudioStreamAvailable(stream)) / sizeof(int16_t));
        const int got = SDL_AudioStreamGet(stream, converted_.data(),
                                           int(converted_.size() * sizeof(int16_t)));
        SDL_FreeAudioStream(stream);
        if (got < 0) return false;
        converted_.resize(size_t(got) / sizeof(int16_t));
        return true;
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
    std::vector<int16_t> converted_;  // in the mixer's format
    Mix_Chunk chunk_{};
    int generation_ = 0;
    bool forever_ = false;
};

// Constant power: the two sides' squares always add up to the same loudness.
void pan(int channel, const Position& position) {
    const float x = position.x < -0.5f ? -0.5f : position.x > 0.5f ? 0.5f : position.x;
    const float angle = (x + 0.5f) * halfPi;
    Mix_SetPanning(channel, Uint8(std::lround(std::cos(angle) * 255.0f)),
                   Uint8(std::lround(std::sin(angle) * 255.0f)));
}

class SdlPerformance final : public sys::Performance {
public:
    ~SdlPerformance() override { closeDown(); }

    bool initAudio(int32_t) override {
        opened_ = openMixer();
        return opened_;
    }

    std::unique_ptr<sys::AudioPath> createAudioPath3D(int32_t) override {
        return std::make_unique<SdlPath>();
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
        pan(channel, path ? *static_cast<SdlPath*>(path)->position : Position{});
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
        return std::make_unique<SdlSegment>(std::move(decoded));
    }
};

}  // namespace

namespace sys {

void sdl::closeMixer() {
    Mixer& m = mixer();
    if (!m.open) return;
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    m.open = false;
}

std::unique_ptr<Loader> createLoader() { return std::make_unique<SdlLoader>(); }
std::unique_ptr<Performance> createPerformance() { return std::make_unique<SdlPerformance>(); }

}  // namespace sys
