// The game's audio objects, the same on every back end: a segment is a sound as the shared
// wave reader decoded it (16-bit, its own rate and channels: the only copy of it), a path
// remembers where the game last placed its sound, and the performance plays segments through
// the one mixer (mix.h), which the back end's stream pulls. Without a stream the game runs
// silent, but every file is still read and decoded, so a missing one still stops a set-up.
#include <memory>
#include <new>
#include <string>

#include "platform/contract.h"
#include "platform/mix.h"
#include "platform/platform.h"
#include "platform/sound_path.h"
#include "platform/wave.h"

namespace sys {

namespace {

int live = 0;

// Counts itself among the audio objects the game has not yet released.
struct Counted {
    Counted() { ++live; }
    ~Counted() { --live; }
    Counted(const Counted&) = delete;
    Counted& operator=(const Counted&) = delete;
};

void note(backend::SoundCall::Kind kind, const char* path = "", PlayKind play = PlayKind::Secondary,
          const SoundPosition& at = {}, bool repeats = false) {
    backend::soundCalled({kind, path, play, at.x, at.y, at.z, repeats});
}

class MixBuffer final : public Buffer3D, Counted {
public:
    explicit MixBuffer(std::shared_ptr<SoundPosition> position) : position_(std::move(position)) {}
    bool setPosition(float x, float y, float z) override {
        *position_ = {x, y, z};
        note(backend::SoundCall::Position, "", PlayKind::Secondary, *position_);
        return true;
    }

private:
    std::shared_ptr<SoundPosition> position_;
};

class MixPath final : public AudioPath, Counted {
public:
    std::unique_ptr<Buffer3D> buffer3D() override { return std::make_unique<MixBuffer>(position_); }
    const SoundPosition& position() const { return *position_; }

private:
    std::shared_ptr<SoundPosition> position_ = std::make_shared<SoundPosition>();
};

class MixSegment final : public Segment, Counted {
public:
    MixSegment(std::string path, DecodedSound sound) : path_(std::move(path)), sound_(std::move(sound)) {}
    ~MixSegment() override { mix::Mixer::instance().forget(sound_); }
    bool download(Performance& performance) override;
    bool setRepeats(bool forever) override {
        forever_ = forever;
        return true;
    }
    const std::string& path() const { return path_; }
    const DecodedSound& sound() const { return sound_; }
    bool forever() const { return forever_; }

private:
    std::string path_;
    DecodedSound sound_;
    bool forever_ = false;
};

class MixPerformance final : public Performance, Counted {
public:
    ~MixPerformance() override { stream_.reset(); }

    bool initAudio(int32_t) override {
        if (!stream_) stream_ = backend::openAudioStream(mix::Mixer::instance());
        return stream_ != nullptr;
    }
    bool playing() const { return stream_ != nullptr; }

    std::unique_ptr<AudioPath> createAudioPath3D(int32_t) override { return std::make_unique<MixPath>(); }

    bool playSegment(Segment& segment, PlayKind kind, AudioPath* path) override {
        const auto& sound = static_cast<const MixSegment&>(segment);
        const SoundPosition at = path ? static_cast<const MixPath*>(path)->position() : SoundPosition{};
        if (stream_) mix::Mixer::instance().play(sound.sound(), kind == PlayKind::Primary, sound.forever(), at.x);
        note(backend::SoundCall::Play, sound.path().c_str(), kind, at, sound.forever());
        return stream_ != nullptr;
    }

    bool stop() override {
        note(backend::SoundCall::Stop);
        if (stream_) mix::Mixer::instance().stopAll();
        return true;
    }

    void closeDown() override {
        note(backend::SoundCall::CloseDown);
        stream_.reset();
    }

private:
    std::unique_ptr<backend::AudioStream> stream_;
};

bool MixSegment::download(Performance& performance) {
    return static_cast<const MixPerformance&>(performance).playing();
}

class MixLoader final : public Loader, Counted {
public:
    std::unique_ptr<Segment> loadSegment(const char* path) override {
        DecodedSound decoded;
        if (!decodeSound(path, decoded)) return nullptr;
        std::unique_ptr<Segment> segment(new (std::nothrow) MixSegment(path, std::move(decoded)));
        if (segment) note(backend::SoundCall::Load, path);
        return segment;
    }
};

}  // namespace

std::unique_ptr<Loader> createLoader() { return std::make_unique<MixLoader>(); }
std::unique_ptr<Performance> createPerformance() { return std::make_unique<MixPerformance>(); }

int mix::liveAudioObjects() { return live; }

}  // namespace sys
