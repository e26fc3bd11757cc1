// The background music: sixteen bars of a bouncy oom-pah tune at 140 beats a minute with a light
// shuffle. Every note is mixed into the loop with wrap-around, so the tails of the last bar ring on
// into the first one and the loop joins without a click.
#include <cstdint>

#include "artgen/sounds_dsp.h"

namespace synth {

namespace {

constexpr int32_t beatSamples = sampleRate * 60 / 140;
constexpr int32_t eighthSamples = beatSamples / 2;
constexpr int32_t swingSamples = beatSamples / 8;  // how late an off-beat eighth falls
constexpr int32_t eighthsPerBar = 8;
constexpr int32_t barCount = 16;
constexpr int32_t loopEighths = barCount * eighthsPerBar;
constexpr int32_t loopSamples = loopEighths * eighthSamples;
static_assert(beatSamples * 140 == sampleRate * 60, "a beat is a whole number of samples");

// Loudest 50 ms of the music in dB below full scale: 9 dB under the player's shot.
constexpr float musicLevel = -17.0f;

// Where an eighth of the loop starts, in samples.
constexpr int32_t eighthStart(int32_t eighth) {
    return eighth * eighthSamples + (eighth % 2 == 1 ? swingSamples : 0);
}

// ---------------------------------------------------------------- the score

struct Chord {
    float bass[2];   // on beats 1 and 3: the root and the fifth
    float notes[3];  // on beats 2 and 4
};
constexpr Chord cMajor{{36, 43}, {55, 60, 64}};
constexpr Chord fMajor{{41, 36}, {57, 60, 65}};
constexpr Chord gMajor{{43, 38}, {55, 59, 62}};
constexpr Chord gSeventh{{43, 38}, {53, 59, 62}};
constexpr Chord aSeventh{{45, 40}, {55, 61, 64}};
constexpr Chord dSeventh{{38, 45}, {54, 57, 60}};

// The last bar's seventh chord leads back into the first bar.
constexpr Chord progression[barCount] = {cMajor,   cMajor, fMajor, cMajor,  gMajor, gMajor,
                                         cMajor,   gMajor, fMajor, fMajor,  cMajor, aSeventh,
                                         dSeventh, gMajor, cMajor, gSeventh};

struct MelodyNote {
    int8_t note;  // MIDI number, 0 for a rest
    int8_t eighths;
};

constexpr MelodyNote melody[] = {
    {76, 1}, {79, 1}, {84, 2}, {79, 1}, {76, 1}, {72, 2},                    // 1
    {74, 1}, {76, 1}, {77, 1}, {76, 1}, {74, 2}, {72, 2},                    // 2
    {81, 2}, {77, 1}, {81, 1}, {84, 2}, {81, 2},                             // 3
    {79, 2}, {76, 2}, {72, 2}, {0, 2},                                       // 4
    {71, 1}, {74, 1}, {79, 1}, {74, 1}, {71, 1}, {74, 1}, {79, 2},           // 5
    {81, 1}, {79, 1}, {77, 1}, {76, 1}, {74, 2}, {0, 2},                     // 6
    {76, 1}, {79, 1}, {84, 1}, {79, 1}, {76, 1}, {79, 1}, {84, 1}, {86, 1},  // 7
    {83, 2}, {79, 2}, {74, 2}, {0, 2},                                       // 8
    {84, 1}, {81, 1}, {77, 1}, {81, 1}, {84, 2}, {86, 2},                    // 9
    {84, 2}, {81, 2}, {77, 2}, {0, 2},                                       // 10
    {79, 1}, {76, 1}, {72, 1}, {76, 1}, {79, 2}, {76, 2},                    // 11
    {85, 2}, {81, 2}, {76, 2}, {79, 2},                                      // 12
    {78, 1}, {81, 1}, {86, 1}, {81, 1}, {78, 2}, {84, 2},                    // 13
    {83, 2}, {81, 1}, {79, 1}, {78, 1}, {79, 1}, {81, 2},                    // 14
    {79, 2}, {76, 2}, {84, 2}, {79, 2},                                      // 15
    {79, 1}, {77, 1}, {76, 1}, {74, 1}, {72, 1}, {71, 1}, {72, 1}, {74, 1},  // 16
};

constexpr int32_t melodyEighths() {
    int32_t total = 0;
    for (const MelodyNote& n : melody) total += n.eighths;
    return total;
}
static_assert(melodyEighths() == loopEighths, "the tune fills the loop exactly");

// The second half doubles the tune on a glockenspiel and adds a clip-clop woodblock.
constexpr int32_t secondHalf = 8;

// ---------------------------------------------------------------- instruments

Signal kick() {
    Signal s(size_t(samplesFor(0.3f)));
    Phase phase;
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = float(i) / float(sampleRate);
        s[i] =
            sine(phase.step(50.0f + 90.0f * std::exp(-t / 0.03f))) * percussive(t, 0.001f, 0.11f);
    }
    return s;
}

// The off-beat knock: struck tones only, no noise, so nothing in the music sounds like a shot.
Signal rimKnock() {
    Signal s(size_t(samplesFor(0.2f)));
    Phase body, crack, ring;
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = float(i) / float(sampleRate);
        s[i] = 0.6f * sine(body.step(190.0f)) * percussive(t, 0.001f, 0.04f) +
               0.35f * sine(crack.step(1650.0f)) * percussive(t, 0.0008f, 0.012f) +
               0.2f * sine(ring.step(2450.0f)) * percussive(t, 0.0008f, 0.008f);
    }
    return s;
}

