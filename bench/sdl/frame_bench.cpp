// gallery-frame-bench [DIR] [menu|play] [--window] [--integer-scale]: the real game on the SDL
// back end, in DIR (default: here), under whatever display $DISPLAY names, shown as the game's
// options of the same names say.
//
// menu: the main menu with the pointer still, 500 frames after 50 of warm-up; then five focus
//       losses and returns, each timed from the return to the first frame shown after it.
// play: Start is clicked and the level played (nobody shoots) for 500 frames after the intro.
//
// Prints one line of figures: the first frame after start (from $GALLERY_LAUNCH_NS, the wall
// clock in nanoseconds when the program was started, if set), the frame period's median and
// percentiles, how often a frame the game's thread was woken (its voluntary context switches: it
// went off the CPU and came back), the game's CPU share of one core and the X server's (from
// /proc of the process $GALLERY_XSERVER_PID, if set), the set-up on a focus return, and the peak
// memory.
#include <SDL.h>
#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "cpu_time.h"
#include "platform/options.h"
#include "platform/control.h"
#include "platform/platform.h"
#include "platform/sdl/sdl_backend.h"

namespace {

constexpr int warmUpFrames = 50;
constexpr int measuredFrames = 500;
constexpr int focusCycles = 5;
constexpr uint32_t pausedMs = 150;
// Start is clicked here, and the level intro is over well before this frame.
constexpr int clickFrame = 10;
constexpr int playFrom = 150;

using bench::cpuSeconds;
using bench::processCpuSeconds;
using bench::wallSeconds;

// Times this thread has given up the CPU to wait for something, and so was woken again.
long voluntarySwitches() {
    std::ifstream in("/proc/thread-self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("voluntary_ctxt_switches:", 0) == 0) return std::atol(line.c_str() + 24);
    return 0;
}

long peakMemoryKb() {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
    return 0;
}

double percentile(std::vector<double> values, double p) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[size_t(p * double(values.size() - 1) + 0.5)];
}

void pushWindowEvent(uint8_t kind) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = kind;
    event.window.windowID = SDL_GetWindowID(SDL_GetMouseFocus() ? SDL_GetMouseFocus() : SDL_GetKeyboardFocus());
    SDL_PushEvent(&event);
}

struct Run {
    bool play = false;
    long xServer = 0;
    double launchedAt = 0;  // CLOCK_REALTIME seconds, 0 when unknown
    int frames = 0;
    double firstFrameMs = -1;
    std::vector<double> shownAt;
    double cpuStart = 0, cpuEnd = 0, xStart = 0, xEnd = 0;
    long wakesStart = 0, wakesEnd = 0;
    std::vector<double> focusReturnMs;
    double returnedAt = 0;  // when the focus came back, waiting for the first frame after it
    long peakKb = 0;
};

Run run;

Uint32 giveFocusBack(Uint32, void*) {
    run.returnedAt = wallSeconds();
    pushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    return 0;
}

void loseFocus() {
    pushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    SDL_AddTimer(pausedMs, giveFocusBack, nullptr);
}

void framePresented() {
    Run& r = run;
    ++r.frames;
    if (r.frames == 1 && r.launchedAt > 0) {
        timespec t{};
        clock_gettime(CLOCK_REALTIME, &t);
        r.firstFrameMs = (double(t.tv_sec) + double(t.tv_nsec) * 1e-9 - r.launchedAt) * 1000.0;
    }
    if (r.returnedAt > 0) {
        r.focusReturnMs.push_back((wallSeconds() - r.returnedAt) * 1000.0);
        r.returnedAt = 0;
    }
    if (r.frames == 5) sys::setCursorPos(r.play ? 400 : 790, r.play ? 276 : 590);
    if (r.play && r.frames == clickFrame) {
        SDL_Event click{};
        click.type = SDL_MOUSEBUTTONDOWN;
        click.button.button = SDL_BUTTON_LEFT;
        click.button.state = SDL_PRESSED;
        SDL_PushEvent(&click);
    }
    const int from = r.play ? playFrom : warmUpFrames;
    if (r.frames == from) {
        r.cpuStart = cpuSeconds();
        r.xStart = processCpuSeconds(r.xServer);
        r.wakesStart = voluntarySwitches();
    }
    if (r.frames >= from && r.frames <= from + measuredFrames) r.shownAt.push_back(wallSeconds());
    if (r.frames == from + measuredFrames) {
        r.cpuEnd = cpuSeconds();
        r.xEnd = processCpuSeconds(r.xServer);
        r.wakesEnd = voluntarySwitches();
        r.peakKb = peakMemoryKb();
    }
    // The focus cycles, each started a few frames after the return before it.
    const int cycleStart = from + measuredFrames + 5;
    if (!r.play && r.frames >= cycleStart && int(r.focusReturnMs.size()) < focusCycles &&
        (r.frames - cycleStart) % 10 == 0)
        loseFocus();
    const bool done = r.play ? r.frames > from + measuredFrames
                             : int(r.focusReturnMs.size()) >= focusCycles;
    if (done) {
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (std::getenv(sys::sdl::openGlProbeVariable)) return sys::sdl::probeOpenGl();
    sys::DisplayOptions options;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "play") == 0) {
            run.play = true;
        } else if (std::strcmp(argv[i], "--window") == 0) {
            options.window = true;
        } else if (std::strcmp(argv[i], "--integer-scale") == 0) {
            options.integerScale = true;
        } else if (std::strcmp(argv[i], "menu") != 0 && chdir(argv[i]) != 0) {
            std::fprintf(stderr, "%s: cannot enter %s\n", argv[0], argv[i]);
            return 2;
        }
    }
    sys::sdl::setDisplayOptions(options);
    if (const char* pid = std::getenv("GALLERY_XSERVER_PID")) run.xServer = std::atol(pid);
    if (const char* launched = std::getenv("GALLERY_LAUNCH_NS")) run.launchedAt = std::atof(launched) * 1e-9;
    if (SDL_Init(SDL_INIT_TIMER | SDL_INIT_EVENTS) != 0) return 1;
    sys::control::onPresent(framePresented);
    const int status = sys::gameMain();
    sys::control::onPresent(nullptr);
    sys::sdl::shutDown();
    if (status != 0 || run.shownAt.size() != size_t(measuredFrames) + 1) {
        std::fprintf(stderr, "the game ended before the frames were measured\n");
        return 1;
    }
    std::vector<double> periods;
    for (size_t i = 1; i < run.shownAt.size(); ++i)
        periods.push_back((run.shownAt[i] - run.shownAt[i - 1]) * 1000.0);
    const double wall = run.shownAt.back() - run.shownAt.front();
    std::printf("first_frame_ms %.0f median_ms %.2f p5_ms %.2f p95_ms %.2f p99_ms %.2f "
                "wakes_per_frame %.2f game_cpu %.2f x_cpu %.2f focus_return_ms %.1f peak_mb %.1f\n",
                run.firstFrameMs, percentile(periods, 0.5), percentile(periods, 0.05),
                percentile(periods, 0.95), percentile(periods, 0.99),
                double(run.wakesEnd - run.wakesStart) / measuredFrames,
                (run.cpuEnd - run.cpuStart) / wall * 100.0,
                (run.xEnd - run.xStart) / wall * 100.0, percentile(run.focusReturnMs, 0.5),
                double(run.peakKb) / 1024.0);
    return 0;
}
