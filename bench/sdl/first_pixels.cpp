// gallery-first-pixels PROGRAM [ARGUMENT...]: starts the program and watches the screen of the
// X display $DISPLAY until its first picture is there, as a player would see it: a row of pixels
// across the middle of the screen, read every millisecond, of which one has come to show a
// colour that is neither what the screen showed before nor black (a window mapped but not yet
// drawn). Prints "pixels_ms M", the time from starting the program to that, and kills the
// program (whose own output goes nowhere).
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <vector>

namespace {

double nowMs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) * 1e-6;
}

// The middle row of the screen, one pixel in eight.
std::vector<unsigned long> middleRow(Display* display) {
    const Window root = DefaultRootWindow(display);
    const int width = DisplayWidth(display, DefaultScreen(display));
    const int height = DisplayHeight(display, DefaultScreen(display));
    std::vector<unsigned long> row;
    XImage* image = XGetImage(display, root, 0, height / 2, unsigned(width), 1, AllPlanes, ZPixmap);
    if (!image) return row;
    for (int x = 0; x < width; x += 8) row.push_back(XGetPixel(image, x, 0));
    XDestroyImage(image);
    return row;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: gallery-first-pixels PROGRAM [ARGUMENT...]\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) return 1;
    const std::vector<unsigned long> before = middleRow(display);
    const unsigned long black = BlackPixel(display, DefaultScreen(display));
    const double start = nowMs();
    const pid_t child = fork();
    if (child == 0) {
        const int nowhere = open("/dev/null", O_WRONLY);
        if (nowhere >= 0) dup2(nowhere, STDOUT_FILENO);
        execvp(argv[1], argv + 1);
        _exit(127);
    }
    if (child < 0) return 1;
    double shown = -1;
    while (shown < 0 && nowMs() - start < 60000) {
        const std::vector<unsigned long> row = middleRow(display);
        for (size_t i = 0; i < row.size() && i < before.size(); ++i)
            if (row[i] != before[i] && row[i] != black) shown = nowMs() - start;
        if (waitpid(child, nullptr, WNOHANG) == child) break;
        if (shown < 0) usleep(1000);
    }
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    XCloseDisplay(display);
    if (shown < 0) return 1;
    std::printf("pixels_ms %.1f\n", shown);
    return 0;
}
