// Launches a program under X and watches from outside when its list answers the keyboard,
// as a user pressing Down sees it: Down every 10 ms from the launch, a start-up window of
// the program clicked away as soon as it is on the screen, until the highlighted row has
// moved down from where it was first seen and clicked (the second item shown selected). Then Up and
// Down in turn for the seconds given, each answer seen as the highlight moving.
// Prints the milliseconds from the launch to that answer and the longest time between two
// answers after it. The highlight is looked for in one column of the program's window.
//
// Usage: trovella-answers SECONDS COLUMN PROGRAM ARGS...
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {
using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

struct Atoms {
    Atom pid, type, splash, dialog;
};

std::optional<long> cardinal(Display* x, Window w, Atom property) {
    Atom actual;
    int format;
    unsigned long count, left;
    unsigned char* data = nullptr;
    std::optional<long> value;
    if (XGetWindowProperty(x, w, property, 0, 1, False, AnyPropertyType, &actual, &format, &count,
                           &left, &data) == Success &&
        data && count == 1 && format == 32)
        value = *reinterpret_cast<long*>(data);
    if (data)
        XFree(data);
    return value;
}

struct Shown {
    Window window = 0;
    bool splash = false; // a start-up window, or any window over the main one
};

// The program's windows on the screen: clients (under the window manager's frames) whose
// process is the launched one.
void findWindows(Display* x, const Atoms& atoms, Window parent, pid_t pid, int depth,
                 std::vector<Shown>& found) {
    Window root, up, *children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(x, parent, &root, &up, &children, &count))
        return;
    for (unsigned int i = 0; i < count; ++i) {
        XWindowAttributes attributes;
        if (!XGetWindowAttributes(x, children[i], &attributes) ||
            attributes.map_state != IsViewable)
            continue;
        if (cardinal(x, children[i], atoms.pid) == pid) {
            const auto type = cardinal(x, children[i], atoms.type);
            found.push_back({children[i],
                             type && (Atom(*type) == atoms.splash || Atom(*type) == atoms.dialog)});
        } else if (depth < 3) {
            findWindows(x, atoms, children[i], pid, depth + 1, found);
        }
    }
    if (children)
        XFree(children);
}

// The top of the first run of highlighted pixels in the window's column, -1 when none:
// the selection's colour is a strongly blue one, unlike any text, frame or background.
int highlightTop(Display* x, Window w, int column) {
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(x, w, &attributes) || column >= attributes.width)
        return -1;
    // Read off the screen, as drawn: a window's own contents may be unavailable.
    int atX = 0, atY = 0;
    Window child;
    XTranslateCoordinates(x, w, attributes.root, column, 0, &atX, &atY, &child);
    const int height = std::min(attributes.height, DisplayHeight(x, DefaultScreen(x)) - atY);
    if (atX < 0 || atY < 0 || height <= 0 || atX >= DisplayWidth(x, DefaultScreen(x)))
        return -1;
    XImage* strip = XGetImage(x, attributes.root, atX, atY, 1, height, AllPlanes, ZPixmap);
    if (!strip)
        return -1;
    int top = -1;
    for (int y = 0; y < height && top < 0; ++y) {
        const unsigned long p = XGetPixel(strip, 0, y);
        const int r = (p >> 16) & 0xff, g = (p >> 8) & 0xff, b = p & 0xff;
        if (b > 150 && b > r + 80 && b > g + 30)
            top = y;
    }
    XDestroyImage(strip);
    return top;
}

void press(Display* x, KeySym key) {
    const KeyCode code = XKeysymToKeycode(x, key);
    XTestFakeKeyEvent(x, code, True, 0);
    XTestFakeKeyEvent(x, code, False, 0);
    XFlush(x);
}

// A click at a point of the window; by default its middle.
void click(Display* x, Window w, int pointX = -1, int pointY = -1) {
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(x, w, &attributes))
        return;
    int atX = 0, atY = 0;
    Window child;
    XTranslateCoordinates(x, w, attributes.root, pointX < 0 ? attributes.width / 2 : pointX,
                          pointY < 0 ? attributes.height / 2 : pointY, &atX, &atY, &child);
    XTestFakeMotionEvent(x, -1, atX, atY, 0);
    XTestFakeButtonEvent(x, 1, True, 0);
    XTestFakeButtonEvent(x, 1, False, 0);
    XFlush(x);
}
// A window gone between its listing and a look at it is no failure of the watch.
int ignoreError(Display*, XErrorEvent*) {
    return 0;
}
} // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: trovella-answers SECONDS COLUMN PROGRAM ARGS...\n");
        return 2;
    }
    const double watchMs = std::atof(argv[1]) * 1000;
    const int column = std::atoi(argv[2]);
    Display* x = XOpenDisplay(nullptr);
    if (!x) {
        std::fprintf(stderr, "no X display\n");
        return 1;
    }
    XSetErrorHandler(ignoreError);
    const Atoms atoms{XInternAtom(x, "_NET_WM_PID", False),
                      XInternAtom(x, "_NET_WM_WINDOW_TYPE", False),
                      XInternAtom(x, "_NET_WM_WINDOW_TYPE_SPLASH", False),
                      XInternAtom(x, "_NET_WM_WINDOW_TYPE_DIALOG", False)};
    const Clock::time_point launch = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        execvp(argv[3], argv + 3);
        _exit(127);
    }
    const auto tick = std::chrono::milliseconds(10);
    Clock::time_point next = launch;
    bool splashClicked = false;
    int firstTop = -1, lastTop = -1;
    double readyMs = -1, lastAnswer = 0, longestGap = 0;
    bool up = true;
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) == 0) {
        std::this_thread::sleep_until(next);
        next += tick;
        const double now = msSince(launch);
        if (readyMs < 0 && now > 120000)
            break;
        if (readyMs >= 0 && now > readyMs + watchMs)
            break;
        std::vector<Shown> shown;
        findWindows(x, atoms, DefaultRootWindow(x), pid, 0, shown);
        const auto splash =
            std::find_if(shown.begin(), shown.end(), [](const Shown& s) { return s.splash; });
        if (splash != shown.end() && readyMs < 0) {
            if (!splashClicked)
                click(x, splash->window);
            splashClicked = true;
            continue;
        }
        shown.erase(
            std::remove_if(shown.begin(), shown.end(), [](const Shown& s) { return s.splash; }),
            shown.end());
        if (shown.empty()) {
            press(x, XK_Down);
            continue;
        }
        const int top = highlightTop(x, shown.front().window, column);
        if (readyMs < 0) {
            // The row first seen selected is clicked, as a user puts the keys to the list.
            if (firstTop < 0 && top >= 0) {
                firstTop = top;
                click(x, shown.front().window, column, top + 3);
            } else if (firstTop >= 0 && top > firstTop) {
                readyMs = now;
                lastAnswer = now;
                lastTop = top;
            }
            if (readyMs < 0) {
                press(x, XK_Down);
                continue;
            }
        } else if (top != lastTop) {
            longestGap = std::max(longestGap, now - lastAnswer);
            lastAnswer = now;
            lastTop = top;
        }
        press(x, up ? XK_Up : XK_Down);
        up = !up;
    }
    if (readyMs >= 0)
        longestGap = std::max(longestGap, msSince(launch) - lastAnswer);
    kill(pid, SIGTERM);
    waitpid(pid, &status, 0);
    XCloseDisplay(x);
    if (readyMs < 0) {
        std::fprintf(stderr, "the list never answered Down\n");
        return 1;
    }
    std::printf("%.1f %.1f\n", readyMs, longestGap);
    return 0;
}
