// SPDX-FileCopyrightText: 2026 The Debt-to-Income Ratio developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Starts a program and reports, from outside it, how long it took until its
// window (the first top-level one with the given title) was mapped on the X
// server, how long until that window first showed drawn text (its pixels no
// longer one flat colour), and the resident memory of the process that owns
// the window (_NET_WM_PID: under Wine that is the Windows program, not the
// launcher) a while after the map.
//
// Usage: mapwatch SETTLE_MS TITLE PROGRAM [ARGS...]
// Prints: "<ms to map> <ms to first text> <resident KiB SETTLE_MS after the
//          map> <width> <height>"
#include <X11/Xlib.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>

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

// A window that is not viewable yet cannot be read; that is no error here.
int ignoreErrors(Display *, XErrorEvent *)
{
    return 0;
}

// Whether the window's pixels, as the X server holds them, are more than
// one flat colour.
bool showsContent(Display *display, Window window)
{
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(display, window, &attributes) || attributes.map_state != IsViewable)
        return false;
    XImage *image = XGetImage(display, window, 0, 0, unsigned(attributes.width),
                              unsigned(attributes.height), AllPlanes, ZPixmap);
    if (!image)
        return false;
    const unsigned long first = XGetPixel(image, 0, 0);
    bool flat = true;
    for (int y = 0; flat && y < image->height; ++y) {
        for (int x = 0; x < image->width; ++x) {
            if (XGetPixel(image, x, y) != first) {
                flat = false;
                break;
            }
        }
    }
    XDestroyImage(image);
    return !flat;
}

// The window's title, as EWMH (UTF-8) or plain X gives it.
std::string titleOf(Display *display, Window window)
{
    const Atom netName = XInternAtom(display, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char *data = nullptr;
    std::string title;
    if (XGetWindowProperty(display, window, netName, 0, 1024, False, utf8, &type, &format, &count,
                           &after, &data)
            == Success
        && data) {
        title.assign(reinterpret_cast<char *>(data), count);
        XFree(data);
    }
    if (title.empty()) {
        char *name = nullptr;
        if (XFetchName(display, window, &name) && name) {
            title = name;
            XFree(name);
        }
    }
    return title;
}

// The process that owns the window, as it says itself; 0 when it does not.
pid_t ownerOf(Display *display, Window window)
{
    const Atom netPid = XInternAtom(display, "_NET_WM_PID", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char *data = nullptr;
    pid_t pid = 0;
    if (XGetWindowProperty(display, window, netPid, 0, 1, False, XA_CARDINAL, &type, &format,
                           &count, &after, &data)
            == Success
        && data) {
        if (count == 1 && format == 32)
            pid = pid_t(*reinterpret_cast<unsigned long *>(data));
        XFree(data);
    }
    return pid;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: mapwatch SETTLE_MS TITLE PROGRAM [ARGS...]\n");
        return 2;
    }
    const int settleMs = std::atoi(argv[1]);
    const std::string wanted = argv[2];
    Display *display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "mapwatch: cannot open display\n");
        return 2;
    }
    int damageEvent = 0, damageError = 0;
    if (!XDamageQueryExtension(display, &damageEvent, &damageError)) {
        std::fprintf(stderr, "mapwatch: the X server has no DAMAGE extension\n");
        return 2;
    }
    XSetErrorHandler(ignoreErrors);
    const Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, False);

    const double start = nowMs();
    const pid_t child = fork();
    if (child == 0) {
        execvp(argv[3], argv + 3);
        std::perror("mapwatch: exec");
        _exit(127);
    }

    // Damage is watched from each window's creation, so no drawing is missed.
    double mappedAt = -1, drawnAt = -1;
    Window mapped = 0;
    pollfd fd{ConnectionNumber(display), POLLIN, 0};
    while (drawnAt < 0) {
        while (drawnAt < 0 && XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == CreateNotify && event.xcreatewindow.parent == root) {
                XDamageCreate(display, event.xcreatewindow.window, XDamageReportNonEmpty);
            } else if (event.type == MapNotify && event.xmap.event == root && mappedAt < 0
                       && titleOf(display, event.xmap.window) == wanted) {
                mappedAt = nowMs();
                mapped = event.xmap.window;
                if (showsContent(display, mapped))
                    drawnAt = nowMs();
            } else if (event.type == damageEvent + XDamageNotify) {
                const auto &damage = reinterpret_cast<const XDamageNotifyEvent &>(event);
                XDamageSubtract(display, damage.damage, None, None);
                if (mappedAt >= 0 && damage.drawable == mapped && showsContent(display, mapped))
                    drawnAt = nowMs();
            }
        }
        if (drawnAt >= 0)
            break;
        if (poll(&fd, 1, 10'000) <= 0) {
            std::fprintf(stderr, "mapwatch: no window \"%s\" %s within 10 s\n", wanted.c_str(),
                         mappedAt < 0 ? "mapped" : "drawn");
            kill(child, SIGKILL);
            return 1;
        }
    }

    const double settleUntil = mappedAt + settleMs;
    if (nowMs() < settleUntil)
        usleep(useconds_t((settleUntil - nowMs()) * 1000));
    const pid_t owner = ownerOf(display, mapped);
    const long rss = residentKiB(owner > 0 ? owner : child);
    XWindowAttributes attributes{};
    XGetWindowAttributes(display, mapped, &attributes);
    if (owner > 0 && owner != child)
        kill(owner, SIGTERM);
    kill(child, SIGTERM);
    waitpid(child, nullptr, 0);
    std::printf("%.2f %.2f %ld %d %d\n", mappedAt - start, drawnAt - start, rss, attributes.width,
                attributes.height);
    XCloseDisplay(display);
    return 0;
}
