#pragma once

#include <platform/graphics/Color.h>

#include <string>

namespace platform {

// One of the user's calendars: a vdir folder or an .ics file.
class EventCalendar {
public:
    EventCalendar(std::string identifier, std::string title, Color color)
        : identifier_(std::move(identifier))
        , title_(std::move(title))
        , color_(color)
    {
    }
    const std::string& calendarIdentifier() const { return identifier_; }
    const std::string& title() const { return title_; }
    const Color& color() const { return color_; }

private:
    std::string identifier_;
    std::string title_;
    Color color_;
};

} // namespace platform
