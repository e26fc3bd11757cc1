// The types every folder of the game shares: the ids of the pictures, sprites, sounds, screens
// and buttons, the sprite and the actor, a high-score record and the blit modes. Plain data:
// the tables of the folders (textures, spawns, buttons, sounds) stand on this alone.
#pragma once

#include <cstdint>

// How a picture is blitted, numbered as the game has always numbered the modes. The surfaces
// are memory and never busy, so the two keyed modes draw alike: the source's colour key is
// transparent.
enum BlitMode : uint32_t {
    Opaque = 16,  // every pixel copied
    Keyed = 17,
    KeyedNoWait = 1,
};

namespace TextureId {
enum : int32_t {
    BrightLetters, LifeIndicator, AxeMonster, Ape, FlyingSquirrel, DarkLetters, MousePtr,
    Indicator, Wrenkalt, Exit, BackGnd, BigScore, SmallScore, Blinker, Back, GameOver, Success,
    Colon, Help, HighScores, Music, Sound, Start, Digit, Credits, LevelDigits, Level, Clonmel,
    Cashel, Fethard, ClonmelBackGnd, ClonmelFront, Wanted, Wrenkalt_Com, Prog, Quorbex_Com,
    HealthBarFull, Idea_Layout, GameName, GoldMedal, BronzeMedal, HelpPage, SilverMedal,
    HealthBarEmpty, Gun, GunFire, BarrelFire, Barrel, PeaceFlag, Badge, FethardBackGnd,
    FethardFront, Exp, CashelBackGnd, LevelWon, Close, TeethMonster, Evil, FireMonsterL,
    FireMonsterR, Bullet,
    Count
};
}
constexpr int32_t TextureCount = TextureId::Count;
static_assert(TextureCount == 61);

namespace SpriteKind {
enum : int32_t {
    Ape, FlyingSquirrel, AxeMonster, TeethMonster, Evil, FireMonsterL, FireMonsterR, MousePtr,
    Blinker, Gun, Barrel, PeaceFlag, Exp, BarrelFire, GunFire, Bullet,
    Count
};
}

struct Sprite {
    int32_t kind = 0;
    int32_t frameCount = 1;
    int32_t frame = 0;
    int32_t frameDelay = 0;
    int32_t tick = 0;
    int32_t width = 0;
    int32_t height = 0;
};

namespace SoundId {
enum : int32_t {
    BkGnd, Timeout, Button, Type, MouseOver, Brask1, Brask2, Brask3, GunFire, EnemyGunFire,
    InnocentCry, VokCry, MonsterDies,
    Count
};
}
constexpr int32_t SoundCount = SoundId::Count;
static_assert(SoundCount == 13);

namespace ActorRole {
enum : int32_t { Effect = 0, Hostile = 1, Peaceful = 2, Shot = 3, Expired = 4 };
}
namespace Heading {
enum : int32_t { Still = 0, Left = 1, Right = 2, Up = 3, Down = 4 };
}

struct Actor {
    Sprite body;
    Sprite prop;
    int32_t x = 0;
    int32_t y = 0;
    int32_t heading = Heading::Still;
    int32_t flagTimer = 0;
    int32_t role = ActorRole::Effect;
    int32_t holdTimer = 0;
    uint8_t driftPositive = 0;
    int32_t driftCount = 0;
    int32_t driftSpan = 0;
    Actor* next = nullptr;
};

namespace Screen {
enum : int32_t {
    MainMenu = 0, Playing = 1, Victory = 2, GameOver = 3, Help = 5, HighScores = 6,
    EnterName = 7, Credits = 9, LevelIntro = 13, ExitScreen = 15, LevelWon = 16,
};
}

namespace ButtonId {
enum : int32_t {
    Start = 4, Help = 5, HighScores = 7, Music = 8, Credits = 9, Sound = 10, Exit = 11,
    Back = 12, WrenkaltLink = 14, QuorbexLink = 17, Close = 18, None = 19,
};
}

struct HighScoreEntry {
    char name[20];
    int32_t score;
    int32_t level;
};
static_assert(sizeof(HighScoreEntry) == 28);
