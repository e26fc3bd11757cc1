#include "platform/faults.h"

#include <algorithm>
#include <set>

namespace sys::faults {

namespace {
std::set<DisplayStep> failingSteps;
}  // namespace

bool deviceContext = false;
bool lockSurface = false;
long replaceFailAfter = -1;
int surfacesBeforeFailure = -1;
bool systemPalette = false;

void failDisplayStep(DisplayStep step) { failingSteps.insert(step); }
bool displayStepFails(DisplayStep step) { return failingSteps.count(step) != 0; }

size_t savedBytes(size_t size) {
    return replaceFailAfter >= 0 ? std::min(size, size_t(replaceFailAfter)) : size;
}

void clear() {
    failingSteps.clear();
    deviceContext = false;
    lockSurface = false;
    replaceFailAfter = -1;
    surfacesBeforeFailure = -1;
    systemPalette = false;
}

}  // namespace sys::faults
