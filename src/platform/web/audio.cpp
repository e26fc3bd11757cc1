// The browser back end's sound: the page's one audio node (audio.js) pulls each block of the mix
// from the shared mixer, compiled into the game's WebAssembly, through web_mixAudio. The node
// runs in the page's own turns, between the game's, so the mixer is never entered twice at once.
#include <emscripten.h>

#include <vector>

#include "platform/contract.h"
#include "platform/mix.h"
#include "platform/web/page.h"

namespace {

sys::mix::Mixer* playing = nullptr;  // the mixer of the open stream
std::vector<float> block;

class WebStream final : public sys::backend::AudioStream {
public:
    WebStream(sys::mix::Mixer& mixer, int rate) {
        mixer.start(rate);
        playing = &mixer;
        page_startStream();
    }
    ~WebStream() override {
        page_closeAudio();
        playing = nullptr;
    }
};

}  // namespace

extern "C" {

// The next `frames` frames of the mix, interleaved stereo; null while no stream is open.
EMSCRIPTEN_KEEPALIVE const float* web_mixAudio(int frames) {
    if (!playing || frames <= 0) return nullptr;
    block.resize(2 * size_t(frames));
    playing->render(block.data(), size_t(frames));
    return block.data();
}

}  // extern "C"

namespace sys {

std::unique_ptr<backend::AudioStream> backend::openAudioStream(mix::Mixer& mixer) {
    const int rate = page_openAudio(mix::preferredRate);
    if (rate <= 0) return nullptr;
    return std::make_unique<WebStream>(mixer, rate);
}

// The page keeps what was played, and at which frame of the stream, for tests.
void backend::soundCalled(const SoundCall& call) {
    if (call.kind == SoundCall::Play)
        page_notePlay(call.path, call.play == PlayKind::Primary, call.repeats, call.x,
                      double(mix::Mixer::instance().lastStart()));
}

}  // namespace sys
