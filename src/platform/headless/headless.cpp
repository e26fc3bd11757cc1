// The headless back end: a virtual clock, scripted input, an in-memory screen, a recorder of
// audio calls and a stream that renders the mix on the virtual clock. Thousands of frames run
// in milliseconds and every run is repeatable. Every piece a back end supplies is here, in one
// file, with nothing of a real machine in it; the keys and the button follow the shared input
// module as on every back end.
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>

#include "platform/contract.h"
#include "platform/headless/control.h"
#include "platform/input.h"
#include "platform/keys.h"
#include "platform/messages.h"
#include "platform/mix.h"

// Has no contents: the one instance below only gives the game a non-null pointer to pass around.
struct sys::Window {};

namespace sys::backend {
class HeadlessStream;
}

namespace {

// The sound device: it outlasts a reset, as the stream the game holds does.
struct HeadlessSound {
    sys::backend::HeadlessStream* stream = nullptr;
    int32_t rate = sys::mix::preferredRate;
    bool device = true;
    bool recording = false;
    std::vector<float> mixed;  // what was rendered while recording
    std::vector<float> part;
};

HeadlessSound& sound() {
    static HeadlessSound s;
    return s;
}

void clockMoved();

struct State {
    uint32_t clock = 0;
    uint32_t slept = 0;
    int wakes = 0;
    sys::MessageQueue queue;
    sys::Point pointer;
    sys::input::Controller controller;
    bool cursorShown = true;
    bool textEntry = false;
    std::vector<bool> textEntryChanges;
    std::function<void()> peekHook;
    int turns = 0;

    int frames = 0;
    int framesSkipped = 0;
    int framesInPlay = 0;
    std::vector<uint16_t> screen;
    std::vector<uint16_t> presented;
    bool keepPresented = true;
    int devices = 0;

    std::vector<headless::Box> boxes;
    std::vector<std::string> completed;
    std::function<void()> exitHook;

    std::vector<headless::SoundEvent> sounds;
};

// Outside State, which a reset replaces whole: the threads that read files ahead ask it too.
std::atomic<bool> quitAsked{false};

// Built on first use, so it is ready whatever the order in which other files' static objects are
// set up.
State& state() {
    static State s;
    return s;
}

sys::Window theWindow;
// Kept outside State, so a registered window procedure survives a reset.
sys::WindowProc windowProc = nullptr;

// The text a printable key types on a US keyboard; 0 for a key that types none.
uint32_t typedCharacter(uint32_t key, uint32_t modifiers) {
    // Indexed by the digit's value: key '1' gives the sign at index 1, '!', and '0' gives ')'.
    constexpr char shiftedDigits[] = ")!@#$%^&*(";
    const bool shift = (modifiers & sys::keys::Shift) != 0;
    if (key >= 'A' && key <= 'Z') return shift ? key : key - 'A' + 'a';
    if (key >= '0' && key <= '9') return shift ? uint32_t(shiftedDigits[key - '0']) : key;
    if (key == sys::KeySpace) return key;
    return 0;
}

// Time passes only while the game is off the CPU, and each time it is woken it counts.
void passAsleep(uint32_t ms) {
    State& s = state();
    s.clock += ms;
    s.slept += ms;
    ++s.wakes;
    clockMoved();
}

// Stamps the event with the virtual clock, whatever time the caller left in it.
void record(headless::SoundEvent event) {
    event.time = state().clock;
    state().sounds.push_back(std::move(event));
}

}  // namespace

// ---------------------------------------------------------------- control

