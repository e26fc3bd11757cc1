// clock-probe.exe: the Windows back end's frame wait alone, for tests/windows/clock.sh. Waits
// 300 times for a deadline 1 to 5 ticks ahead, each asked at another point of its millisecond,
// and prints "early E within W late L cpu C": the waits that returned before the tick count read
// their deadline, those that returned before it stepped again, those later, and the process's
// CPU time over the waits' time in percent.
#include <windows.h>

#include <cstdint>
#include <cstdio>

#include "platform/process.h"

namespace {

int64_t counter() {
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return now.QuadPart;
}

double cpuSeconds() {
    FILETIME created, exited, kernel, user;
    GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user);
    auto seconds = [](const FILETIME& t) {
        return double((uint64_t(t.dwHighDateTime) << 32) | t.dwLowDateTime) * 1e-7;
    };
    return seconds(kernel) + seconds(user);
}

}  // namespace

int main() {
    timeBeginPeriod(1);  // as the game runs
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    int early = 0, within = 0, late = 0;
    const double cpuBefore = cpuSeconds();
    const int64_t start = counter();
    for (int i = 0; i < 300; ++i) {
        // Into the millisecond by a different seventh each time before the deadline is set.
        const int64_t until = counter() + frequency.QuadPart * (i % 7) / 7000;
        while (counter() < until) {
        }
        const uint32_t deadline = sys::getTickCount() + 1 + uint32_t(i % 5);
        sys::sleepUntil(deadline);
        const int32_t after = int32_t(sys::getTickCount() - deadline);
        if (after < 0) ++early;
        else if (after == 0) ++within;
        else ++late;
    }
    const double wall = double(counter() - start) / double(frequency.QuadPart);
    std::printf("early %d within %d late %d cpu %.1f\n", early, within, late,
                100.0 * (cpuSeconds() - cpuBefore) / wall);
    timeEndPeriod(1);
    return 0;
}
