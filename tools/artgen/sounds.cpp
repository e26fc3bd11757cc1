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

// ---------------------------------------------------------------- levels

// Loudest 50 ms of each sound, in dB below full scale. The player's own shot stands above
// everything, the hit and the enemy's fire close under it, the menus' sounds well below, and
// the music (sounds_music.cpp) lower still, so every sound of the game carries over it: the
// hover blip and the typed key too, though they are the softest.
constexpr float gunLevel = -8.0f;
constexpr float hitLevel = -10.0f;
constexpr float cryLevel = -11.0f;
constexpr float enemyLevel = -11.0f;
constexpr float timeoutLevel = -12.0f;
constexpr float buttonLevel = -13.0f;
constexpr float jingleLevel = -14.0f;
constexpr float hoverLevel = -14.5f;
constexpr float keyLevel = -15.0f;

// ---------------------------------------------------------------- shots

// The player's shot: a crack of bright noise whose brightness falls fast, a body thump that
// drops in pitch and a short rumble of the room, driven hard so it is dense and loud at once.
Signal gunFire() {
    Signal s(size_t(samplesFor(0.5f)));
    Noise noise(17);
    LowPass crackFilter, rumbleFilter;
    Phase thump;
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = float(i) / float(sampleRate);
        const float white = noise.next();
        const float cutoff = 900.0f + 10100.0f * std::exp(-t / 0.025f);
        const float crack = crackFilter.step(white, cutoff) * percussive(t, 0.0005f, 0.05f);
        const float pitch = 48.0f + 112.0f * std::exp(-t / 0.035f);
        const float body = sine(thump.step(pitch)) * percussive(t, 0.001f, 0.07f);
        const float tail = rumbleFilter.step(white, 350.0f) * percussive(t, 0.004f, 0.14f);
        s[i] = std::tanh(2.5f * (1.6f * crack + 0.9f * body + 1.0f * tail));
    }
    finishEffect(s, gunLevel, 0.0005f, 0.03f);
    return s;
}

// The monsters' gun, heard from across the street: no crack, a boom that swells for 25 ms,
// sinks low and rolls on, with an echo off the houses.
Signal enemyGunFire() {
    const float length = 1.0f;
    Signal s(size_t(samplesFor(length)));
    Noise noise(23);
    LowPass dull, duller;
    Resonator thump;
    Phase boom;
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = float(i) / float(sampleRate);
        const float white = noise.next();
        const float swell = std::fmin(1.0f, t / 0.025f);
        const float pitch = 36.0f + 64.0f * std::exp(-t / 0.08f);
        const float body = sine(boom.step(pitch)) * swell * std::exp(-t / 0.22f);
        const float punch = thump.step(white, 420.0f, 0.6f).band * swell * std::exp(-t / 0.07f);
        const float roll = duller.step(dull.step(white, 500.0f), 260.0f) * swell *
                           std::exp(-t / 0.3f);
        s[i] = 0.9f * body + 8.0f * punch + 5.0f * roll;
    }
    // The echo: the same boom, later and softer.
    const size_t delay = size_t(samplesFor(0.21f));
    for (size_t i = s.size(); i-- > delay;) s[i] += 0.4f * s[i - delay];
    finishEffect(s, enemyLevel, 0.001f, 0.08f);
    return s;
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
    return s;
}

// A short high "ow!" of a bystander.
Signal innocentCry() {
    Signal s = voice({0.45f, 540.0f, 760.0f, 420.0f, 0.08f, 7.0f, 0.025f, 850.0f, 450.0f,
                      1300.0f, 850.0f, 30.0f, 0.0f, 0.04f, 0.015f, 0.16f, 31});
    finishEffect(s, cryLevel);
    return s;
}

// The player's groan: low, falling, a little rough.
Signal vokCry() {
    Signal s = voice({0.9f, 165.0f, 175.0f, 92.0f, 0.12f, 5.0f, 0.015f, 650.0f, 420.0f, 1050.0f,
                      780.0f, 24.0f, 0.25f, 0.08f, 0.05f, 0.45f, 37});
    finishEffect(s, cryLevel);
    return s;
}

// A monster hit and dying: the thud and splat of the hit at once, the feedback of a shot that
// landed, then a deep rattling roar that sinks and fades.
Signal monsterDies() {
    Signal s = voice({1.1f, 120.0f, 105.0f, 42.0f, 0.15f, 3.0f, 0.03f, 520.0f, 330.0f, 950.0f,
                      650.0f, 27.0f, 0.65f, 0.3f, 0.004f, 0.55f, 41});
    Noise noise(43);
    LowPass splat;
    Phase thud;
    const size_t impact = size_t(samplesFor(0.12f));
    for (size_t i = 0; i < impact && i < s.size(); ++i) {
        const float t = float(i) / float(sampleRate);
        const float pitch = 70.0f + 90.0f * std::exp(-t / 0.02f);
        s[i] += 0.9f * sine(thud.step(pitch)) * percussive(t, 0.0008f, 0.035f) +
                1.2f * splat.step(noise.next(), 2200.0f) * percussive(t, 0.0005f, 0.018f);
    }
    finishEffect(s, hitLevel, 0.0008f);
    return s;
}

