// The 61 pictures in the order they are loaded, with their files and whether pure green is
// transparent in them. The art generator writes exactly these files.
#pragma once

#include "game/types.h"

struct TextureFile {
    int32_t id;
    const char* path;
    bool keyed;
};

constexpr TextureFile textureFiles[TextureCount] = {
    {TextureId::BrightLetters, "Tex\\SrcBlt\\BrightLetters.Tex", true},
    {TextureId::LifeIndicator, "Tex\\SrcBlt\\LifeIndicator.Tex", true},
    {TextureId::AxeMonster, "Tex\\SrcBlt\\AxeMonster.Tex", true},
    {TextureId::Ape, "Tex\\SrcBlt\\Ape.Tex", true},
    {TextureId::FlyingSquirrel, "Tex\\SrcBlt\\FlyingSquirrel.Tex", true},
    {TextureId::DarkLetters, "Tex\\SrcBlt\\DarkLetters.Tex", true},
    {TextureId::Blinker, "Tex\\SrcBlt\\Blinker.Tex", true},
    {TextureId::BigScore, "Tex\\SrcBlt\\BigScore.Tex", true},
    {TextureId::SmallScore, "Tex\\SrcBlt\\SmallScore.Tex", true},
    {TextureId::Colon, "Tex\\SrcBlt\\Colon.Tex", true},
    {TextureId::Digit, "Tex\\SrcBlt\\Digit.Tex", true},
    {TextureId::Indicator, "Tex\\SrcBlt\\Menu\\Indicator.Tex", true},
    {TextureId::Exit, "Tex\\SrcBlt\\Menu\\Exit.Tex", true},
    {TextureId::Back, "Tex\\SrcBlt\\Menu\\Back.Tex", true},
    {TextureId::Help, "Tex\\SrcBlt\\Menu\\Help.Tex", true},
    {TextureId::HelpPage, "Tex\\SrcBlt\\HelpPage.Tex", true},
    {TextureId::HighScores, "Tex\\SrcBlt\\Menu\\HighScores.Tex", true},
    {TextureId::Credits, "Tex\\SrcBlt\\Menu\\Credits.Tex", true},
    {TextureId::LevelDigits, "Tex\\SrcBlt\\123.Tex", true},
    {TextureId::Level, "Tex\\SrcBlt\\Level.Tex", true},
    {TextureId::Clonmel, "Tex\\SrcBlt\\Clonmel.Tex", true},
    {TextureId::Cashel, "Tex\\SrcBlt\\Cashel.Tex", true},
    {TextureId::Fethard, "Tex\\SrcBlt\\Fethard.Tex", true},
    {TextureId::Wanted, "Tex\\SrcBlt\\Wanted.Tex", true},
    {TextureId::Wrenkalt_Com, "Tex\\SrcBlt\\Wrenkalt_Com.Tex", true},
    {TextureId::Prog, "Tex\\SrcBlt\\Prog.Tex", true},
    {TextureId::Quorbex_Com, "Tex\\SrcBlt\\Quorbex_Com.Tex", true},
    {TextureId::HealthBarFull, "Tex\\SrcBlt\\HealthBarFull.Tex", true},
    {TextureId::Idea_Layout, "Tex\\SrcBlt\\Idea_Layout.Tex", true},
    {TextureId::GameName, "Tex\\SrcBlt\\GameName.Tex", true},
    {TextureId::GoldMedal, "Tex\\SrcBlt\\GoldMedal.Tex", true},
    {TextureId::GunFire, "Tex\\SrcBlt\\GunFire.Tex", true},
    {TextureId::TeethMonster, "Tex\\SrcBlt\\TeethMonster.Tex", true},
    {TextureId::Evil, "Tex\\SrcBlt\\Evil.Tex", true},
    {TextureId::FireMonsterL, "Tex\\SrcBlt\\FireMonsterL.Tex", true},
    {TextureId::FireMonsterR, "Tex\\SrcBlt\\FireMonsterR.Tex", true},
    {TextureId::Bullet, "Tex\\SrcBlt\\Bullet.Tex", true},
    {TextureId::Music, "Tex\\SrcBlt\\Menu\\Music.Tex", true},
    {TextureId::Sound, "Tex\\SrcBlt\\Menu\\Sound.Tex", true},
    {TextureId::GameOver, "Tex\\SrcBlt\\GameOver.Tex", true},
    {TextureId::Wrenkalt, "Tex\\SrcBlt\\Wrenkalt.Tex", true},
    {TextureId::Success, "Tex\\SrcBlt\\Success.Tex", true},
    {TextureId::Start, "Tex\\SrcBlt\\Menu\\Start.Tex", true},
    {TextureId::Exp, "Tex\\SrcBlt\\Exp.Tex", true},
    {TextureId::LevelWon, "Tex\\SrcBlt\\LevelWon.Tex", true},
    {TextureId::Close, "Tex\\SrcBlt\\Close.Tex", true},
    {TextureId::BarrelFire, "Tex\\SrcBlt\\BarrelFire.Tex", true},
    {TextureId::Barrel, "Tex\\SrcBlt\\Barrel.Tex", true},
    {TextureId::PeaceFlag, "Tex\\SrcBlt\\PeaceFlag.Tex", true},
    {TextureId::Badge, "Tex\\SrcBlt\\Badge.Tex", true},
    {TextureId::BronzeMedal, "Tex\\SrcBlt\\BronzeMedal.Tex", true},
    {TextureId::SilverMedal, "Tex\\SrcBlt\\SilverMedal.Tex", true},
    {TextureId::HealthBarEmpty, "Tex\\SrcBlt\\HealthBarEmpty.Tex", true},
    {TextureId::Gun, "Tex\\SrcBlt\\Gun.Tex", true},
    {TextureId::BackGnd, "Tex\\BackGnd.Tex", false},
    {TextureId::FethardBackGnd, "Tex\\FethardBackGnd.Tex", false},
    {TextureId::CashelBackGnd, "Tex\\CashelBackGnd.Tex", false},
    {TextureId::ClonmelBackGnd, "Tex\\ClonmelBackGnd.Tex", false},
    {TextureId::MousePtr, "Tex\\SrcBlt\\MousePtr.Tex", true},
    {TextureId::FethardFront, "Tex\\SrcBlt\\FethardFront.Tex", true},
    {TextureId::ClonmelFront, "Tex\\SrcBlt\\ClonmelFront.Tex", true},
};

