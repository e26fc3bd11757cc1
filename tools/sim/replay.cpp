// gallery-mix-replay AUDIO LOG FRAMES RATE OUT [s16]: the mix of the sounds a back end's test played,
// rendered here by the shared mixer as the headless back end renders it, to compare with what
// that back end's device was given. LOG has a line for each sound started, in order:
// "FRAME MUSIC X FILE" (the frame of the stream it started at, 1 for the music, where it was
// placed across, its file in the folder AUDIO); other lines are passed over. Writes FRAMES frames
// at RATE to OUT as interleaved stereo 32-bit floats, or with s16 as the 16-bit samples a stream
// of that format makes of them.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/mix.h"
#include "platform/wave.h"

int main(int argc, char** argv) {
    const bool sixteen = argc == 7 && std::string(argv[6]) == "s16";
    if (argc != 6 && !sixteen) {
        std::fprintf(stderr, "usage: gallery-mix-replay AUDIO LOG FRAMES RATE OUT [s16]\n");
        return 2;
    }
    const std::string audio = std::string(argv[1]) + "/";
    std::ifstream log(argv[2]);
    const size_t frames = size_t(std::strtoull(argv[3], nullptr, 10));
    const int32_t rate = int32_t(std::atoi(argv[4]));
    struct Cue {
        uint64_t frame;
        bool music;
        float x;
        std::unique_ptr<sys::DecodedSound> sound;
    };
    std::vector<Cue> cues;
    std::string line;
    while (std::getline(log, line)) {
        std::istringstream in(line);
        Cue cue{0, false, 0.0f, std::make_unique<sys::DecodedSound>()};
        int music = 0;
        std::string file;
        if (!(in >> cue.frame >> music >> cue.x >> file)) continue;
        cue.music = music != 0;
        if (!sys::decodeSound((audio + file).c_str(), *cue.sound)) {
            std::fprintf(stderr, "gallery-mix-replay: cannot read %s\n", file.c_str());
            return 1;
        }
        cues.push_back(std::move(cue));
    }
    sys::mix::Mixer mixer;
    mixer.start(rate);
    std::vector<float> out(2 * frames);
    size_t at = 0;
    for (const Cue& cue : cues) {
        const size_t to = std::min(frames, size_t(cue.frame));
        if (to > at) mixer.render(out.data() + 2 * at, to - at);
        at = std::max(at, to);
        mixer.play(*cue.sound, cue.music, cue.music, cue.x);
    }
    if (frames > at) mixer.render(out.data() + 2 * at, frames - at);
    std::ofstream file(argv[5], std::ios::binary);
    if (sixteen) {
        std::vector<int16_t> samples(out.size());
        for (size_t i = 0; i < out.size(); ++i) samples[i] = sys::mix::toSample16(out[i]);
        file.write(reinterpret_cast<const char*>(samples.data()), std::streamsize(samples.size() * sizeof(int16_t)));
    } else {
        file.write(reinterpret_cast<const char*>(out.data()), std::streamsize(out.size() * sizeof(float)));
    }
    return 0;
}
