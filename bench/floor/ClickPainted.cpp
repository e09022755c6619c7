// Clicks a point of the screen with XTest, as a user clicks a panel item, and times the popup that answers:
// from the click to its window's MapNotify, and to the last Damage inside that window before its pixels
// settle (nothing more drawn inside it for 300 ms); then Escape closes it and the next click follows. Prints one
// line per click, "mapped-ms painted-ms", for bench/click-to-painted. Not a benchmark of its own.
//
//   click-painted X Y CLICKS
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <X11/keysym.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <poll.h>

namespace {

using Clock = std::chrono::steady_clock;

double millisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

struct Box {
    int x = 0, y = 0, width = 0, height = 0;
    // The popup's own drawing lies inside it; the panel's redrawing of its item, partly under the popup, not.
    bool contains(const XRectangle& r) const
    {
        return r.x >= x && r.y >= y && r.x + r.width <= x + width && r.y + r.height <= y + height;
    }
};

// The next event, or none once the wait has passed.
std::optional<XEvent> nextEvent(Display* display, int waitMs)
{
    if (!XPending(display)) {
        pollfd descriptor { ConnectionNumber(display), POLLIN, 0 };
        if (poll(&descriptor, 1, waitMs) <= 0)
            return std::nullopt;
    }
    XEvent event;
    XNextEvent(display, &event);
    return event;
}

struct Opening {
    double mapped = -1, painted = -1;
};

Opening clickAndTime(Display* display, int damageBase, int x, int y)
{
    XTestFakeMotionEvent(display, -1, x, y, CurrentTime);
    XSync(display, False);
    const Clock::time_point click = Clock::now();
    XTestFakeButtonEvent(display, 1, True, CurrentTime);
    XTestFakeButtonEvent(display, 1, False, CurrentTime);
    XFlush(display);
    Opening opening;
    std::optional<Box> popup;
    Window window = 0;
    for (int waitMs = 5000;;) {
        std::optional<XEvent> event = nextEvent(display, waitMs);
        if (!event)
            break;
        if (event->type == MapNotify && !popup && event->xmap.override_redirect) {
            XWindowAttributes attributes;
            if (!XGetWindowAttributes(display, event->xmap.window, &attributes) || attributes.width < 100)
                continue;
            opening.mapped = millisecondsSince(click);
            window = event->xmap.window;
            popup = Box { attributes.x, attributes.y, attributes.width, attributes.height };
            opening.painted = opening.mapped;
            waitMs = 300;
        } else if (event->type == damageBase + XDamageNotify) {
            const auto& damage = reinterpret_cast<const XDamageNotifyEvent&>(*event);
            if (popup && popup->contains(damage.area)) {
                opening.painted = millisecondsSince(click);
                waitMs = 300;
            }
        }
    }
    if (!window)
        return opening;
    XTestFakeKeyEvent(display, XKeysymToKeycode(display, XK_Escape), True, CurrentTime);
    XTestFakeKeyEvent(display, XKeysymToKeycode(display, XK_Escape), False, CurrentTime);
    XFlush(display);
    for (std::optional<XEvent> event; (event = nextEvent(display, 5000));)
        if (event->type == UnmapNotify && event->xunmap.window == window)
            break;
    // The panel's own highlight and the closed popup settle before the next click.
    while (nextEvent(display, 500)) { }
    return opening;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: click-painted X Y CLICKS\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    int damageBase = 0, damageError = 0, major = 0, minor = 0, xtestBase = 0;
    if (!display || !XDamageQueryExtension(display, &damageBase, &damageError)
        || !XTestQueryExtension(display, &xtestBase, &damageError, &major, &minor)) {
        std::fprintf(stderr, "click-painted: needs an X display with the DAMAGE and XTEST extensions\n");
        return 2;
    }
    const Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);
    // Damage on the root covers what is drawn in every window on it.
    XDamageCreate(display, root, XDamageReportRawRectangles);
    const int x = std::atoi(argv[1]), y = std::atoi(argv[2]), clicks = std::atoi(argv[3]);
    while (nextEvent(display, 300)) { }
    for (int i = 0; i < clicks; ++i) {
        const Opening opening = clickAndTime(display, damageBase, x, y);
        std::printf("%.3f %.3f\n", opening.mapped, opening.painted);
        std::fflush(stdout);
    }
    XCloseDisplay(display);
    return 0;
}
