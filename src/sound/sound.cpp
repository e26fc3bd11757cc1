// The thirteen sounds: the looping music and the effects placed at the pointer.
#include <string>

#include "game/game.h"
#include "platform/process.h"
#include "platform/window.h"
#include "sound/sound_files.h"

namespace {

// Both the performance and every sound's own 3D audio path are opened with this count.
constexpr int32_t performanceChannels = 64;

}  // namespace

void Game::clearSoundSlot(SoundSlot& slot) {
    slot.segment = nullptr;
    slot.audioPath = nullptr;
    slot.buffer3D = nullptr;
}

void Game::setUpAudio() {
    musicLoader = sys::createLoader();
    musicPerformance = sys::createPerformance();
    if (musicPerformance) musicPerformance->initAudio(performanceChannels);
}

// Only a missing segment counts as failure: it closes the performance and drops the loader, so
// later plays return early. A sound without an audio path still loads, and playSound then skips
// placing it.
bool Game::loadSound(const char16_t* path, SoundSlot& slot) {
    if (musicLoader && musicPerformance) slot.segment = musicLoader->loadSegment(narrowPath(path).c_str());
    if (!slot.segment) {
        sys::messageBox("Media not found, Program will now quit", "Game");
        if (musicPerformance) musicPerformance->closeDown();
        musicLoader.reset();
        musicPerformance.reset();
        return false;
    }
    slot.audioPath = musicPerformance->createAudioPath3D(performanceChannels);
    if (slot.audioPath) slot.buffer3D = slot.audioPath->buffer3D();
    return true;
}

// Doesn't look at musicOn, so a caller that must respect the switch has to test it first.
void Game::playMusic() {
    SoundSlot& music = sounds[SoundId::BkGnd];
    if (!music.segment || !musicPerformance) return;
    music.segment->download(*musicPerformance);
    music.segment->setRepeats(true);
    musicPerformance->playSegment(*music.segment, sys::PlayKind::Primary, music.audioPath.get());
}

void Game::playSound(int32_t id) {
    if (soundOn != 1) return;
    SoundSlot& sound = sounds[id];
    if (!sound.segment || !musicPerformance) return;
    sound.segment->download(*musicPerformance);
    // Refreshes the shared cursor, so a sound played halfway through a frame can move the position
    // that later code in that frame reads. With sound off, the early return leaves it alone.
    sys::getCursorPos(cursor);
    // The effect sounds from the pointer's side of the screen: +x is to the right.
    const float x = float(cursor.x - 400) * 0.00125f;
    // Measured from the centre (400, 300), both axes run from about -0.5 to 0.5 on an 800 by 600
    // screen: y 600 gives 300 * 0.0016666667 = 0.5, so +y is down.
    const float y = float(cursor.y - 300) * 0.0016666667f;
    if (sound.buffer3D) sound.buffer3D->setPosition(x, y, 0.0f);
    musicPerformance->playSegment(*sound.segment, sys::PlayKind::Secondary, sound.audioPath.get());
}

void Game::stopAllSounds() {
    if (musicPerformance) musicPerformance->stop();
}

void Game::releaseSound(SoundSlot& slot) {
    slot.buffer3D.reset();
    slot.audioPath.reset();
    slot.segment.reset();
}

// The slots let go of their objects before the performance they play through is closed. Every
// pointer ends null, so a second call finds nothing to do.
void Game::releaseAudio() {
    if (musicPerformance) stopAllSounds();
    for (SoundSlot& slot : sounds) releaseSound(slot);
    if (musicPerformance) {
        musicPerformance->closeDown();
        musicPerformance.reset();
    }
    musicLoader.reset();
}

// Switching off stops the whole performance, which also cuts any effect still sounding.
void Game::switchMusic() {
    if (musicOn == 1) {
        musicOn = 0;
        stopAllSounds();
    } else {
        musicOn = 1;
        playMusic();
    }
}

void Game::switchSound() { soundOn = soundOn == 1 ? 0 : 1; }
