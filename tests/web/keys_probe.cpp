// The browser back end's keys probe: the page of the game with this program in the game's place.
// It prints, on the page's console, the shared table of keys (a line "case JSON" for each
// press: the key, its modifiers, the text the desktop types, the lines the game must get), then
// "ready", then what reaches the game of every key pressed: "KeyDown N", "Char N" or "Other".
// Every turn of its loop it polls the button, Space and F9 as the game's frames do, twice, and
// prints "Pressed N" for each poll that finds one pressed since the poll before, "Down N" and
// "Up N" when the poll finds one gone down or up, and "Pointer X Y" when the pointer moved.
#include <cstdio>

#include "platform/platform.h"
#include "support/key_cases.h"

namespace {

void printMessage(sys::Window*, const sys::Message& message) {
    if (message.kind == sys::MessageKind::KeyDown)
        std::printf("KeyDown %u\n", message.code);
    else if (message.kind == sys::MessageKind::Char)
        std::printf("Char %u\n", message.code);
    else if (message.kind == sys::MessageKind::Other)
        std::printf("Other\n");
}

// What the game gets of a press: as on the SDL back end, which names only the game's keys, a
// key it has no name for is an Other message.
void printCases() {
    for (const test::KeyCase& c : test::keyCases) {
        std::printf("case {\"press\": \"%s\", \"key\": %u, \"modifiers\": %u, \"text\": \"%s\", "
                    "\"expect\": [",
                    c.press, c.key, c.modifiers, c.text ? c.text : "");
        if (c.keyDown == test::KeyDown::Game)
            std::printf("\"KeyDown %u\"", c.key);
        else
            std::printf("\"Other\"");
        if (c.character) std::printf(", \"Char %u\"", c.character);
        std::printf("]}\n");
    }
}

constexpr sys::Key polledKeys[] = {sys::KeyLeftButton, sys::KeySpace, sys::KeyF9};

void poll() {
    static bool down[256] = {};
    static sys::Point last{-1, -1};
    for (const sys::Key key : polledKeys)
        for (int twice = 0; twice < 2; ++twice) {
            const int16_t state = sys::getAsyncKeyState(key);
            if (state & 1) std::printf("Pressed %u\n", unsigned(key));
            const bool now = (state & 0x8000) != 0;
            if (now != down[key]) std::printf("%s %u\n", now ? "Down" : "Up", unsigned(key));
            down[key] = now;
        }
    sys::Point p;
    if (sys::getCursorPos(p) && (p.x != last.x || p.y != last.y)) {
        std::printf("Pointer %d %d\n", int(p.x), int(p.y));
        last = p;
    }
}

}  // namespace

int main() {
    printCases();
    sys::registerWindowClass("DirectX App", printMessage);
    sys::createWindow("DirectX App", "Keys");
    std::printf("ready\n");
    for (;;) {
        sys::Message message;
        if (sys::peekMessage(message)) {
            sys::dispatchMessage(message);
            continue;
        }
        poll();
        sys::waitForMessage();
    }
}
