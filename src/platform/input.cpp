#include "platform/input.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <iterator>

#include "platform/contract.h"
#include "platform/keys.h"
#include "platform/process.h"

namespace sys::input {

namespace {

// The keys the game knows by a name; letters and digits are known by rule.
constexpr uint32_t namedKeys[] = {KeyBackspace, KeyTab, KeyEnter, KeyEscape, KeySpace, KeyF9};

// ---- game controllers

constexpr uint32_t padDirections = PadUp | PadDown | PadLeft | PadRight;
constexpr uint32_t padButtons = PadSouth | PadEast | PadBack | PadStart | padDirections;
// What a look makes of the trigger and the stick, as bits beside the buttons': the trigger
// pulled, and the stick pushed one way as the pad's bit of that way, moved up.
constexpr uint32_t triggerPulled = 0x100;
constexpr int stickShift = 12;

// The pointer: a radial dead zone (a stick at rest is never quite centred), then a speed that
// grows with the square of the push beyond it up to full tilt, which crosses the picture in half
// a second. The pad starts slowly, for a step of fine aim, and reaches full speed when held a
// moment.
constexpr double stickDeadZone = 0.24;
constexpr double fullTiltSpeed = ScreenWidth / 0.5;  // game pixels a second
constexpr double padFirstPush = 0.2;
constexpr double padFullAfterMs = 700;
// A look after a long while (the game was held up) moves the pointer no further than this.
constexpr uint32_t longestStepMs = 50;

// The trigger clicks when pulled past half way and lets go a little below that, so a finger
// resting near the point does not click again and again.
constexpr float triggerClicks = 0.5f, triggerLetsGo = 0.3f;
// On the name entry the stick is a directional pad: pushed past half way along its stronger
// axis, let go once back within a little over a third.
constexpr float stickPushes = 0.5f, stickLetsGo = 0.35f;

// Up, down and left repeat while held, as keys do.
constexpr uint32_t repeatAfterMs = 400, repeatEveryMs = 100;

// The wheel of the name entry: the letters and the space, in a circle. The name entry takes typed
// characters alone, so the wheel types its letter as soon as it shows one, at the end of the
// name, and changes it by erasing it and typing the next.
constexpr char wheelLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz ";
constexpr int wheelSize = int(sizeof wheelLetters) - 1;

struct Pad {
    uint32_t held = 0;          // buttons, trigger and stick as the last look found them
    uint32_t holdingLeft = 0;   // the controls whose press holds the left button down
    uint32_t holdingSpace = 0;  // and Space
    bool looked = false;
    uint32_t lastLook = 0;
    double restX = 0, restY = 0;  // what the pointer has still to go, less than a pixel
    bool padMoving = false;
    uint32_t padMovingSince = 0;

