// gallery-pad-probe.exe FILE: the real game on the Windows back end, as gallery.exe runs it, with
// XInput's calls answered by a stand-in that reports the controller FILE plays
// (support/scripted_controller.h) in XInput's own terms, as the first of its four slots, and
// nothing in the others: unplugged while FILE says so, plugged in again when it says otherwise.
#include <windows.h>
#include <mmsystem.h>
#include <xinput.h>

#include <cstdio>

#include "platform/platform.h"
#include "platform/windows/windows_backend.h"
#include "support/scripted_controller.h"

namespace {

struct ButtonOf {
    uint32_t bit;
    WORD xinput;
};
constexpr ButtonOf buttonsOf[] = {
    {sys::input::PadSouth, XINPUT_GAMEPAD_A},
    {sys::input::PadEast, XINPUT_GAMEPAD_B},
    {sys::input::PadBack, XINPUT_GAMEPAD_BACK},
    {sys::input::PadStart, XINPUT_GAMEPAD_START},
    {sys::input::PadUp, XINPUT_GAMEPAD_DPAD_UP},
    {sys::input::PadDown, XINPUT_GAMEPAD_DPAD_DOWN},
    {sys::input::PadLeft, XINPUT_GAMEPAD_DPAD_LEFT},
    {sys::input::PadRight, XINPUT_GAMEPAD_DPAD_RIGHT},
};

const char* scriptPath = nullptr;
test::ScriptedController now;
DWORD packet = 0;

SHORT thumb(float v) { return SHORT(v < -1 ? -32768 : v > 1 ? 32767 : v * 32767); }

// As XInputGetState answers: the stick counts up as positive, the trigger 0 to 255.
DWORD WINAPI readController(DWORD slot, XINPUT_STATE* state) {
    if (slot == 0) test::readScriptedController(scriptPath, now);
    if (slot != 0 || !now.plugged) return ERROR_DEVICE_NOT_CONNECTED;
    *state = {};
    state->dwPacketNumber = ++packet;
    state->Gamepad.sThumbLX = thumb(now.state.stickX);
    state->Gamepad.sThumbLY = thumb(-now.state.stickY);
    state->Gamepad.bRightTrigger = BYTE(now.state.trigger * 255 + 0.5f);
    for (const ButtonOf& b : buttonsOf)
        if (now.state.held & b.bit) state->Gamepad.wButtons |= b.xinput;
    return ERROR_SUCCESS;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: gallery-pad-probe FILE\n");
        return 2;
    }
    scriptPath = argv[1];
    sys::windows::start(GetModuleHandleA(nullptr), sys::DisplayOptions{});
    sys::windows::readControllersWith(readController);
    timeBeginPeriod(1);
    const int status = sys::gameMain();
    timeEndPeriod(1);
    sys::windows::shutDown();
    return status;
}
