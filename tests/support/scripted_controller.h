// The game controller a test plays a real back end with: one line in a file that the test
// rewrites as the player's hands move, read by the back end's probe at every frame and handed to
// the system's own controller calls (SDL's virtual joystick, a stand-in for XInput's), so the
// back end reads it as it reads a real one.
//
// The line: "X Y TRIGGER BUTTONS", the left stick (-1 to 1, right and down positive), the right
// trigger (0 to 1) and the buttons held, named as below and joined by commas ("-" for none);
// or "unplugged" for no controller at all.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "platform/input.h"

namespace test {

struct ScriptedController {
    bool plugged = false;
    sys::input::Controller state;
};

struct ScriptedButton {
    const char* name;
    uint32_t bit;
};
inline constexpr ScriptedButton scriptedButtons[] = {
    {"south", sys::input::PadSouth}, {"east", sys::input::PadEast},
    {"back", sys::input::PadBack},   {"start", sys::input::PadStart},
    {"up", sys::input::PadUp},       {"down", sys::input::PadDown},
    {"left", sys::input::PadLeft},   {"right", sys::input::PadRight},
};

// The controller the file says now; false (and `out` as it was) where the file cannot be read
// or its line is not whole, as while the test rewrites it.
inline bool readScriptedController(const char* path, ScriptedController& out) {
    FILE* in = std::fopen(path, "r");
    if (!in) return false;
    char line[256] = {};
    const bool read = std::fgets(line, sizeof line, in) != nullptr;
    std::fclose(in);
    if (!read || !std::strchr(line, '\n')) return false;
    if (std::strncmp(line, "unplugged", 9) == 0) {
        out = {};
        return true;
    }
    ScriptedController now{true, {}};
    char names[128] = {};
    if (std::sscanf(line, "%f %f %f %127s", &now.state.stickX, &now.state.stickY,
                    &now.state.trigger, names) != 4)
        return false;
    for (char* name = std::strtok(names, ","); name; name = std::strtok(nullptr, ","))
        for (const ScriptedButton& b : scriptedButtons)
            if (std::strcmp(name, b.name) == 0) now.state.held |= b.bit;
    out = now;
    return true;
}

}  // namespace test
