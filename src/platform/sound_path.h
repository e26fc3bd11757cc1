// The audio path of the back ends that play sounds for real: it only remembers where the game
// last put the sound through its buffer, and the back end reads that when the sound plays. The
// back ends that mix or place the sound themselves pan it by the rule below.
// Game code never includes this.
#pragma once

#include <cmath>
#include <memory>

#include "platform/platform.h"

namespace sys {

struct SoundPosition {
    float x = 0, y = 0, z = 0;
};

// The loudness of each side of a sound panned by its position across: constant power, so the two
// sides' squares always add up to the same; at the left edge of the screen (x -0.5) and beyond,
// the left side alone.
struct StereoGains {
    float left = 0, right = 0;
};
inline StereoGains panGains(const SoundPosition& position) {
    constexpr float halfPi = 1.5707963f;
    const float x = position.x < -0.5f ? -0.5f : position.x > 0.5f ? 0.5f : position.x;
    const float angle = (x + 0.5f) * halfPi;
    return {std::cos(angle), std::sin(angle)};
}

class PositionedPath final : public AudioPath {
public:
    std::unique_ptr<Buffer3D> buffer3D() override { return std::make_unique<Buffer>(position_); }
    // Where the sound of a play through `path` is; the centre without a path.
    static SoundPosition of(const AudioPath* path) {
        return path ? *static_cast<const PositionedPath*>(path)->position_ : SoundPosition{};
    }

private:
    class Buffer final : public Buffer3D {
    public:
        explicit Buffer(std::shared_ptr<SoundPosition> position) : position_(std::move(position)) {}
        bool setPosition(float x, float y, float z) override {
            *position_ = {x, y, z};
            return true;
        }

    private:
        std::shared_ptr<SoundPosition> position_;
    };
    std::shared_ptr<SoundPosition> position_ = std::make_shared<SoundPosition>();
};

}  // namespace sys
