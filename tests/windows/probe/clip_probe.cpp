// Built with the game's own entry (src/platform/windows/main.cpp) into gallery-clip-probe.exe:
// the real game, which prints every confinement of the pointer it asks Windows for, "clip LEFT
// TOP RIGHT BOTTOM" in screen pixels or "clip none" for its release, a line each. Wine drops a
// confinement by itself when the focus changes, so only this tells what the game asked.
#include <windows.h>

#include <cstdio>

extern "C" {
// The program's entry in its table of imported functions, through which the back end calls.
extern decltype(&ClipCursor) __imp_ClipCursor;
}

namespace {

decltype(&ClipCursor) systemClipCursor = nullptr;

BOOL WINAPI printedClipCursor(const RECT* r) {
    if (r)
        std::printf("clip %ld %ld %ld %ld\n", long(r->left), long(r->top), long(r->right),
                    long(r->bottom));
    else
        std::printf("clip none\n");
    std::fflush(stdout);
    return systemClipCursor(r);
}

// Before the game's entry runs.
const bool watching = [] {
    DWORD was = 0;
    if (!VirtualProtect(&__imp_ClipCursor, sizeof __imp_ClipCursor, PAGE_READWRITE, &was))
        return false;
    systemClipCursor = __imp_ClipCursor;
    __imp_ClipCursor = printedClipCursor;
    VirtualProtect(&__imp_ClipCursor, sizeof __imp_ClipCursor, was, &was);
    return true;
}();

}  // namespace
