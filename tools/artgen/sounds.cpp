// The default sounds: the music and twelve effects, synthesized and written as 16-bit WAVE files
// under DIR/Audio with the names the game reads.
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <string>

#include "artgen/artgen.h"
#include "artgen/sounds_dsp.h"

namespace synth {

std::vector<int16_t> toPcm(const Signal& left, const Signal* right) {
    std::vector<int16_t> out;
    out.reserve(left.size() * (right ? 2 : 1));
    auto put = [&out](float v) {
        const float scaled = std::fmax(-1.0f, std::fmin(1.0f, v)) * 32767.0f;
        out.push_back(int16_t(std::lrint(scaled)));
    };
    for (size_t i = 0; i < left.size(); ++i) {
        put(left[i]);
        if (right) put((*right)[i]);
    }
    return out;
}

bool writeWave(const char* path, const std::vector<int16_t>& samples, int32_t channels) {
    std::vector<uint8_t> bytes;
    auto put16 = [&bytes](uint32_t v) {
        bytes.push_back(uint8_t(v));
        bytes.push_back(uint8_t(v >> 8));
    };
    auto put32 = [&put16](uint32_t v) {
        put16(v & 0xFFFF);
        put16(v >> 16);
    };
    auto tag = [&bytes](const char* fourCc) { bytes.insert(bytes.end(), fourCc, fourCc + 4); };
    const uint32_t dataBytes = uint32_t(samples.size() * 2);
    const uint32_t blockAlign = uint32_t(channels) * 2;
    tag("RIFF");
    put32(36 + dataBytes);
    tag("WAVE");
    tag("fmt ");
    put32(16);
    put16(1);  // PCM
    put16(uint32_t(channels));
    put32(uint32_t(sampleRate));
    put32(uint32_t(sampleRate) * blockAlign);
    put16(blockAlign);
    put16(16);
    tag("data");
    put32(dataBytes);
    for (int16_t s : samples) put16(uint16_t(s));

    FILE* file = std::fopen(path, "wb");
    if (!file) return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    return std::fclose(file) == 0 && written;
}

}  // namespace synth

namespace {

using namespace synth;

// ---------------------------------------------------------------- shots

// A shot: a crack of bright noise whose brightness falls fast, a body thump that drops in pitch,
// and a short rumble of the room.
struct ShotShape {
    float length;
    float brightStart, brightEnd;  // cut-off of the crack, Hz
    float thumpStart, thumpEnd;    // pitch of the thump, Hz
    float thumpDecay;              // s
    float rumble;                  // level of the tail
    float peak;
    uint32_t seed;
};

Signal shot(const ShotShape& shape) {
    Signal s(size_t(samplesFor(shape.length)));
    Noise noise(shape.seed);
    LowPass crackFilter, rumbleFilter;
    Phase thump;
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = float(i) / float(sampleRate);
        const float white = noise.next();
        const float cutoff =
            shape.brightEnd + (shape.brightStart - shape.brightEnd) * std::exp(-t / 0.025f);
        const float crack = crackFilter.step(white, cutoff) * percussive(t, 0.0005f, 0.05f);
        const float pitch =
            shape.thumpEnd + (shape.thumpStart - shape.thumpEnd) * std::exp(-t / 0.035f);
        const float body = sine(thump.step(pitch)) * percussive(t, 0.001f, shape.thumpDecay);
        const float tail = rumbleFilter.step(white, 350.0f) * percussive(t, 0.004f, 0.14f);
        s[i] = 1.6f * crack + 0.9f * body + shape.rumble * 4.0f * tail;
    }
    finishEffect(s, shape.peak, 0.0005f, 0.03f);
    return s;
}

Signal gunFire() { return shot({0.5f, 11000.0f, 900.0f, 160.0f, 48.0f, 0.07f, 0.25f, 0.89f, 17}); }
Signal enemyGunFire() {
    return shot({0.6f, 2600.0f, 350.0f, 110.0f, 38.0f, 0.11f, 0.4f, 0.7f, 23});
}

// ---------------------------------------------------------------- voices

// A voice: a buzzing source shaped by three formants, with the pitch and the vowel moving from
// the start of the sound to its end.
struct VoiceShape {
    float length;
    float pitchStart, pitchPeak, pitchEnd;  // Hz, at 0, at `peakAt`, at the end
    float peakAt;                           // s
    float vibratoRate, vibratoDepth;        // Hz, fraction of the pitch
    float f1Start, f1End, f2Start, f2End;   // formants, Hz
    float growlRate, growlDepth;            // rough amplitude flutter
    float breath;                           // level of the breath noise
    float attack, release;                  // s
    float peak;
    uint32_t seed;
};

