// gallery-pad-probe FILE: the real game on the SDL back end, as build/gallery runs it, with one of
// SDL's own virtual game controllers that FILE plays (support/scripted_controller.h). It is
// plugged in once the game shows its first frame, as a controller plugged in while playing,
// unplugged and plugged in again as FILE says, and set at every frame shown to what FILE holds.
#include <SDL.h>

#include <cstdio>

#include "platform/control.h"
#include "platform/platform.h"
#include "platform/sdl/sdl_backend.h"
#include "support/scripted_controller.h"

namespace {

struct ButtonOf {
    uint32_t bit;
    SDL_GameControllerButton sdl;
};
constexpr ButtonOf buttonsOf[] = {
    {sys::input::PadSouth, SDL_CONTROLLER_BUTTON_A},
    {sys::input::PadEast, SDL_CONTROLLER_BUTTON_B},
    {sys::input::PadBack, SDL_CONTROLLER_BUTTON_BACK},
    {sys::input::PadStart, SDL_CONTROLLER_BUTTON_START},
    {sys::input::PadUp, SDL_CONTROLLER_BUTTON_DPAD_UP},
    {sys::input::PadDown, SDL_CONTROLLER_BUTTON_DPAD_DOWN},
    {sys::input::PadLeft, SDL_CONTROLLER_BUTTON_DPAD_LEFT},
    {sys::input::PadRight, SDL_CONTROLLER_BUTTON_DPAD_RIGHT},
};

const char* scriptPath = nullptr;
int deviceIndex = -1;
SDL_Joystick* joystick = nullptr;

Sint16 axisValue(float v) { return Sint16(v < -1 ? -32768 : v > 1 ? 32767 : v * 32767); }

void follow() {
    test::ScriptedController now;
    if (!test::readScriptedController(scriptPath, now)) return;
    if (!now.plugged && joystick) {
        SDL_JoystickClose(joystick);
        SDL_JoystickDetachVirtual(deviceIndex);
        joystick = nullptr;
        deviceIndex = -1;
    }
    if (!now.plugged) return;
    if (!joystick) {
        deviceIndex = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER,
                                                SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0);
        joystick = deviceIndex >= 0 ? SDL_JoystickOpen(deviceIndex) : nullptr;
        if (!joystick) {
            std::fprintf(stderr, "gallery-pad-probe: no virtual controller: %s\n", SDL_GetError());
            return;
        }
    }
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTX, axisValue(now.state.stickX));
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTY, axisValue(now.state.stickY));
    // The triggers are whole axes, at their lowest when let go.
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_TRIGGERLEFT, -32768);
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_TRIGGERRIGHT,
                               axisValue(now.state.trigger * 2 - 1));
    for (const ButtonOf& b : buttonsOf)
        SDL_JoystickSetVirtualButton(joystick, b.sdl, (now.state.held & b.bit) ? 1 : 0);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: gallery-pad-probe FILE\n");
        return 2;
    }
    scriptPath = argv[1];
    if (SDL_Init(SDL_INIT_TIMER | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "SDL: %s\n", SDL_GetError());
        return 1;
    }
    sys::control::onPresent(follow);
    const int status = sys::gameMain();
    sys::sdl::shutDown();
    return status;
}
