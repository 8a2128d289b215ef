// Starts a program and reports, from outside it, how long it took until its
// first window was mapped on the X server, and its resident memory then.
//
// Usage: mapwatch SETTLE_MS PROGRAM [ARGS...]
// Prints: "<milliseconds to map> <resident KiB SETTLE_MS after the map>
//          <width> <height>"
#include <X11/Xlib.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

namespace {

double nowMs()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

long residentKiB(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0)
            return std::strtol(line.c_str() + 6, nullptr, 10);
    }
    return -1;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: mapwatch SETTLE_MS PROGRAM [ARGS...]\n");
        return 2;
    }
    const int settleMs = std::atoi(argv[1]);
    Display *display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "mapwatch: cannot open display\n");
        return 2;
    }
    const Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, False);

    const double start = nowMs();
    const pid_t child = fork();
    if (child == 0) {
        execvp(argv[2], argv + 2);
        std::perror("mapwatch: exec");
        _exit(127);
    }

    double mappedAt = -1;
    Window mapped = 0;
    pollfd fd{ConnectionNumber(display), POLLIN, 0};
    while (mappedAt < 0) {
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == MapNotify && event.xmap.event == root) {
                mappedAt = nowMs();
                mapped = event.xmap.window;
                break;
            }
        }
        if (mappedAt >= 0)
            break;
        if (poll(&fd, 1, 10'000) <= 0) {
            std::fprintf(stderr, "mapwatch: no window mapped within 10 s\n");
            kill(child, SIGKILL);
            return 1;
        }
    }

    usleep(useconds_t(settleMs) * 1000);
    const long rss = residentKiB(child);
    XWindowAttributes attributes{};
    XGetWindowAttributes(display, mapped, &attributes);
    kill(child, SIGTERM);
    waitpid(child, nullptr, 0);
    std::printf("%.2f %ld %d %d\n", mappedAt - start, rss, attributes.width, attributes.height);
    XCloseDisplay(display);
    return 0;
}
