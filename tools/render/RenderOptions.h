#pragma once

#include <optional>
#include <string>
#include <vector>

// The command line of velmora-render. These options are relied on by tests outside the project.
struct RenderOptions {
    // A Gregorian date and time; with an offset from UTC it names one instant, without one a wall time of the
    // time zone.
    struct Instant {
        int year, month, day, hour, minute, second;
        std::optional<int> utcOffsetMinutes;
    };
    std::optional<Instant> now;
    std::optional<std::string> timeZone;
    std::optional<std::string> locale;
    bool dark = false;
    std::optional<std::string> store;
    std::optional<std::string> json;
    std::optional<std::string> png;
    double scale = 1;
    std::vector<std::string> presses;
    // Wheel notches over the calendar after the presses: positive down (months on), negative up.
    int wheel = 0;
    struct Day {
        int year, month, day;
    };
    // Clicked after the presses; then the Nth row (from 1) of the events list.
    std::optional<Day> clickDay;
    std::optional<int> clickEvent;
    std::vector<std::string> calendars;
    std::optional<std::string> access;
    bool prefs = false;
    // Evolution Data Server's calendars too: off, so that the tool never reads the user's own unasked.
    bool eds = false;
    std::optional<std::string> type;
    // --help: the usage on standard output, and nothing else.
    bool help = false;
    // Stands for the desktop's font (the application font that GNOME's or KDE's settings give), in points.
    struct DesktopFont {
        std::string family;
        double pointSize;
    };
    std::optional<DesktopFont> font;

    // Reads the arguments; on a bad one, error holds a one-line message.
    static RenderOptions parse(int argc, char** argv, std::string& error);
    static const char* usage();
};
