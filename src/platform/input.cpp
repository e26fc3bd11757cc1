/*
 * Keeps one shared record of keys and buttons, which a back end's events write and the game's
 * polls read. Key and click events mark a press there and also post messages to the caller's
 * queue, while the held state is set by separate calls. A poll of the left button raises a flag
 * that the next flip clears.
 */
#include "platform/input.h"

#include <algorithm>
#include <iterator>

#include "platform/contract.h"
#include "platform/keys.h"

namespace sys::input {

namespace {

// The keys the game knows by a name; letters and digits are known by rule.
constexpr uint32_t namedKeys[] = {KeyBackspace, KeyTab, KeyEnter, KeyEscape, KeySpace, KeyF9};

struct State {
    // Cleared by the query that reports it or by reset, but not by releaseAll, so a tap that ended
    // before the poll still counts.
    bool pressed[256] = {};
    bool down[256] = {};
    bool leftPolled = false;
};

State& state() {
    static State s;
    return s;
}

}  // namespace

uint32_t gameKey(uint32_t key) {
    for (uint32_t named : namedKeys)
        if (named == key) return key;
    if ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9')) return key;
    return 0;
}

void press(uint32_t key) { state().pressed[key & 0xFF] = true; }
void setDown(uint32_t key, bool down) { state().down[key & 0xFF] = down; }
bool isDown(uint32_t key) { return state().down[key & 0xFF]; }
void releaseAll() { std::fill(std::begin(state().down), std::end(state().down), false); }

// The held bit comes from the argument, not from the stored down array. A key newly pressed and
// held gives 0x8001, then 0x8000 while it stays held.
int16_t query(uint32_t key, bool down) {
    State& s = state();
    const uint32_t k = key & 0xFF;
    if (k == KeyLeftButton) s.leftPolled = true;
    const int16_t result = int16_t((down ? 0x8000 : 0) | (s.pressed[k] ? 1 : 0));
    s.pressed[k] = false;
    return result;
}

void reset() { state() = State{}; }

bool playing() { return state().leftPolled; }
bool keepsPointerOnPicture(bool fullScreen) { return fullScreen || playing(); }

void flipShown() {
    // Cleared before the hook runs, so a left-button query made inside it counts towards the next
    // frame.
    state().leftPolled = false;
    control::framePresented();
}

void keyDown(MessageQueue& queue, uint32_t key, uint32_t modifiers, bool repeat) {
    if (key == 0) {
        queue.post(MessageKind::Other);
        return;
    }
    if (!repeat) press(key);
    if (keys::isSystemChord(modifiers)) {
        queue.post(MessageKind::Other);
        return;
    }
    queue.post(MessageKind::KeyDown, key);
    if (const uint32_t c = keys::controlCharacter(key, modifiers)) queue.post(MessageKind::Char, c);
}

void typed(MessageQueue& queue, uint32_t character, uint32_t modifiers) {
    if (keys::typesText(modifiers) && character < 256 && keys::isTextCharacter(character))
        queue.post(MessageKind::Char, character);
}

void leftButtonDown(MessageQueue& queue) {
    press(KeyLeftButton);
    queue.post(MessageKind::LeftButtonDown);
}

}  // namespace sys::input