namespace headless {

void reset() {
    State& s = state();
    const int devices = s.devices;
    s = State{};
    quitAsked = false;
    // Objects the game still holds stay counted.
    s.devices = devices;
    HeadlessSound& audio = sound();
    audio.rate = sys::mix::preferredRate;
    audio.device = true;
    audio.recording = false;
    audio.mixed = {};
    sys::faults::clear();
    sys::input::reset();
    sys::control::onPresent(nullptr);
    sys::control::quitAfterFrames(0);
    sys::control::onTimeGetTime(nullptr);
    sys::control::skipUnchangedFrames(true);
}

uint32_t now() { return state().clock; }
void setClock(uint32_t ms) {
    state().clock = ms;
    clockMoved();
}
void advance(uint32_t ms) {
    state().clock += ms;
    clockMoved();
}
uint32_t sleptTotal() { return state().slept; }
int wakes() { return state().wakes; }

void post(const sys::Message& message) { state().queue.post(message.kind, message.code); }
void postKey(uint32_t key, uint32_t modifiers) {
    pressKey(key);
    if (sys::keys::isSystemChord(modifiers)) {
        post({sys::MessageKind::Other, 0});
        return;
    }
    post({sys::MessageKind::KeyDown, key});
    uint32_t c = sys::keys::controlCharacter(key, modifiers);
    if (c == 0 && (modifiers & sys::keys::Control) == 0) c = typedCharacter(key, modifiers);
    if (c != 0) post({sys::MessageKind::Char, c});
}
void postChar(uint32_t code) { post({sys::MessageKind::Char, code}); }
void postClick() {
    pressKey(sys::KeyLeftButton);
    post({sys::MessageKind::LeftButtonDown, 0});
}
void setKeyDown(uint32_t key, bool down) {
    sys::input::setDown(key, down);
    if (down) sys::input::press(key);
}
void pressKey(uint32_t key) { sys::input::press(key); }
void setPointer(int32_t x, int32_t y) { state().pointer = {x, y}; }
void setController(const sys::input::Controller& controller) { state().controller = controller; }
sys::Point pointer() { return state().pointer; }
size_t queuedMessages() { return state().queue.size(); }
void onPeek(std::function<void()> hook) { state().peekHook = std::move(hook); }
int turns() { return state().turns; }

int framesPresented() { return state().frames; }
int framesSkipped() { return state().framesSkipped; }
int framesInPlay() { return state().framesInPlay; }
const std::vector<uint16_t>& screen() {
    State& s = state();
    if (const sys::Surface* front = sys::Surface::front())
        s.screen.assign(front->pixels(), front->pixels() + front->width() * front->height());
    return s.screen;
}
const std::vector<uint16_t>& lastPresented() { return state().presented; }
uint16_t screenPixel(int32_t x, int32_t y) {
    if (x < 0 || y < 0 || x >= sys::ScreenWidth || y >= sys::ScreenHeight) return 0;
    const State& s = state();
    if (const sys::Surface* front = sys::Surface::front())
        return front->pixels()[size_t(y) * sys::ScreenWidth + x];
    return s.screen.empty() ? 0 : s.screen[size_t(y) * sys::ScreenWidth + x];
}
void keepPresentedFrames(bool keep) { state().keepPresented = keep; }
int liveSurfaces() { return sys::Surface::live(); }
int liveDevices() { return state().devices; }
bool cursorShown() { return state().cursorShown; }
bool textEntryShowing() { return state().textEntry; }
const std::vector<bool>& textEntryChanges() { return state().textEntryChanges; }

const std::vector<Box>& boxes() { return state().boxes; }
const std::vector<std::string>& filesCompleted() { return state().completed; }
void onExitProcess(std::function<void()> hook) { state().exitHook = std::move(hook); }

void askToQuit() {
    quitAsked = true;
    state().queue.post(sys::MessageKind::Quit);
}

const std::vector<SoundEvent>& soundEvents() { return state().sounds; }
void clearSoundEvents() { state().sounds.clear(); }
std::vector<std::string> soundsPlayed() {
    std::vector<std::string> paths;
    for (const SoundEvent& e : state().sounds)
        if (e.kind == SoundEvent::Play) paths.push_back(e.path);
    return paths;
}
int liveAudioObjects() { return sys::mix::liveAudioObjects(); }
void setSoundRate(int32_t rate) { sound().rate = rate; }
void setAudioDevice(bool present) { sound().device = present; }
void recordSound(bool on) { sound().recording = on; }
const std::vector<float>& mixedSound() { return sound().mixed; }
void clearMixedSound() { sound().mixed.clear(); }

}  // namespace headless

// ---------------------------------------------------------------- window, input, time

