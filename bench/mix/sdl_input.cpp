// The bot's hands on the SDL back end: pointer moves through the game's own warp, clicks, keys
// and typed text as the events SDL would deliver from a real mouse and keyboard.
#include <SDL.h>

#include <cstring>

#include "platform/platform.h"
#include "sim/sim.h"

namespace sim {

namespace {

void pushKey(SDL_Keycode key) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = key;
    event.key.keysym.scancode = SDL_GetScancodeFromKey(key);
    SDL_PushEvent(&event);
}

}  // namespace

void apply(const Command& c) {
    SDL_Event event{};
    switch (c.kind) {
        case Command::Move:
            sys::setCursorPos(c.x, c.y);
            break;
        case Command::Click:
            event.type = SDL_MOUSEBUTTONDOWN;
            event.button.button = SDL_BUTTON_LEFT;
            event.button.state = SDL_PRESSED;
            SDL_PushEvent(&event);
            break;
        case Command::Key:
            if (c.key == sys::KeyEnter) pushKey(SDLK_RETURN);
            if (c.key == sys::KeyEscape) pushKey(SDLK_ESCAPE);
            if (c.key == sys::KeySpace) pushKey(SDLK_SPACE);
            break;
        case Command::Type:
            event.type = SDL_TEXTINPUT;
            std::strncpy(event.text.text, c.text.c_str(), sizeof event.text.text - 1);
            SDL_PushEvent(&event);
            break;
        default:
            break;  // the bot holds no key and never leaves the window
    }
}

// A pushed press is a press since the last poll, and the button is never held down.
void releaseClickButton() {}

}  // namespace sim
