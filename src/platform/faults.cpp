/*
 * Holds the injected faults as process-wide state that stays set until clear() puts every switch,
 * counter and hook back.
 */
#include "platform/faults.h"

#include <algorithm>
#include <set>

namespace sys::faults {

namespace {
std::set<DisplayStep> failingSteps;
}  // namespace

bool deviceContext = false;
bool lockSurface = false;
long diskFullAfter = -1;
int surfacesBeforeFailure = -1;
bool systemPalette = false;
bool newFilesRefused = false;
std::function<void()> whileReading;

void failDisplayStep(DisplayStep step) { failingSteps.insert(step); }
bool displayStepFails(DisplayStep step) { return failingSteps.count(step) != 0; }

size_t bytesTaken(size_t written, size_t size) {
    if (diskFullAfter < 0) return size;
    // Compared first because the unsigned subtraction would wrap once written passes the limit.
    // With a limit of 100 and 90 written, room is 10, so a request for 25 gives 10.
    const size_t room = size_t(diskFullAfter) > written ? size_t(diskFullAfter) - written : 0;
    return std::min(size, room);
}

void clear() {
    // A fault added above needs its reset here too, or it outlasts headless::reset().
    failingSteps.clear();
    deviceContext = false;
    lockSurface = false;
    diskFullAfter = -1;
    surfacesBeforeFailure = -1;
    systemPalette = false;
    newFilesRefused = false;
    whileReading = nullptr;
}

}  // namespace sys::faults
