// gallery-keys-probe.exe [--expected | --held]: the game's window on the Windows back end,
// printing what reaches the game of every key pressed, "KeyDown N" or "Char N" a line, until F12
// is pressed. The modifier keys' own key-downs are left out: the game uses none, and SDL names
// none.
// With --expected it prints instead, for each press of the shared table of keys, "press NAME"
// (xdotool's name for it), then the lines the table says the game gets for it.
// With --held it polls Space and F9 as the game does, every 20 ms, and prints "Pressed N" for
// every poll that finds the key pressed since the one before, besides their key-downs; and
// "KeyMenu N" for every character the window passed on to the system's handling as a menu key,
// which beeps where no menu takes it.
#include <windows.h>

#include <cstdio>
#include <cstring>

#include "platform/platform.h"
#include "platform/windows/windows_backend.h"
#include "support/key_cases.h"

namespace {

bool ended = false;
bool held = false;
WNDPROC backEndProcedure = nullptr;

bool isModifierKey(uint32_t key) {
    return (key >= VK_SHIFT && key <= VK_MENU) || (key >= VK_LSHIFT && key <= VK_RMENU);
}

void printMessage(sys::Window*, const sys::Message& message) {
    const bool polled = message.code == sys::KeySpace || message.code == sys::KeyF9;
    if (message.kind == sys::MessageKind::KeyDown && message.code == VK_F12)
        ended = true;
    else if (held && !(message.kind == sys::MessageKind::KeyDown && polled))
        return;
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

// Ahead of the back end's window procedure: what its default handling makes of a system
// character comes back to the window as this command.
LRESULT CALLBACK watchMenuKeys(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_SYSCOMMAND && (wParam & 0xFFF0) == SC_KEYMENU) {
        std::printf("KeyMenu %u\n", unsigned(lParam));
        std::fflush(stdout);
    }
    return CallWindowProcA(backEndProcedure, hwnd, message, wParam, lParam);
}

void pollHeldKeys() {
    static DWORD last = GetTickCount();
    if (GetTickCount() - last < 20) return;
    last = GetTickCount();
    for (const sys::Key key : {sys::KeySpace, sys::KeyF9})
        if (sys::getAsyncKeyState(key) & 1) {
            std::printf("Pressed %u\n", unsigned(key));
            std::fflush(stdout);
        }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "--expected") == 0) {
        printExpected();
        return 0;
    }
    held = argc > 1 && std::strcmp(argv[1], "--held") == 0;
    sys::windows::start(GetModuleHandleA(nullptr), sys::DisplayOptions{});
    sys::registerWindowClass("DirectX App", printMessage);
    sys::createWindow("DirectX App", "Keys");
    if (held)
        backEndProcedure = reinterpret_cast<WNDPROC>(SetWindowLongPtrA(
            sys::windows::window(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(watchMenuKeys)));
    std::printf("ready\n");
    std::fflush(stdout);
    while (!ended) {
        sys::Message message;
        if (sys::peekMessage(message))
            sys::dispatchMessage(message);
        else if (held)
            Sleep(5);
        else
            sys::waitForMessage();
        if (held) pollHeldKeys();
    }
    sys::windows::shutDown();
    return 0;
}
