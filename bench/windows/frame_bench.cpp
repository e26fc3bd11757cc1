// gallery-frame-bench.exe [DIR] [--window]: the real game on the Windows back end, in DIR
// (default: here), full screen or in a window, left on its first screen for 500 frames. Prints
// the median frame period with its mean (above 20 ms when frames start a tick late) and its 5th,
// 95th and 99th percentiles, the share of one core the whole process used meanwhile, and under
// Wine the shares of the Wine server and the X server ($GALLERY_WINESERVER_PID and
// $GALLERY_XSERVER_PID, read through Wine's drive of the Linux root), as "median_ms M mean_ms E
// p5_ms A p95_ms B p99_ms D game_cpu C wine_cpu W x_cpu X". Google Benchmark has no Windows build
// here, so this program measures and prints by itself.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/control.h"
#include "platform/platform.h"
#include "platform/windows/windows_backend.h"

namespace {

constexpr int warmUpFrames = 50;
constexpr int measuredFrames = 500;

double cpuSeconds() {
    FILETIME created, exited, kernel, user;
    GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user);
    auto seconds = [](const FILETIME& t) {
        return double((uint64_t(t.dwHighDateTime) << 32) | t.dwLowDateTime) * 1e-7;
    };
    return seconds(kernel) + seconds(user);
}

// User and system time of a Linux process under Wine, the 14th and 15th fields of its stat line
// (in clock ticks of 100 a second); 0 when there is no such process.
double linuxProcessCpuSeconds(const char* pidVariable) {
    const char* pid = std::getenv(pidVariable);
    if (!pid) return 0;
    FILE* in = std::fopen((std::string("Z:\\proc\\") + pid + "\\stat").c_str(), "r");
    if (!in) return 0;
    char line[1024] = {};
    const size_t length = std::fread(line, 1, sizeof line - 1, in);
    std::fclose(in);
    const char* close = std::strrchr(line, ')');
    unsigned long long user = 0, system = 0;
    if (length == 0 || !close ||
        std::sscanf(close + 2, "%*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %llu %llu", &user,
                    &system) != 2)
        return 0;
    return double(user + system) / 100.0;
}

// The CPU seconds so far of the game, the Wine server and the X server.
struct CpuTimes {
    double game = 0, wine = 0, x = 0;
};
CpuTimes cpuTimes() {
    return {cpuSeconds(), linuxProcessCpuSeconds("GALLERY_WINESERVER_PID"),
            linuxProcessCpuSeconds("GALLERY_XSERVER_PID")};
}

double now() {
    LARGE_INTEGER count, frequency;
    QueryPerformanceCounter(&count);
    QueryPerformanceFrequency(&frequency);
    return double(count.QuadPart) / double(frequency.QuadPart);
}

double percentile(std::vector<double> values, double p) {
    std::sort(values.begin(), values.end());
    return values[size_t(p * double(values.size() - 1) + 0.5)];
}

}  // namespace

int main(int argc, char** argv) {
    sys::DisplayOptions options;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--window") == 0) {
            options.window = true;
        } else if (!SetCurrentDirectoryA(argv[i])) {
            std::fprintf(stderr, "cannot enter %s\n", argv[i]);
            return 2;
        }
    }
    std::vector<double> shownAt;
    CpuTimes cpuAtStart, cpuAtEnd;
    int frames = 0;
    sys::windows::start(GetModuleHandleA(nullptr), options);
    sys::control::onPresent([&] {
        ++frames;
        if (frames < warmUpFrames || frames > warmUpFrames + measuredFrames) return;
        if (frames == warmUpFrames) cpuAtStart = cpuTimes();
        shownAt.push_back(now());
        if (frames == warmUpFrames + measuredFrames) cpuAtEnd = cpuTimes();
    });
    sys::control::quitAfterFrames(warmUpFrames + measuredFrames);
    timeBeginPeriod(1);
    const int status = sys::gameMain();
    timeEndPeriod(1);
    sys::windows::shutDown();
    if (status != 0 || shownAt.size() < 2) {
        std::fprintf(stderr, "the game ended with status %d after %d frames\n", status, frames);
        return 1;
    }
    std::vector<double> periods;
    for (size_t i = 1; i < shownAt.size(); ++i) periods.push_back((shownAt[i] - shownAt[i - 1]) * 1e3);
    const double wall = shownAt.back() - shownAt.front();
    std::printf("median_ms %.2f mean_ms %.3f p5_ms %.2f p95_ms %.2f p99_ms %.2f game_cpu %.2f "
                "wine_cpu %.2f x_cpu %.2f\n",
                percentile(periods, 0.5), 1e3 * wall / double(periods.size()),
                percentile(periods, 0.05), percentile(periods, 0.95),
                percentile(periods, 0.99),
                100.0 * (cpuAtEnd.game - cpuAtStart.game) / wall,
                100.0 * (cpuAtEnd.wine - cpuAtStart.wine) / wall,
                100.0 * (cpuAtEnd.x - cpuAtStart.x) / wall);
    return 0;
}
