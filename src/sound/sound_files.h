// The thirteen sound files in the order set-up reads them.
#pragma once

#include <string>

#include "game/types.h"

struct SoundFile {
    int32_t id;
    const char16_t* path;
};

constexpr SoundFile soundFiles[SoundCount] = {
    {SoundId::BkGnd, u"Audio\\BkGnd.mus"},
    {SoundId::Type, u"Audio\\Type.Aud"},
    {SoundId::GunFire, u"Audio\\GunFire.Aud"},
    {SoundId::EnemyGunFire, u"Audio\\EnemyGunFire.Aud"},
    {SoundId::InnocentCry, u"Audio\\InnocentCry.Aud"},
    {SoundId::VokCry, u"Audio\\VokCry.Aud"},
    {SoundId::MonsterDies, u"Audio\\MonsterDies.Aud"},
    {SoundId::Brask1, u"Audio\\Brask1.Aud"},
    {SoundId::Brask2, u"Audio\\Brask2.Aud"},
    {SoundId::Brask3, u"Audio\\Brask3.Aud"},
    {SoundId::Button, u"Audio\\Button.Aud"},
    {SoundId::Timeout, u"Audio\\Timeout.Aud"},
    {SoundId::MouseOver, u"Audio\\MouseOver.Aud"},
};

// The path as a narrow string; the names are plain ASCII.
inline std::string narrowPath(const char16_t* path) {
    std::string out;
    for (; *path; ++path) out.push_back(char(*path));
    return out;
}
