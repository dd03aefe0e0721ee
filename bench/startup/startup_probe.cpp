// Times program start-up as a user sees it: from exec until the first window's pixels reach
// the X server, and the resident memory one second later. Runs the given programs in turn,
// interleaved, and prints the minimum, median and maximum of each.
//
//   startup_probe [--runs N] [--settle MS] -- PROGRAM ARGS... [-- PROGRAM ARGS...]
//
// Needs an X server with a black root window and no window manager (Xvfb -br).
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// One measurement of one start. A value of -1 means not measured.
struct Sample {
    double ms = -1;
    double rssMiB = -1;
};

double rssMiB(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::atof(line.c_str() + 6) / 1024.0;
    return -1;
}

// With a black root window and no window manager, any non-zero pixel in a viewable window means
// the program has painted. Only every second pixel in each direction is read: 57,600 reads for
// 640x360.
bool hasPaintedPixels(Display* display, Window window)
{
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes) || attributes.map_state != IsViewable)
        return false;
    XImage* image = XGetImage(display, window, 0, 0, static_cast<unsigned>(attributes.width),
                              static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    if (!image)
        return false;
    bool painted = false;
    for (int y = 0; y < attributes.height && !painted; y += 2)
        for (int x = 0; x < attributes.width; x += 2)
            if (XGetPixel(image, x, y) != 0) {
                painted = true;
                break;
            }
    XDestroyImage(image);
    return painted;
}

// A window can vanish between its map and XGetImage. Returning 0 stops Xlib's default handler from
// ending the probe on such errors.
int ignoreErrors(Display*, XErrorEvent*)
{
    return 0;
}

Sample runOnce(Display* display, const std::vector<std::string>& command, int settleMs)
{
    Window root = DefaultRootWindow(display);
    // Substructure events on the root report the top-level maps of the child. They are selected
    // before the fork, so the first map cannot be missed.
    XSelectInput(display, root, SubstructureNotifyMask);
    // Passing True discards events left over from the previous run.
    XSync(display, True);

    std::vector<char*> argv;
    for (const auto& a : command)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    // The clock starts before fork, so fork and exec count towards the start-up time.
    const auto start = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        // execv does not search PATH, so each program must be given by its path. If exec fails,
        // the child exits with 127 and never maps a window, so the loop waits out its 20 s.
        execv(argv[0], argv.data());
        _exit(127);
    }

    Sample sample;
    std::vector<Window> mapped;
    const auto deadline = start + std::chrono::seconds(20);
    while (Clock::now() < deadline && sample.ms < 0) {
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == MapNotify)
                mapped.push_back(event.xmap.window);
        }
        // Every mapped window is checked on each pass. The first one found painted stops the
        // clock.
        for (Window w : mapped)
            if (hasPaintedPixels(display, w)) {
                sample.ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
                break;
            }
        if (sample.ms < 0)
            std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    // The settle time passes even after a timeout, then resident memory is read while the child
    // still runs.
    std::this_thread::sleep_for(std::chrono::milliseconds(settleMs));
    sample.rssMiB = rssMiB(pid);
    // SIGKILL and waitpid end and reap the child, so the next run starts with no window left over.
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    // Stops watching the root and drops any queued events before the next run.
    XSelectInput(display, root, NoEventMask);
    XSync(display, True);
    return sample;
}

void report(const std::string& name, std::vector<Sample> samples)
{
    auto line = [&](const char* what, auto field) {
        std::vector<double> v;
        for (const auto& s : samples)
            v.push_back(field(s));
        // After sorting, the median is v[size/2]. For 10 runs that is the upper middle value,
        // index 5.
        std::sort(v.begin(), v.end());
        std::printf("%-40s %-8s min %8.1f  median %8.1f  max %8.1f\n", name.c_str(), what, v.front(), v[v.size() / 2],
                    v.back());
    };
    line("ms", [](const Sample& s) { return s.ms; });
    line("MiB", [](const Sample& s) { return s.rssMiB; });
}

} // namespace

int main(int argc, char** argv)
{
    int runs = 10;
    int settleMs = 1000;
    std::vector<std::vector<std::string>> commands;
    // Options are recognized anywhere, even after a --. Words before the first -- are ignored, and
    // each -- starts a new program.
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--runs" && i + 1 < argc)
            runs = std::atoi(argv[++i]);
        else if (a == "--settle" && i + 1 < argc)
            settleMs = std::atoi(argv[++i]);
        else if (a == "--")
            commands.emplace_back();
        else if (!commands.empty())
            commands.back().push_back(a);
    }
    // Groups with no words, for example from a trailing --, are dropped.
    commands.erase(std::remove_if(commands.begin(), commands.end(), [](const auto& c) { return c.empty(); }),
                   commands.end());
    if (commands.empty()) {
        std::fprintf(stderr, "usage: startup_probe [--runs N] [--settle MS] -- PROGRAM ARGS... [-- PROGRAM ARGS...]\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "startup_probe: cannot open the X display\n");
        return 2;
    }
    // Installed once for the whole session.
    XSetErrorHandler(ignoreErrors);

    std::vector<std::vector<Sample>> samples(commands.size());
    // Runs are interleaved, each pass going through every program in turn, so slow drift in the
    // machine affects all programs alike.
    for (int r = 0; r < runs; ++r)
        for (std::size_t c = 0; c < commands.size(); ++c) {
            const Sample s = runOnce(display, commands[c], settleMs);
            // One start that shows no window stops the probe with exit code 1, and nothing is
            // reported.
            if (s.ms < 0) {
                std::fprintf(stderr, "startup_probe: %s showed no window\n", commands[c][0].c_str());
                return 1;
            }
            samples[c].push_back(s);
        }
    for (std::size_t c = 0; c < commands.size(); ++c) {
        std::string name;
        for (const auto& a : commands[c])
            name += (name.empty() ? "" : " ") + a.substr(a.find_last_of('/') + 1);
        report(name, samples[c]);
    }
    XCloseDisplay(display);
    return 0;
}
