// Audio: a loader of sound files, the performance that plays them, and each sound's positional
// path. Supplied by the shared platform code (audio.cpp) for every back end alike: segments hold
// the decoded sounds, the performance plays them through the one mixer (mix.h) and opens the
// back end's stream of it at initAudio, lets it go at closeDown. The game owns them through these
// interfaces, as it would hold the system's objects.
#pragma once

#include <cstdint>
#include <memory>

namespace sys {

class Performance;

// The 3-D controls of one sound's buffer.
class Buffer3D {
public:
    virtual ~Buffer3D() = default;
    virtual bool setPosition(float x, float y, float z) = 0;
};

// One sound's own positional path through the mixer.
class AudioPath {
public:
    virtual ~AudioPath() = default;
    virtual std::unique_ptr<Buffer3D> buffer3D() = 0;
};

// A decoded sound.
class Segment {
public:
    virtual ~Segment() = default;
    virtual bool download(Performance& performance) = 0;
    virtual bool setRepeats(bool forever) = 0;
};

enum class PlayKind { Primary, Secondary };

class Performance {
public:
    virtual ~Performance() = default;
    virtual bool initAudio(int32_t channels) = 0;
    virtual std::unique_ptr<AudioPath> createAudioPath3D(int32_t channels) = 0;
    // Primary replaces the primary sound (the music); secondary plays over it.
    virtual bool playSegment(Segment& segment, PlayKind kind, AudioPath* path) = 0;
    // Stops every playing sound, music and effects, at once.
    virtual bool stop() = 0;
    virtual void closeDown() = 0;
};

class Loader {
public:
    virtual ~Loader() = default;
    // Null when the file is missing or is not a sound the back end can decode.
    virtual std::unique_ptr<Segment> loadSegment(const char* path) = 0;
};

std::unique_ptr<Loader> createLoader();
std::unique_ptr<Performance> createPerformance();

}  // namespace sys
