// The SDL back end's game controllers, on SDL's own virtual joysticks: each layout SDL maps to a
// game controller reaches the game as the same presses and characters, a controller plugged in
// while the game runs is taken, and one unplugged lets go of what it held and changes nothing else.
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

#include "platform/platform.h"

namespace {

std::vector<sys::Message> drain() {
    std::vector<sys::Message> seen;
    sys::Message m;
    while (sys::peekMessage(m)) seen.push_back(m);
    return seen;
}

// What a control of the game is on a joystick of a layout: a button, a hat's way, or an axis at a
// value (and the axis's value at rest).
struct Control {
    enum Kind { Button, Hat, Axis } kind;
    int index;
    int value;
    int rest = 0;
};

// A joystick that SDL maps as a game controller.
struct Layout {
    const char* name;
    SDL_JoystickType type;
    int axes, buttons, hats;
    const char* mapping;  // after the joystick's GUID; none where SDL maps it by itself
    Control south, east, back, start, up, pulled, stickUp;
};

// SDL's own mapping of a virtual game controller: its buttons and axes in SDL's order, the
// trigger a whole axis that rests at its lowest.
constexpr Layout virtualController{
    "a virtual game controller", SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
    SDL_CONTROLLER_BUTTON_MAX, 0, nullptr,
    {Control::Button, SDL_CONTROLLER_BUTTON_A, 1}, {Control::Button, SDL_CONTROLLER_BUTTON_B, 1},
    {Control::Button, SDL_CONTROLLER_BUTTON_BACK, 1},
    {Control::Button, SDL_CONTROLLER_BUTTON_START, 1},
    {Control::Button, SDL_CONTROLLER_BUTTON_DPAD_UP, 1},
    {Control::Axis, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767, -32768},
    {Control::Axis, SDL_CONTROLLER_AXIS_LEFTY, -32768}};

// A joystick of the kind SDL's table of controllers maps: the face buttons in another order, the
// directional pad on a hat, the trigger a whole axis that rests at its lowest, the stick's
// vertical axis upside down.
constexpr Layout mappedJoystick{
    "a joystick mapped as a controller", SDL_JOYSTICK_TYPE_UNKNOWN, 6, 12, 1,
    ",Mapped pad,a:b1,b:b2,x:b0,y:b3,back:b8,start:b9,leftshoulder:b4,rightshoulder:b5,"
    "dpup:h0.1,dpright:h0.2,dpdown:h0.4,dpleft:h0.8,leftx:a0,lefty:a1~,rightx:a2,righty:a3,"
    "lefttrigger:a4,righttrigger:a5,",
    {Control::Button, 1, 1}, {Control::Button, 2, 1}, {Control::Button, 8, 1},
    {Control::Button, 9, 1}, {Control::Hat, 0, SDL_HAT_UP},
    {Control::Axis, 5, 32767, -32768},
    {Control::Axis, 1, 32767}};

class SdlController : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER), 0);
        drain();
    }
    void TearDown() override {
        sys::setTextEntry(false);
        if (index_ >= 0) SDL_JoystickDetachVirtual(index_);
        drain();
        SDL_QuitSubSystem(SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER);
    }

    // Plugged in while the game runs: the back end takes it at its next look. A mapping is known
    // before, as SDL's table and the player's own are.
    void plugIn(const Layout& layout) {
        layout_ = &layout;
        auto attach = [&] {
            return SDL_JoystickAttachVirtual(layout.type, layout.axes, layout.buttons, layout.hats);
        };
        if (layout.mapping) {
            // Its GUID as SDL's table lists a controller's: without the check of its name.
            const int probe = attach();
            SDL_JoystickGUID id = SDL_JoystickGetDeviceGUID(probe);
            SDL_JoystickDetachVirtual(probe);
            id.data[2] = id.data[3] = 0;
            char guid[64];
            SDL_JoystickGetGUIDString(id, guid, sizeof guid);
            ASSERT_GE(SDL_GameControllerAddMapping((guid + std::string(layout.mapping)).c_str()), 0)
                << SDL_GetError();
        }
        index_ = attach();
        ASSERT_GE(index_, 0) << SDL_GetError();
        ASSERT_TRUE(SDL_IsGameController(index_));
        joystick_ = SDL_JoystickOpen(index_);
        ASSERT_NE(joystick_, nullptr);
        for (int axis = 0; axis < layout.axes; ++axis) SDL_JoystickSetVirtualAxis(joystick_, axis, 0);
        set(layout.pulled, false);
        drain();
    }
    void unplug() {
        SDL_JoystickClose(joystick_);
        SDL_JoystickDetachVirtual(index_);
        index_ = -1;
    }
    void set(const Control& c, bool on) {
        switch (c.kind) {
            case Control::Button: SDL_JoystickSetVirtualButton(joystick_, c.index, on ? 1 : 0); break;
            case Control::Hat: SDL_JoystickSetVirtualHat(joystick_, c.index, on ? c.value : 0); break;
            case Control::Axis:
                SDL_JoystickSetVirtualAxis(joystick_, c.index, Sint16(on ? c.value : c.rest));
                break;
        }
    }
    // Held over one look and then let go.
    std::vector<sys::Message> tap(const Control& c) {
        set(c, true);
        std::vector<sys::Message> seen = drain();
        set(c, false);
        for (const sys::Message& m : drain()) seen.push_back(m);
        return seen;
    }
    // Pressed and let go between two looks, as a device's events tell it (a virtual joystick
    // tells only its state at each look).
    std::vector<sys::Message> tapBetweenLooks(SDL_GameControllerButton button) {
        SDL_Event event{};
        event.cbutton.which = SDL_JoystickInstanceID(joystick_);
        event.cbutton.button = uint8_t(button);
        for (const Uint32 type : {SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLERBUTTONUP}) {
            event.type = type;
            event.cbutton.state = type == SDL_CONTROLLERBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            SDL_PushEvent(&event);
        }
        return drain();
    }

    const Layout* layout_ = nullptr;
    int index_ = -1;
    SDL_Joystick* joystick_ = nullptr;
};

