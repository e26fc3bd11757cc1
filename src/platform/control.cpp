/*
 * Holds the process-wide hooks, frame count and quit limit that framePresented and clockRead
 * consult; setting a hook replaces the previous one.
 */
#include "platform/control.h"

#include "platform/contract.h"

namespace sys::control {

namespace {
std::function<void()> presentHook;
std::function<void(uint32_t)> clockHook;
int framesShown = 0;
int quitAfter = 0;
bool skipUnchanged = true;
}  // namespace

void onPresent(std::function<void()> hook) { presentHook = std::move(hook); }

void quitAfterFrames(int frames) {
    quitAfter = frames;
    framesShown = 0;
}

void skipUnchangedFrames(bool skip) { skipUnchanged = skip; }
bool skippingUnchangedFrames() { return skipUnchanged; }

void onTimeGetTime(std::function<void(uint32_t)> hook) { clockHook = std::move(hook); }

void framePresented() {
    ++framesShown;
    if (presentHook) presentHook();
    // The equality asks once: with a limit of 3, the third frame asks and the fourth does not. The
    // hook has already run by then.
    if (quitAfter > 0 && framesShown == quitAfter) backend::requestQuit();
}

uint32_t clockRead(uint32_t ms) {
    if (clockHook) clockHook(ms);
    return ms;
}

}  // namespace sys::control