// A light metallic tick on every eighth, of two high tones.
Signal tick() {
    Signal s(size_t(samplesFor(0.05f)));
    Phase low, high;
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = float(i) / float(sampleRate);
        s[i] = (sine(low.step(6200.0f)) + 0.7f * sine(high.step(8300.0f))) *
               percussive(t, 0.0008f, 0.01f);
    }
    return s;
}

Signal woodBlock() {
    Signal s(size_t(samplesFor(0.12f)));
    Phase low, high;
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = float(i) / float(sampleRate);
        s[i] = (sine(low.step(1050.0f)) + 0.5f * sine(high.step(1720.0f))) *
               percussive(t, 0.0008f, 0.025f);
    }
    return s;
}

// A tuba-like bass: round, with a little edge at the start of each note.
Signal tuba(float note, float length) {
    Signal s(size_t(samplesFor(length)));
    const float frequency = midiFrequency(note);
    Phase phase;
    LowPass mellow;
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = float(i) / float(sampleRate);
        const float p = phase.step(frequency);
        const float raw = 0.7f * sine(p) + 0.35f * triangle(p) + 0.2f * sine(2.0f * p);
        s[i] = mellow.step(raw, 700.0f + 900.0f * std::exp(-t / 0.05f)) *
               gate(t, length, 0.008f, 0.06f) * (0.75f + 0.25f * std::exp(-t / 0.1f));
    }
    return s;
}

// A honky-tonk piano: two slightly detuned strings with bright, quickly fading overtones.
Signal piano(float note, float length) {
    Signal s(size_t(samplesFor(length)));
    const float frequency = midiFrequency(note);
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = float(i) / float(sampleRate);
        float sum = 0.0f;
        for (int32_t k = 1; k <= 6; ++k) {
            const float fade = std::exp(-t * (4.0f + 3.0f * float(k)));
            sum +=
                fade / float(k) *
                (sine(frequency * float(k) * t * 1.003f) + sine(frequency * float(k) * t * 0.997f));
        }
        s[i] = 0.5f * sum * gate(t, length, 0.002f, 0.03f);
    }
    return s;
}

// The tune's lead: a reedy pulse with a vibrato that comes in as the note is held.
Signal lead(float note, float length) {
    Signal s(size_t(samplesFor(length)));
    const float frequency = midiFrequency(note);
    Phase phase, vibrato;
    LowPass soften;
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = float(i) / float(sampleRate);
        const float wobble = 1.0f + 0.006f * sine(vibrato.step(5.5f)) *
                                        std::fmin(1.0f, std::fmax(0.0f, t - 0.1f) / 0.1f);
        const float p = phase.step(frequency * wobble);
        s[i] = soften.step(0.6f * square(p, 0.3f) + 0.6f * triangle(p), 3200.0f) *
               gate(t, length, 0.008f, 0.04f);
    }
    return s;
}