Signal voice(const VoiceShape& v) {
    Signal s(size_t(samplesFor(v.length)));
    Noise noise(v.seed);
    Phase source, vibrato, growl;
    LowPass soften;
    Resonator f1, f2, f3;
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = float(i) / float(sampleRate);
        const float along = t / v.length;
        float pitch = t < v.peakAt ? v.pitchStart + (v.pitchPeak - v.pitchStart) * (t / v.peakAt)
                                   : v.pitchPeak + (v.pitchEnd - v.pitchPeak) *
                                                       ((t - v.peakAt) / (v.length - v.peakAt));
        pitch *=
            1.0f + v.vibratoDepth * sine(vibrato.step(v.vibratoRate)) * std::fmin(1.0f, t / 0.1f);
        const float buzz = soften.step(saw(source.step(pitch)), 4500.0f) + v.breath * noise.next();
        const float flutter = 1.0f - v.growlDepth * (0.5f + 0.5f * sine(growl.step(v.growlRate)));
        const float f1Now = v.f1Start + (v.f1End - v.f1Start) * along;
        const float f2Now = v.f2Start + (v.f2End - v.f2Start) * along;
        const float shaped = f1.step(buzz, f1Now, 0.14f).band +
                             0.6f * f2.step(buzz, f2Now, 0.12f).band +
                             0.25f * f3.step(buzz, 2600.0f, 0.1f).band;
        s[i] = shaped * flutter * gate(t, v.length, v.attack, v.release);
    }
    finishEffect(s, v.peak);
    return s;
}

// A short high "ow!" of a bystander.
Signal innocentCry() {
    return voice({0.45f, 540.0f, 760.0f, 420.0f, 0.08f, 7.0f, 0.025f, 850.0f, 450.0f, 1300.0f,
                  850.0f, 30.0f, 0.0f, 0.04f, 0.015f, 0.16f, 0.6f, 31});
}

// The player's groan: low, falling, a little rough.
Signal vokCry() {
    return voice({0.9f, 165.0f, 175.0f, 92.0f, 0.12f, 5.0f, 0.015f, 650.0f, 420.0f, 1050.0f, 780.0f,
                  24.0f, 0.25f, 0.08f, 0.05f, 0.45f, 0.8f, 37});
}

// A monster's dying growl: a deep rattling roar that sinks and fades.
Signal monsterDies() {
    return voice({1.1f, 120.0f, 105.0f, 42.0f, 0.15f, 3.0f, 0.03f, 520.0f, 330.0f, 950.0f, 650.0f,
                  27.0f, 0.65f, 0.3f, 0.03f, 0.55f, 0.8f, 41});
}

// ---------------------------------------------------------------- interface sounds

// A keyboard key: a sharp tick as it goes down and a softer one as it bottoms out.
Signal keyClick() {
    Signal s(size_t(samplesFor(0.045f)));
    Noise noise(5);
    Resonator bright;
    Phase ping;
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = float(i) / float(sampleRate);
        const float down = percussive(t, 0.0003f, 0.003f);
        const float bottom = t > 0.014f ? 0.5f * percussive(t - 0.014f, 0.0003f, 0.004f) : 0.0f;
        const float tick = bright.step(noise.next(), 3500.0f, 0.7f).high;
        s[i] = (down + bottom) * (tick + 0.4f * sine(ping.step(3100.0f)));
    }
    finishEffect(s, 0.5f, 0.0003f, 0.005f);
    return s;
}

// A button: a hollow "tock" of two pitches.
Signal button() {
    Signal s(size_t(samplesFor(0.1f)));
    Noise noise(9);
    Resonator knock;
    Phase high, low;
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = float(i) / float(sampleRate);
        s[i] = sine(high.step(1500.0f)) * percussive(t, 0.0005f, 0.012f) +
               0.8f * sine(low.step(720.0f)) * percussive(t, 0.001f, 0.025f) +
               0.5f * knock.step(noise.next(), 2500.0f, 0.5f).band * percussive(t, 0.0002f, 0.003f);
    }
    finishEffect(s, 0.6f, 0.0005f, 0.01f);
    return s;
}

// The pointer comes onto a button: a soft rising blip.
Signal mouseOver() {
    const float length = 0.09f;
    Signal s(size_t(samplesFor(length)));
    Phase tone;
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = float(i) / float(sampleRate);
        const float pitch = 660.0f + 330.0f * (t / length);
        const float level = std::sin(pi * t / length);
        s[i] = sine(tone.step(pitch)) * level * level;
    }
    finishEffect(s, 0.32f, 0.002f, 0.005f);
    return s;
}

