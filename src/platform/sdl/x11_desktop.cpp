// What the X server tells about the desktop, asked on a connection of its own while SDL's is
// open (Xlib's names would clash with the platform layer's, so they stay in this file).
// The platform layer first: Xlib's macros would otherwise rename its words.
#include "platform/sdl/sdl_backend.h"

#include <X11/Xlib.h>

namespace {

// Extensions through which a graphics card's own OpenGL driver draws. Without any of them
// OpenGL can only draw on the CPU.
constexpr const char* directRenderingExtensions[] = {"DRI3", "DRI2", "NV-GLX"};

bool windowManagerRuns(Display* display) {
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None) return false;
    Atom type = None;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    const bool found = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False,
                                          AnyPropertyType, &type, &format, &items, &after,
                                          &data) == Success &&
                       items > 0;
    if (data) XFree(data);
    return found;
}

}  // namespace

void sys::sdl::askXServer(bool& windowManager, bool& directRendering) {
    windowManager = true;
    directRendering = true;
    Display* display = XOpenDisplay(nullptr);
    if (!display) return;
    windowManager = windowManagerRuns(display);
    directRendering = false;
    for (const char* name : directRenderingExtensions) {
        int opcode = 0, event = 0, error = 0;
        if (XQueryExtension(display, name, &opcode, &event, &error)) directRendering = true;
    }
    XCloseDisplay(display);
}