Signal glockenspiel(float note) {
    Signal s(size_t(samplesFor(0.6f)));
    const float frequency = midiFrequency(note);
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = float(i) / float(sampleRate);
        const float p = frequency * t;
        s[i] = (sine(p) * std::exp(-t / 0.35f) + 0.3f * sine(2.76f * p) * std::exp(-t / 0.1f)) *
               std::fmin(1.0f, t / 0.001f);
    }
    return s;
}

// ---------------------------------------------------------------- mixing

struct Stereo {
    Signal& left;
    Signal& right;
};

// Adds a note at `at` with a level and a place between left (-1) and right (+1), wrapping past
// the loop's end to its start.
void place(Stereo out, int32_t at, const Signal& note, float level, float pan) {
    const float angle = (pan + 1.0f) * pi / 4.0f;
    const float toLeft = level * std::cos(angle);
    const float toRight = level * std::sin(angle);
    for (size_t i = 0; i < note.size(); ++i) {
        const size_t slot = (size_t(at) + i) % size_t(loopSamples);
        out.left[slot] += toLeft * note[i];
        out.right[slot] += toRight * note[i];
    }
}

float seconds(int32_t samples) { return float(samples) / float(sampleRate); }

void addRhythmSection(Stereo out) {
    const Signal kickSound = kick();
    const Signal block = woodBlock();
    const Signal knock = rimKnock();
    const Signal hat = tick();
    for (int32_t bar = 0; bar < barCount; ++bar) {
        const Chord& chord = progression[bar];
        const int32_t first = bar * eighthsPerBar;
        for (int32_t beat = 0; beat < 4; ++beat) {
            const int32_t at = eighthStart(first + 2 * beat);
            if (beat % 2 == 0) {
                place(out, at, kickSound, 0.55f, 0.0f);
                place(out, at, tuba(chord.bass[beat / 2], seconds(beatSamples) * 0.9f), 0.5f, 0.0f);
            } else {
                place(out, at, knock, 0.3f, 0.1f);
                for (float note : chord.notes)
                    place(out, at, piano(note, seconds(eighthSamples)), 0.11f, -0.3f);
            }
        }
        for (int32_t e = 0; e < eighthsPerBar; ++e)
            place(out, eighthStart(first + e), hat, e % 2 == 1 ? 0.06f : 0.035f, 0.35f);
        // A two-stroke drum fill closes every eight bars.
        if (bar % 8 == 7) place(out, eighthStart(first + 7), knock, 0.25f, 0.1f);
        if (bar >= secondHalf) {
            place(out, eighthStart(first + 3), block, 0.12f, -0.45f);
            place(out, eighthStart(first + 7), block, 0.09f, -0.45f);
        }
    }
}

void addTune(Stereo out) {
    int32_t eighth = 0;
    for (const MelodyNote& n : melody) {
        const int32_t start = eighthStart(eighth);
        const int32_t end = eighthStart(eighth + n.eighths);
        if (n.note != 0) {
            place(out, start, lead(float(n.note), seconds(end - start) * 0.92f), 0.26f, 0.2f);
            if (eighth >= secondHalf * eighthsPerBar)
                place(out, start, glockenspiel(float(n.note) + 12.0f), 0.1f, 0.45f);
        }
        eighth += n.eighths;
    }
}

}  // namespace

void renderMusic(Signal& left, Signal& right) {
    left.assign(size_t(loopSamples), 0.0f);
    right.assign(size_t(loopSamples), 0.0f);
    addRhythmSection({left, right});
    addTune({left, right});

    // A constant offset off both channels, and one gain for both, keep the loop's join as
    // smooth as the rest of it. The music stays well under the player's shot.
    for (Signal* channel : {&left, &right}) {
        double sum = 0.0;
        for (float v : *channel) sum += v;
        const float mean = float(sum / double(channel->size()));
        for (float& v : *channel) v -= mean;
    }
    setLoudness(left, &right, musicLevel);
}

}  // namespace synth
