// Sound on WebAudio: every sound decoded by the shared wave decoder and handed to the page as
// it is loaded, which keeps it as an AudioBuffer. The music loops; effects play over it, panned
// by their position as the desktop pans them. The browser sums them and clips, out of the game's
// reach: every sound keeps the headroom that holds the music and the effects that may sound at
// once under the mix's ceiling, as on Windows. The page's audio context starts suspended until
// the player's first click or key, as browsers want: until then the game is silent.
#include <memory>
#include <new>

#include "platform/mix.h"
#include "platform/platform.h"
#include "platform/sound_path.h"
#include "platform/wave.h"
#include "platform/web/page.h"

namespace {

class WebSegment final : public sys::Segment {
public:
    explicit WebSegment(int id) : id_(id) {}
    ~WebSegment() override { page_freeSound(id_); }
    bool download(sys::Performance&) override { return true; }
    bool setRepeats(bool forever) override {
        forever_ = forever;
        return true;
    }
    int id() const { return id_; }
    bool forever() const { return forever_; }

private:
    int id_;
    bool forever_ = false;
};

class WebPerformance final : public sys::Performance {
public:
    bool initAudio(int32_t) override {
        constexpr int32_t effects = sys::mix::effectsAtOnce;
        return page_startAudio(effects, sys::mix::headroomGain(effects + 1)) != 0;
    }

    std::unique_ptr<sys::AudioPath> createAudioPath3D(int32_t) override {
        return std::make_unique<sys::PositionedPath>();
    }

    bool playSegment(sys::Segment& segment, sys::PlayKind kind, sys::AudioPath* path) override {
        const auto& sound = static_cast<const WebSegment&>(segment);
        const sys::StereoGains gains = sys::panGains(sys::PositionedPath::of(path));
        return page_playSound(sound.id(), kind == sys::PlayKind::Primary, sound.forever(),
                              gains.left, gains.right) != 0;
    }

    bool stop() override {
        page_stopSounds();
        return true;
    }

    void closeDown() override { page_stopSounds(); }
};

class WebLoader final : public sys::Loader {
public:
    std::unique_ptr<sys::Segment> loadSegment(const char* path) override {
        sys::DecodedSound decoded;
        if (!sys::decodeSound(path, decoded)) return nullptr;
        const int frames = int(decoded.samples.size() / size_t(decoded.channels));
        const int id = page_makeSound(path, decoded.samples.data(), frames, decoded.channels,
                                      decoded.frequency);
        std::unique_ptr<sys::Segment> segment(new (std::nothrow) WebSegment(id));
        if (!segment) page_freeSound(id);
        return segment;
    }
};

}  // namespace

namespace sys {

std::unique_ptr<Loader> createLoader() { return std::make_unique<WebLoader>(); }
std::unique_ptr<Performance> createPerformance() { return std::make_unique<WebPerformance>(); }

}  // namespace sys
