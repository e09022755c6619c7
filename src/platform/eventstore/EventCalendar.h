#pragma once

#include <platform/graphics/Color.h>

#include <string>

namespace platform {

// Where a calendar comes from.
enum class CalendarSourceKind { File, Folder, Eds, Url };

// One of the user's calendars: an .ics file, a vdir folder, a calendar of Evolution Data Server or a
// subscription by URL.
class EventCalendar {
public:
    EventCalendar(
        std::string identifier, std::string title, Color color, CalendarSourceKind kind = CalendarSourceKind::File)
        : identifier_(std::move(identifier))
        , title_(std::move(title))
        , color_(color)
        , kind_(kind)
    {
    }
    // Stable across restarts and renames: the file's or folder's path, the URL, or EDS's source UID.
    const std::string& calendarIdentifier() const { return identifier_; }
    const std::string& title() const { return title_; }
    const Color& color() const { return color_; }
    CalendarSourceKind sourceKind() const { return kind_; }

private:
    std::string identifier_;
    std::string title_;
    Color color_;
    CalendarSourceKind kind_;
};

} // namespace platform
