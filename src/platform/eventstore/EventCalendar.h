#pragma once

#include <platform/graphics/Color.h>

#include <string>

namespace platform {

// Where a calendar comes from.
enum class CalendarSourceKind { File, Folder, Eds, Url, Thunderbird };

// One of the user's calendars: an .ics file, a vdir folder, a calendar of Evolution Data Server, a
// subscription by URL or a calendar of the user's Thunderbird profile.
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
    // Stable across restarts and renames: the file's or folder's path, the URL, EDS's source UID, or Thunderbird's
    // calendar id.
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
