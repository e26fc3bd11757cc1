// Every button of every screen, in the order its screen tests them, with the rectangle its
// picture covers on the screen (right and bottom one past the last column and row).
#pragma once

#include "game/types.h"

struct ButtonSpot {
    int32_t screen;
    int32_t id;
    int32_t texture;
    int32_t left;
    int32_t top;
    int32_t right;
    int32_t bottom;
};

constexpr ButtonSpot buttonSpots[] = {
    {Screen::MainMenu, ButtonId::Start, TextureId::Start, 323, 258, 478, 295},
    {Screen::MainMenu, ButtonId::Help, TextureId::Help, 348, 305, 453, 340},
    {Screen::MainMenu, ButtonId::HighScores, TextureId::HighScores, 267, 352, 534, 387},
    {Screen::MainMenu, ButtonId::Music, TextureId::Music, 328, 401, 473, 438},
    {Screen::MainMenu, ButtonId::Sound, TextureId::Sound, 320, 453, 480, 489},
    {Screen::MainMenu, ButtonId::Credits, TextureId::Credits, 312, 503, 488, 540},
    {Screen::MainMenu, ButtonId::Exit, TextureId::Exit, 350, 551, 450, 590},
    {Screen::Help, ButtonId::Back, TextureId::Back, 676, 0, 800, 37},
    {Screen::Credits, ButtonId::WrenkaltLink, TextureId::Wrenkalt_Com, 384, 325, 665, 367},
    {Screen::Credits, ButtonId::QuorbexLink, TextureId::Quorbex_Com, 185, 536, 624, 567},
    {Screen::Credits, ButtonId::Back, TextureId::Back, 676, 0, 800, 37},
    {Screen::ExitScreen, ButtonId::Close, TextureId::Close, 660, 550, 784, 581},
    {Screen::HighScores, ButtonId::Back, TextureId::Back, 362, 517, 486, 554},
};
