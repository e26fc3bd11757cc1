// The one Game record: every piece of state, every platform object, the actor list. Its methods
// are defined in the folder of the subsystem they belong to (display/, sound/, gameplay/,
// screens/, scores/, capture/); app/ holds the start-up, the window procedure and the main loop
// on top of them all.
#pragma once

#include <cstdint>
#include <memory>

#include "game/types.h"
#include "platform/audio.h"
#include "platform/display.h"
#include "platform/geometry.h"

// Move-only, because it owns its three objects. Members are destroyed in reverse order of
// declaration, so the buffer goes first, then the audio path, then the segment.
struct SoundSlot {
    std::unique_ptr<sys::Segment> segment;
    std::unique_ptr<sys::AudioPath> audioPath;
    std::unique_ptr<sys::Buffer3D> buffer3D;
};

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
    // At most one actor takes a click: takeShot zeroes this on a hit, and drawPlayScreen clears
    // whatever is left after updateActors, so a miss does not carry over to the next frame.
    int32_t clickPending = 0;
    int32_t musicOn = 1;
    int32_t soundOn = 1;
    int32_t gamePlayed = 0;
    // Counts from 1. The spawn, town and medal tables are indexed with level - 1, each after a
    // range check.
    int32_t level = 1;
    int32_t lives = 0;
    int32_t score = 0;
    // A percentage: fireVolley takes 10 and, at zero or below, refills it to 100 for one life. At
    // 70 the full bar starts 35 * 30 / 100 = 10 rows lower.
    int32_t health = 0;
    int32_t medal = 0;
    int32_t introTimer = 60;
    int32_t linkSoundCooldown = 0;
    // Set to 20 by a shot and lowered once a play-screen frame; until it is 0 the shell may be
    // drawn and holding the button gives no new flash or sound.
    int32_t gunCooldown = 0;
    // Head of an owning singly linked list. spawnActor pushes at the front, and removeActor and
    // clearActors delete the nodes, so no pointer to an actor may be kept past those calls.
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
    // The sixth ends the game, as checkLevelEnd tests for more than 5. Unlike frags, this count is
    // left alone by startLevel.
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
    // Saves each actor's successor after its update and before any removal, so freeing the current
    // node cannot break the walk. The level-end test runs last, once the shot actors are gone.
    void updateActors();
    void updatePopUp(Actor& actor);
    void fireVolley(int32_t x, int32_t y);
    void takeShot(Actor& actor);
    void removeActor(Actor* prev, Actor* actor);
    void checkLevelEnd();
    void drawWalkers();
    void drawEffects();
    // Edges are inclusive, so boxes that only touch overlap: spans 0..10 and 10..20 share the
    // point 10.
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