void expectMessages(const std::vector<sys::Message>& seen, const std::vector<sys::Message>& expected) {
    ASSERT_EQ(seen.size(), expected.size());
    for (size_t i = 0; i < seen.size(); ++i) {
        EXPECT_EQ(seen[i].kind, expected[i].kind) << i;
        EXPECT_EQ(seen[i].code, expected[i].code) << i;
    }
}

TEST_F(SdlController, EachLayoutPressesTheSameKeysAndTypesTheSameLetters) {
    using K = sys::MessageKind;
    const std::vector<sys::Message> click = {{K::LeftButtonDown, 0}};
    const std::vector<sys::Message> escape = {{K::KeyDown, sys::KeyEscape}, {K::Char, sys::KeyEscape}};
    for (const Layout* layout : {&virtualController, &mappedJoystick}) {
        SCOPED_TRACE(layout->name);
        plugIn(*layout);
        struct {
            const char* what;
            const Control& control;
            std::vector<sys::Message> messages;
        } const presses[] = {
            {"the bottom button clicks", layout->south, click},
            {"the trigger clicks", layout->pulled, click},
            {"the right button is Escape", layout->east, escape},
            {"Back is Escape", layout->back, escape},
            {"Start is Space", layout->start, {{K::KeyDown, sys::KeySpace}}},
        };
        for (const auto& p : presses) {
            SCOPED_TRACE(p.what);
            expectMessages(tap(p.control), p.messages);
        }
        expectMessages(tapBetweenLooks(SDL_CONTROLLER_BUTTON_A), click);
        // The trigger held is the left button held, at every poll.
        set(layout->pulled, true);
        drain();
        EXPECT_EQ(sys::getAsyncKeyState(sys::KeyLeftButton), int16_t(0x8001));
        EXPECT_EQ(sys::getAsyncKeyState(sys::KeyLeftButton), int16_t(0x8000));
        set(layout->pulled, false);
        drain();
        EXPECT_EQ(sys::getAsyncKeyState(sys::KeyLeftButton), 0);

        // On the name entry: up shows the wheel's letter, and up again, by the pad or the
        // stick, turns it on; Start is Enter.
        sys::setTextEntry(true);
        expectMessages(tap(layout->up), {{K::Char, 'A'}});
        expectMessages(tap(layout->stickUp), {{K::Char, 8}, {K::Char, 'B'}});
        expectMessages(tap(layout->start), {{K::KeyDown, sys::KeyEnter}, {K::Char, sys::KeyEnter}});
        sys::setTextEntry(false);
        unplug();
        drain();
    }
}

TEST_F(SdlController, OneUnpluggedLetsGoOfWhatItHeldAndAnotherIsTakenAfterIt) {
    plugIn(virtualController);
    set(virtualController.pulled, true);
    set(virtualController.start, true);
    drain();
    EXPECT_NE(sys::getAsyncKeyState(sys::KeyLeftButton), 0);
    EXPECT_NE(sys::getAsyncKeyState(sys::KeySpace), 0);
    unplug();
    EXPECT_TRUE(drain().empty()) << "nothing but the let-go";
    EXPECT_EQ(sys::getAsyncKeyState(sys::KeyLeftButton), 0);
    EXPECT_EQ(sys::getAsyncKeyState(sys::KeySpace), 0);
    plugIn(mappedJoystick);
    expectMessages(tap(mappedJoystick.south), {{sys::MessageKind::LeftButtonDown, 0}});
}

}  // namespace