// ---------------------------------------------------------------- interface sounds

// A keyboard key: a sharp tick as it goes down and a fuller knock as it bottoms out, with the
// key's plastic body ringing under both, so the short sound has weight enough to be heard.
Signal keyClick() {
    Signal s(size_t(samplesFor(0.06f)));
    Noise noise(5);
    Resonator bright, body;
    Phase ping;
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = float(i) / float(sampleRate);
        const float down = percussive(t, 0.0003f, 0.004f);
        const float bottom = t > 0.014f ? 0.8f * percussive(t - 0.014f, 0.0005f, 0.008f) : 0.0f;
        const float white = noise.next();
        const float tick = bright.step(white, 3500.0f, 0.7f).high;
        const float knock = body.step(white, 1400.0f, 0.15f).band;
        s[i] = (down + bottom) * (tick + 0.4f * sine(ping.step(3100.0f)) + 1.5f * knock);
    }
    finishEffect(s, keyLevel, 0.0003f, 0.005f);
    return s;
}

// A button: a hollow wooden "tock" of two pitches, full enough to sound over the hover blip.
Signal button() {
    Signal s(size_t(samplesFor(0.14f)));
    Noise noise(9);
    Resonator knock;
    Phase high, low;
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = float(i) / float(sampleRate);
        s[i] = sine(high.step(1500.0f)) * percussive(t, 0.0005f, 0.015f) +
               0.9f * sine(low.step(720.0f)) * percussive(t, 0.001f, 0.04f) +
               0.5f * knock.step(noise.next(), 2500.0f, 0.5f).band * percussive(t, 0.0002f, 0.003f);
    }
    finishEffect(s, buttonLevel, 0.0005f, 0.01f);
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
    finishEffect(s, hoverLevel, 0.002f, 0.005f);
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
    finishEffect(s, timeoutLevel);
    return s;
}

// ---------------------------------------------------------------- link jingles

struct JingleNote {
    float start;  // s
    float note;   // MIDI number
    float level;
};

// One note of the jingles' celesta, `t` seconds after it was struck at `phase` cycles.
float celesta(float t, float phase) {
    return std::exp(-t / 0.3f) *
           (sine(phase) + 0.35f * sine(phase * 2.0f) * std::exp(-t / 0.12f) +
            0.15f * sine(phase * 3.01f) * std::exp(-t / 0.06f));
}

Signal jingle(const JingleNote* notes, int32_t count, float length) {
    Signal s(size_t(samplesFor(length)));
    for (int32_t n = 0; n < count; ++n) {
        const JingleNote& note = notes[n];
        const float frequency = midiFrequency(note.note);
        for (size_t i = size_t(samplesFor(note.start)); i < s.size(); ++i) {
            const float t = float(i) / float(sampleRate) - note.start;
            s[i] += note.level * std::fmin(1.0f, t / 0.002f) * celesta(t, frequency * t);
        }
    }
    LowPass smooth;
    for (float& v : s) v = smooth.step(v, 7000.0f);
    finishEffect(s, jingleLevel, 0.001f, 0.05f);
    return s;
}

// Three calls of the link on one celesta, in the same range: a rising arpeggio, a little turn
// that climbs, and a "ta-da".
constexpr JingleNote brask1Notes[] = {
    {0.0f, 72, 1.0f}, {0.09f, 76, 0.9f}, {0.18f, 79, 0.9f}, {0.27f, 84, 1.0f}};
constexpr JingleNote brask2Notes[] = {{0.0f, 79, 0.9f},  {0.08f, 76, 0.8f}, {0.16f, 72, 0.8f},
                                      {0.24f, 74, 0.9f}, {0.32f, 79, 1.0f}, {0.40f, 83, 1.0f}};
constexpr JingleNote brask3Notes[] = {
    {0.0f, 72, 0.9f}, {0.1f, 76, 0.9f}, {0.24f, 79, 0.8f}, {0.24f, 84, 0.8f}, {0.24f, 76, 0.6f}};

Signal brask1() { return jingle(brask1Notes, 4, 0.8f); }
Signal brask2() { return jingle(brask2Notes, 6, 0.8f); }
Signal brask3() { return jingle(brask3Notes, 5, 0.8f); }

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
