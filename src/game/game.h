// The one Game record: every piece of state, every platform object, the actor list. Its methods
// are defined in the folder of the subsystem they belong to (display/, sound/, gameplay/,
// screens/, scores/); app/ holds the start-up, the window procedure and the main loop.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/platform.h"

// ---------------------------------------------------------------- shared types

enum BlitMode : uint32_t {
    Opaque = 16,      // every pixel copied, waits while the device is busy
    Keyed = 17,       // source colour key, waits
    KeyedNoWait = 1,  // source colour key, dropped while the device is busy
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

struct SoundSlot {
    std::unique_ptr<sys::Segment> segment;
    std::unique_ptr<sys::AudioPath> audioPath;
    std::unique_ptr<sys::Buffer3D> buffer3D;
};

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

// ---------------------------------------------------------------- the record

struct Game {
    Game();

    sys::Window* window = nullptr;
    std::unique_ptr<sys::DisplayDevice> directDraw;
    std::unique_ptr<sys::Surface> primarySurface;
    std::unique_ptr<sys::Surface> backSurface;
    std::unique_ptr<sys::Surface> textures[TextureCount];
    std::unique_ptr<sys::Loader> musicLoader;
    std::unique_ptr<sys::Performance> musicPerformance;
    SoundSlot sounds[SoundCount];
    int32_t running = 1;
    int32_t clickPending = 0;
    int32_t musicOn = 1;
    int32_t soundOn = 1;
    int32_t gamePlayed = 0;
    int32_t level = 1;
    int32_t lives = 0;
    int32_t score = 0;
    int32_t health = 0;
    int32_t medal = 0;
    int32_t introTimer = 60;
    int32_t linkSoundCooldown = 0;
    int32_t gunCooldown = 0;
    Actor* actors = nullptr;
    sys::Point cursor;
    Sprite cursorSprite;
    Sprite caretSprite;
    Sprite gunSprite;
    Sprite muzzleSprite;
    Sprite shellSprite;
    int32_t screen = Screen::MainMenu;
    int32_t paused = 0;
    sys::Rect srcRect;
    int32_t spawnTimer = 0;
    int32_t frags = 0;
    int32_t innocentsShot = 0;
    char playerName[20] = {};
    int32_t nameCursor = -1;
    int32_t scoreUnranked = 1;

    // app/: set-up and release of every platform object
    int32_t setUpResources();
    void releaseResources();

    // display/: device and primitives
    int32_t initDisplay();
    void releaseDisplay();
    sys::Rect& setRect(int32_t left, int32_t top, int32_t right, int32_t bottom);
    void blit(int32_t x, int32_t y, sys::Surface* texture, const sys::Rect* rect, BlitMode mode);
    void blitFront(int32_t x, int32_t y, sys::Surface* texture, const sys::Rect* rect,
                   BlitMode mode);
    int32_t fillBackBuffer(uint32_t color);
    void present();

    // display/: textures, sprites, text
    void loadTextures();
    void loadTexture(const char* path, int32_t slot);
    uint32_t colorMatch(sys::ColorRef rgb);
    void releaseTextures();
    void initSprite(Sprite& sprite, int32_t kind, int32_t frameCount, int32_t frameDelay,
                    int32_t width, int32_t height);
    void drawSprite(Sprite& sprite, int32_t x, int32_t y);
    int32_t drawText(const char* text, int32_t x, int32_t y, int32_t bright);
    void drawNumber(int32_t value, int32_t x, int32_t y, int32_t digits);

    // sound/
    void clearSoundSlot(SoundSlot& slot);
    void setUpAudio();
    bool loadSound(const char16_t* path, SoundSlot& slot);
    void playMusic();
    void playSound(int32_t id);
    void stopAllSounds();
    void releaseSound(SoundSlot& slot);
    void releaseAudio();
    void switchMusic();
    void switchSound();

    // gameplay/
    void initActor(Actor& actor, int32_t x, int32_t y, int32_t heading, int32_t kind,
                   int32_t frameCount, int32_t frameDelay, int32_t width, int32_t height);
    void spawnActor(int32_t x, int32_t y, int32_t heading, int32_t kind, int32_t frameCount,
                    int32_t frameDelay, int32_t width, int32_t height);
    void clearActors();
    void trySpawn();
    void startLevel();
    void updateActors();
    void drawWalkers();
    void drawEffects();
    static bool boxesOverlap(int32_t l1, int32_t t1, int32_t r1, int32_t b1, int32_t l2,
                             int32_t t2, int32_t r2, int32_t b2);
    bool noHostileLeft() const;
    void drawPlayScreen();

    // screens/
    void runFrame();
    void handleButton(sys::Surface* texture, int32_t id, int32_t left, int32_t top,
                      int32_t right, int32_t bottom);
    void drawMainMenu();
    void drawHelpScreen();
    void drawCreditsScreen();
    void drawExitScreen();
    void drawLevelIntro();

    // scores/
    void saveScore();
    void drawNameEntry();
    void typeNameChar(uint32_t code);
    void drawHighScoreScreen();
    void drawScoreLine(int32_t x, int32_t& y, const HighScoreEntry& entry);
};

// ---------------------------------------------------------------- program-wide state

extern Game* theGame;
extern uint8_t gameReady;
extern int32_t hoveredButton;
extern int32_t blinkCounter;
extern int32_t captureCount;
extern HighScoreEntry highScores[4];

// scores/
void loadHighScores();

// capture/
void captureScreen();

// app/
void windowProc(sys::Window* window, const sys::Message& message);
// Turns of the main loop until `running` is cleared: one message, then one frame unless paused.
void runMainLoop(Game& game);
int WinMain();
