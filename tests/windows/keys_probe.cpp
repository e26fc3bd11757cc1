// gallery-keys-probe.exe [--expected]: the game's window on the Windows back end, printing what
// reaches the game of every key pressed, "KeyDown N" or "Char N" a line, until F12 is pressed.
// The modifier keys' own key-downs are left out: the game uses none, and SDL names none.
// With --expected it prints instead, for each press of the shared table of keys, "press NAME"
// (xdotool's name for it), then the lines the table says the game gets for it.
#include <windows.h>

#include <cstdio>
#include <cstring>

#include "platform/platform.h"
#include "platform/windows/windows_backend.h"
#include "support/key_cases.h"

namespace {

bool ended = false;

bool isModifierKey(uint32_t key) {
    return (key >= VK_SHIFT && key <= VK_MENU) || (key >= VK_LSHIFT && key <= VK_RMENU);
}

void printMessage(sys::Window*, const sys::Message& message) {
    if (message.kind == sys::MessageKind::KeyDown && message.code == VK_F12)
        ended = true;
    else if (message.kind == sys::MessageKind::KeyDown && !isModifierKey(message.code))
        std::printf("KeyDown %u\n", message.code);
    else if (message.kind == sys::MessageKind::Char)
        std::printf("Char %u\n", message.code);
    std::fflush(stdout);
}

void printExpected() {
    for (const test::KeyCase& c : test::keyCases) {
        std::printf("press %s\n", c.press);
        if (c.keyDown != test::KeyDown::System) std::printf("KeyDown %u\n", c.key);
        if (c.character) std::printf("Char %u\n", c.character);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "--expected") == 0) {
        printExpected();
        return 0;
    }
    sys::windows::start(GetModuleHandleA(nullptr), sys::DisplayOptions{});
    sys::registerWindowClass("DirectX App", printMessage);
    sys::createWindow("DirectX App", "Keys");
    std::printf("ready\n");
    std::fflush(stdout);
    while (!ended) {
        sys::Message message;
        if (sys::peekMessage(message))
            sys::dispatchMessage(message);
        else
            sys::waitForMessage();
    }
    sys::windows::shutDown();
    return 0;
}
