// The scene every back end plays for the tests of its sound: the music, then the default effects
// at the edges and between them, some started together, as play starts them. Each back end's test
// notes the frame of the stream each sound started at and has the mix of the same sounds at the
// same frames rendered to compare with what its device was given.
#pragma once

#include <cstdint>

namespace test {

struct MixCue {
    uint32_t afterMs;  // after the cue before
    const char* file;  // in the folder of the default sounds
    bool music;
    float x;           // where the game places it: (column - 400) x 0.00125
};

constexpr float leftEdge = -0.5f, rightEdge = 0.49875f;
constexpr MixCue mixScene[] = {
    {0, "BkGnd.mus", true, 0.0f},           {300, "GunFire.Aud", false, rightEdge},
    {0, "MonsterDies.Aud", false, rightEdge}, {150, "EnemyGunFire.Aud", false, leftEdge},
    {40, "GunFire.Aud", false, 0.1f},       {0, "InnocentCry.Aud", false, -0.2f},
    {500, "VokCry.Aud", false, 0.3f},       {0, "EnemyGunFire.Aud", false, rightEdge},
    {0, "EnemyGunFire.Aud", false, rightEdge}, {0, "GunFire.Aud", false, rightEdge},
};

}  // namespace test
