// SPDX-License-Identifier: GPL-3.0-or-later
// Starts a program on the X display and tells how long its first window took
// to be mapped, and the program's peak resident memory a moment later.
//
//   ravlo_map_watch SETTLE_MS PROGRAM [ARGUMENT...]
//
// prints "MAPPED_MS PEAK_KB DESCRIPTORS", the last the program's open
// descriptors at that moment. Without a window manager a mapped window is on
// screen: the X server has it before the program draws into it.

#include <X11/Xlib.h>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

double nowMs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

long peakKilobytes(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0)
            return std::strtol(line.c_str() + 6, nullptr, 10);
    }
    return -1;
}

long openDescriptors(pid_t pid)
{
    std::error_code unreadable;
    const std::filesystem::directory_iterator descriptors("/proc/" + std::to_string(pid) + "/fd",
                                                          unreadable);
    if (unreadable)
        return -1;
    return std::distance(std::filesystem::begin(descriptors), std::filesystem::end(descriptors));
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s SETTLE_MS PROGRAM [ARGUMENT...]\n", argv[0]);
        return 2;
    }
    const int settleMs = std::atoi(argv[1]);
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "no X display\n");
        return 1;
    }
    const Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, False);

    const double start = nowMs();
    const pid_t child = fork();
    if (child == 0) {
        execvp(argv[2], argv + 2);
        _exit(127);
    }
    double mappedMs = -1;
    while (mappedMs < 0) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == MapNotify && event.xmap.event == root)
            mappedMs = nowMs() - start;
    }
    usleep(static_cast<useconds_t>(settleMs) * 1000);
    const long peak = peakKilobytes(child);
    const long descriptors = openDescriptors(child);
    kill(child, SIGTERM);
    waitpid(child, nullptr, 0);
    XCloseDisplay(display);
    std::printf("%.1f %ld %ld\n", mappedMs, peak, descriptors);
    return 0;
}