// The size of each picture, indexed by TextureId: what the cell layouts and the places the
// pictures are drawn at need (blits do not clip, so a larger picture would not be drawn).
struct TextureSize {
    int32_t width;
    int32_t height;
};

constexpr TextureSize textureSizes[TextureCount] = {
    {1612, 40},  // BrightLetters
    {60, 60},    // LifeIndicator
    {240, 147},  // AxeMonster
    {91, 103},   // Ape
    {117, 97},   // FlyingSquirrel
    {1612, 40},  // DarkLetters
    {16, 15},    // MousePtr
    {48, 24},    // Indicator
    {120, 100},  // Wrenkalt
    {200, 39},   // Exit
    {800, 600},  // BackGnd
    {580, 50},   // BigScore
    {290, 34},   // SmallScore
    {62, 10},    // Blinker
    {248, 37},   // Back
    {426, 88},   // GameOver
    {330, 78},   // Success
    {10, 26},    // Colon
    {210, 35},   // Help
    {534, 35},   // HighScores
    {290, 37},   // Music
    {320, 36},   // Sound
    {310, 37},   // Start
    {160, 26},   // Digit
    {352, 37},   // Credits
    {150, 42},   // LevelDigits
    {200, 42},   // Level
    {516, 80},   // Clonmel
    {426, 80},   // Cashel
    {434, 80},   // Fethard
    {800, 600},  // ClonmelBackGnd
    {800, 512},  // ClonmelFront
    {348, 520},  // Wanted
    {562, 42},   // Wrenkalt_Com
    {502, 60},   // Prog
    {878, 31},   // Quorbex_Com
    {13, 41},    // HealthBarFull
    {626, 170},  // Idea_Layout
    {576, 100},  // GameName
    {150, 150},  // GoldMedal
    {150, 150},  // BronzeMedal
    {800, 400},  // HelpPage
    {150, 150},  // SilverMedal
    {13, 41},    // HealthBarEmpty
    {120, 123},  // Gun
    {37, 32},    // GunFire
    {34, 16},    // BarrelFire
    {168, 28},   // Barrel
    {344, 86},   // PeaceFlag
    {66, 66},    // Badge
    {800, 600},  // FethardBackGnd
    {800, 600},  // FethardFront
    {1800, 43},  // Exp
    {800, 600},  // CashelBackGnd
    {298, 54},   // LevelWon
    {248, 31},   // Close
    {204, 106},  // TeethMonster
    {484, 144},  // Evil
    {750, 102},  // FireMonsterL
    {750, 102},  // FireMonsterR
    {36, 11},    // Bullet
};