// The time is up: a harsh buzzer of two beating low tones.
Signal timeout() {
    const float length = 0.8f;
    Signal s(size_t(samplesFor(length)));
    Phase a, b;
    LowPass tame;
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = float(i) / float(sampleRate);
        const float raw = square(a.step(110.0f)) + 0.8f * saw(b.step(116.5f));
        s[i] = tame.step(raw, 1800.0f) * gate(t, length, 0.006f, 0.04f);
    }
    finishEffect(s, 0.5f);
    return s;
}

// ---------------------------------------------------------------- link jingles

enum class Timbre { Bell, Marimba, Pluck };

struct JingleNote {
    float start;  // s
    float note;   // MIDI number
    float level;
};

// One struck note of a jingle, `t` seconds after it was struck.
float struck(Timbre timbre, float frequency, float t, float phase) {
    switch (timbre) {
        case Timbre::Bell:
            return std::exp(-t / 0.35f) *
                   (sine(phase) + 0.4f * sine(phase * 2.0f) * std::exp(-t / 0.15f) +
                    0.25f * sine(phase * 3.01f) * std::exp(-t / 0.08f));
        case Timbre::Marimba:
            return std::exp(-t / 0.12f) *
                   (sine(phase) + 0.3f * sine(phase * 4.0f) * std::exp(-t / 0.02f));
        case Timbre::Pluck:
            break;
    }
    const float body = square(phase - std::floor(phase), 0.35f) * std::exp(-t / 0.09f);
    return 0.5f * body * std::fmin(1.0f, 2000.0f / (frequency * (1.0f + 40.0f * t)));
}

Signal jingle(Timbre timbre, const JingleNote* notes, int32_t count, float length) {
    Signal s(size_t(samplesFor(length)));
    for (int32_t n = 0; n < count; ++n) {
        const JingleNote& note = notes[n];
        const float frequency = midiFrequency(note.note);
        for (size_t i = size_t(samplesFor(note.start)); i < s.size(); ++i) {
            const float t = float(i) / float(sampleRate) - note.start;
            s[i] += note.level * std::fmin(1.0f, t / 0.002f) *
                    struck(timbre, frequency, t, frequency * t);
        }
    }
    LowPass smooth;
    for (float& v : s) v = smooth.step(v, 7000.0f);
    finishEffect(s, 0.6f, 0.001f, 0.05f);
    return s;
}

// Three different calls of the link: a rising bell arpeggio, a rolling marimba figure and a
// plucked "ta-da".
constexpr JingleNote brask1Notes[] = {
    {0.0f, 72, 1.0f}, {0.09f, 76, 0.9f}, {0.18f, 79, 0.9f}, {0.27f, 84, 1.0f}};
constexpr JingleNote brask2Notes[] = {{0.0f, 79, 0.9f},  {0.08f, 76, 0.8f}, {0.16f, 72, 0.8f},
                                      {0.24f, 74, 0.9f}, {0.32f, 79, 1.0f}, {0.40f, 83, 1.0f}};
constexpr JingleNote brask3Notes[] = {
    {0.0f, 67, 0.8f}, {0.07f, 71, 0.8f}, {0.2f, 74, 0.7f}, {0.2f, 79, 0.8f}, {0.2f, 83, 0.7f}};

Signal brask1() { return jingle(Timbre::Bell, brask1Notes, 4, 0.8f); }
Signal brask2() { return jingle(Timbre::Marimba, brask2Notes, 6, 0.75f); }
Signal brask3() { return jingle(Timbre::Pluck, brask3Notes, 5, 0.6f); }

struct EffectFile {
    const char* name;
    Signal (*make)();
};

constexpr EffectFile effectFiles[] = {
    {"Timeout.Aud", timeout},         {"Button.Aud", button},   {"Type.Aud", keyClick},
    {"MouseOver.Aud", mouseOver},     {"Brask1.Aud", brask1},   {"Brask2.Aud", brask2},
    {"Brask3.Aud", brask3},           {"GunFire.Aud", gunFire}, {"EnemyGunFire.Aud", enemyGunFire},
    {"InnocentCry.Aud", innocentCry}, {"VokCry.Aud", vokCry},   {"MonsterDies.Aud", monsterDies},
};

bool makeFolder(const std::string& path) {
    return ::mkdir(path.c_str(), 0755) == 0 || errno == EEXIST;
}

}  // namespace

bool writeSounds(const std::string& dir) {
    const std::string audio = dir + "/Audio";
    if (!makeFolder(dir) || !makeFolder(audio)) return false;

    Signal left, right;
    renderMusic(left, right);
    if (!writeWave((audio + "/BkGnd.mus").c_str(), toPcm(left, &right), 2)) return false;

    for (const EffectFile& file : effectFiles)
        if (!writeWave((audio + "/" + file.name).c_str(), toPcm(file.make(), nullptr), 1))
            return false;
    return true;
}