namespace sys {

void showCursor(bool show) { state().cursorShown = show; }

void setTextEntry(bool showing) {
    input::nameEntryShowing(showing);
    State& s = state();
    if (showing != s.textEntry) s.textEntryChanges.push_back(showing);
    s.textEntry = showing;
}
void registerWindowClass(const char*, WindowProc proc) { windowProc = proc; }
void unregisterWindowClass(const char*) { windowProc = nullptr; }
Window* createWindow(const char*, const char*) { return &theWindow; }
void setFocus(Window*) {}

bool peekMessage(Message& out) {
    State& s = state();
    ++s.turns;
    if (s.peekHook) s.peekHook();
    // The controller as the test left it, looked at once a turn as a back end reads its system's.
    input::controllersRead(s.queue, s.controller);
    s.controller.pressed = 0;
    return s.queue.take(out);
}

void dispatchMessage(const Message& message) {
    if (windowProc) windowProc(&theWindow, message);
}

void waitForMessage() {
    if (state().queue.empty()) passAsleep(10);
}

int16_t getAsyncKeyState(Key key) { return input::query(key, input::isDown(key)); }

bool getCursorPos(Point& out) {
    out = state().pointer;
    return true;
}

void setCursorPos(int32_t x, int32_t y) { state().pointer = {x, y}; }

uint32_t getTickCount() { return state().clock; }
uint32_t timeGetTime() { return control::clockRead(state().clock); }

void sleep(uint32_t ms) { passAsleep(ms); }

void sleepUntil(uint32_t tick) {
    const int32_t left = int32_t(tick - state().clock);
    if (left > 0) passAsleep(uint32_t(left));
}

void messageBox(const char* text, const char* caption) {
    std::fprintf(stderr, "%s: %s\n", caption, text);
    state().boxes.push_back({caption, text});
}

// ---------------------------------------------------------------- display hooks

namespace backend {

bool createDevice() {
    ++state().devices;
    return true;
}
void deviceReleased() { --state().devices; }
bool setCooperativeLevel(Window*, uint32_t) { return true; }
bool setDisplayMode() { return true; }
bool createPrimarySurface() { return true; }

void showFront(const Surface& front, FrontChange change) {
    if (change == FrontChange::Drawn) return;
    State& s = state();
    ++s.frames;
    if (change == FrontChange::Same) ++s.framesSkipped;
    if (input::playing()) ++s.framesInPlay;
    if (!s.keepPresented) return;
    s.presented.assign(front.pixels(), front.pixels() + front.width() * front.height());
    input::flipShown();
}
// What the screen showed stays readable after the front surface is gone.
void frontReleased(const Surface* front) {
    state().screen.assign(front->pixels(), front->pixels() + front->width() * front->height());
}

void fileCompleted(const char* path) { state().completed.push_back(path); }

void requestQuit() { state().queue.post(MessageKind::Quit); }

bool quitRequested() { return quitAsked; }

// What a test reads of a run that ended: what the game still held.
void shutDown(int status) {
    std::fprintf(stderr, "headless: exit status %d (surfaces %d, devices %d, audio objects %d)\n",
                 status, Surface::live(), state().devices, mix::liveAudioObjects());
    if (state().exitHook) state().exitHook();
}

}  // namespace backend

// ---------------------------------------------------------------- audio

namespace backend {

// The stream plays on the virtual clock: whenever the clock moves, the mix is rendered up to it,
// so a sound started at a time starts at that frame of the stream.
class HeadlessStream final : public AudioStream {
public:
    HeadlessStream(mix::Mixer& mixer, uint32_t startedAt) : mixer_(mixer), startedAt_(startedAt) {
        mixer.start(sound().rate);
        sound().stream = this;
    }
    ~HeadlessStream() override { sound().stream = nullptr; }

    void catchUp(uint32_t clock) {
        if (clock < startedAt_) return;
        const uint64_t due = uint64_t(clock - startedAt_) * uint64_t(mixer_.rate()) / 1000;
        HeadlessSound& s = sound();
        while (rendered_ < due) {
            const size_t frames = size_t(std::min<uint64_t>(due - rendered_, 4096));
            s.part.resize(2 * frames);
            mixer_.render(s.part.data(), frames);
            if (s.recording) s.mixed.insert(s.mixed.end(), s.part.begin(), s.part.end());
            rendered_ += frames;
        }
    }

private:
    mix::Mixer& mixer_;
    uint32_t startedAt_;
    uint64_t rendered_ = 0;
};

std::unique_ptr<AudioStream> openAudioStream(mix::Mixer& mixer) {
    if (!sound().device) return nullptr;
    return std::make_unique<HeadlessStream>(mixer, state().clock);
}

void soundCalled(const SoundCall& call) {
    headless::SoundEvent e{headless::SoundEvent::Kind(call.kind), call.path ? call.path : ""};
    e.play = call.play;
    e.x = call.x, e.y = call.y, e.z = call.z;
    e.repeats = call.repeats;
    record(e);
}

}  // namespace backend

}  // namespace sys

namespace {

void clockMoved() {
    if (sys::backend::HeadlessStream* stream = sound().stream) stream->catchUp(state().clock);
}

}  // namespace