    bool nameEntry = false;
    // The name's last character is the wheel's letter, typed by it: up and down change it.
    bool letterOpen = false;
    int wheel = 0;           // the letter the wheel stands at
    uint32_t repeating = 0;  // the way that repeats, and when it next does
    uint32_t repeatAt = 0;
};

struct State {
    bool pressed[256] = {};
    bool down[256] = {};
    bool leftPolled = false;
    Pad pad;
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
void releaseAll() {
    State& s = state();
    std::fill(std::begin(s.down), std::end(s.down), false);
    s.pad.holdingLeft = s.pad.holdingSpace = 0;
}

int16_t query(uint32_t key, bool down) {
    State& s = state();
    const uint32_t k = key & 0xFF;
    if (k == KeyLeftButton) s.leftPolled = true;
    // A controller's button held down holds its key as the system's own does.
    if ((k == KeyLeftButton && s.pad.holdingLeft) || (k == KeySpace && s.pad.holdingSpace))
        down = true;
    const int16_t result = int16_t((down ? 0x8000 : 0) | (s.pressed[k] ? 1 : 0));
    s.pressed[k] = false;
    return result;
}

void reset() { state() = State{}; }

bool playing() { return state().leftPolled; }
bool keepsPointerOnPicture(bool fullScreen) { return fullScreen || playing(); }

void flipShown() {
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

// ---------------------------------------------------------------- game controllers

namespace {

// The ways the stick is pushed, as the pad's bits: along its stronger axis, past half way, or
// still past a little over a third for a way already held.
uint32_t stickWays(const Controller& c, uint32_t heldBefore) {
    const bool across = std::fabs(c.stickX) >= std::fabs(c.stickY);
    const float push = across ? c.stickX : c.stickY;
    const uint32_t way = across ? (push < 0 ? PadLeft : PadRight) : (push < 0 ? PadUp : PadDown);
    const bool wasHeld = (heldBefore >> stickShift & way) != 0;
    return std::fabs(push) >= (wasHeld ? stickLetsGo : stickPushes) ? way : 0;
}

// The pad's ways and the stick's together.
uint32_t ways(uint32_t bits) { return (bits | bits >> stickShift) & padDirections; }

void typeWheelLetter(MessageQueue& queue) {
    typed(queue, uint8_t(wheelLetters[state().pad.wheel]), keys::NoModifier);
    state().pad.letterOpen = true;
}

// Up and down: the wheel's letter at the end of the name becomes the next one or the one before;
// where there is none of its own, the wheel's letter is typed as it stands.
void turnWheel(MessageQueue& queue, int step) {
    Pad& p = state().pad;
    if (p.letterOpen) {
        queue.post(MessageKind::Char, KeyBackspace);
        p.wheel = (p.wheel + step + wheelSize) % wheelSize;
    }
    typeWheelLetter(queue);
}

void takeWay(MessageQueue& queue, uint32_t way) {
    switch (way) {
        case PadUp: turnWheel(queue, 1); break;
        case PadDown: turnWheel(queue, -1); break;
        // Erasing as Backspace does; the wheel stays where it stood, for the next letter.
        case PadLeft:
            keyDown(queue, KeyBackspace, keys::NoModifier, false);
            state().pad.letterOpen = false;
            break;
        default: break;
    }
}

// The name entry: up and down turn the wheel of letters, left erases, right or the bottom button
// takes the next letter, which starts as the wheel stands. Up, down and left repeat while held.
void typeOnNameEntry(MessageQueue& queue, uint32_t held, uint32_t went, uint32_t now) {
    Pad& p = state().pad;
    const uint32_t wentWays = ways(went), heldWays = ways(held);
    for (const uint32_t way : {PadLeft, PadUp, PadDown}) {
        if (!(wentWays & way)) continue;
        takeWay(queue, way);
        p.repeating = way;
        p.repeatAt = now + repeatAfterMs;
    }
    if ((wentWays & PadRight) || (went & PadSouth)) typeWheelLetter(queue);
    if (!(heldWays & p.repeating)) {
        p.repeating = 0;
    } else if (int32_t(now - p.repeatAt) >= 0) {
        takeWay(queue, p.repeating);
        p.repeatAt += repeatEveryMs;
    }
}

// How fast the pointer goes at a push beyond the dead zone, 0 to 1.
double speedAt(double push) { return fullTiltSpeed * push * push; }

// The stick and the pad move the pointer for `elapsed` milliseconds, as the game moves it.
void movePointer(const Controller& c, uint32_t held, uint32_t elapsed, uint32_t now) {
    Pad& p = state().pad;
    double vx = 0, vy = 0;
    const double tilt = std::min(1.0, double(std::hypot(c.stickX, c.stickY)));
    if (tilt > stickDeadZone) {
        const double speed = speedAt((tilt - stickDeadZone) / (1 - stickDeadZone));
        const double length = std::hypot(c.stickX, c.stickY);
        vx = c.stickX / length * speed;
        vy = c.stickY / length * speed;
    }
    const int dx = ((held & PadRight) ? 1 : 0) - ((held & PadLeft) ? 1 : 0);
    const int dy = ((held & PadDown) ? 1 : 0) - ((held & PadUp) ? 1 : 0);
    if (dx != 0 || dy != 0) {
        if (!p.padMoving) p.padMovingSince = now;
        p.padMoving = true;
        const double heldMs = double(now - p.padMovingSince);
        const double push = std::min(1.0, padFirstPush + (1 - padFirstPush) * heldMs / padFullAfterMs);
        const double speed = speedAt(push) / std::hypot(dx, dy);
        vx += dx * speed;
        vy += dy * speed;
    } else {
        p.padMoving = false;
    }
    const double speed = std::hypot(vx, vy);
    if (speed == 0) {
        p.restX = p.restY = 0;
        return;
    }
    if (speed > fullTiltSpeed) {
        vx *= fullTiltSpeed / speed;
        vy *= fullTiltSpeed / speed;
    }
    const double goX = p.restX + vx * elapsed / 1000, goY = p.restY + vy * elapsed / 1000;
    const int32_t stepX = int32_t(goX), stepY = int32_t(goY);
    p.restX = goX - stepX;
    p.restY = goY - stepY;
    Point pointer;
    if ((stepX == 0 && stepY == 0) || !getCursorPos(pointer)) return;
    // The pointer stops at the picture's edges.
    const int32_t x = std::clamp(pointer.x + stepX, 0, ScreenWidth - 1);
    const int32_t y = std::clamp(pointer.y + stepY, 0, ScreenHeight - 1);
    if (x != pointer.x || y != pointer.y) setCursorPos(x, y);
}

}  // namespace

void merge(Controller& all, const Controller& one) {
    if (std::fabs(one.stickX) > std::fabs(all.stickX)) all.stickX = one.stickX;
    if (std::fabs(one.stickY) > std::fabs(all.stickY)) all.stickY = one.stickY;
    all.trigger = std::max(all.trigger, one.trigger);
    all.held |= one.held;
    all.pressed |= one.pressed;
}

void controllersRead(MessageQueue& queue, const Controller& c) {
    Pad& p = state().pad;
    const uint32_t now = getTickCount();
    const uint32_t elapsed = p.looked ? std::min(now - p.lastLook, longestStepMs) : 0;
    p.looked = true;
    p.lastLook = now;

    uint32_t held = c.held & padButtons;
    if (c.trigger >= ((p.held & triggerPulled) ? triggerLetsGo : triggerClicks)) held |= triggerPulled;
    held |= stickWays(c, p.held) << stickShift;
    // A press and a let-go between two looks is a press, let go at once.
    const uint32_t went = (held & ~p.held) | (c.pressed & padButtons);
    p.held = held;

    const uint32_t clicks = triggerPulled | (p.nameEntry ? 0u : uint32_t(PadSouth));
    if (went & clicks) leftButtonDown(queue);
    p.holdingLeft = (p.holdingLeft | (went & clicks)) & held;
    if (went & (PadEast | PadBack)) keyDown(queue, KeyEscape, keys::NoModifier, false);
    if (went & PadStart) {
        keyDown(queue, p.nameEntry ? KeyEnter : KeySpace, keys::NoModifier, false);
        if (!p.nameEntry) p.holdingSpace |= PadStart;
    }
    p.holdingSpace &= held;

    if (p.nameEntry)
        typeOnNameEntry(queue, held, went, now);
    else
        movePointer(c, held, elapsed, now);
}

void nameEntryShowing(bool showing) {
    Pad& p = state().pad;
    if (showing == p.nameEntry) return;
    p.nameEntry = showing;
    // Each name entry starts with the wheel at its first letter and no letter of its own.
    p.letterOpen = false;
    p.wheel = 0;
    p.repeating = 0;
}

}  // namespace sys::input
