#pragma once

#include <calendar/Holidays.h>

#include <platform/eventstore/Event.h>
#include <platform/eventstore/EventStore.h>
#include <platform/time/Calendar.h>
#include <platform/time/CalendarUnit.h>
#include <platform/ui/MenuItem.h>
#include <platform/ui/TextField.h>
#include <platform/ui/View.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

// The events from now to the start of the seventh day after today, grouped under one header a day and
// stacked from the top down while they fit; with the preference upcomingDays, those of that many days, all of
// them (the events item shows what the screen has room for and scrolls). Built anew at each opening of the menu; never
// refreshed. It also gives the same headers and rows as plain menu items, for panels that draw the menu themselves.
class UpcomingEventsView final : public platform::View {
public:
    static std::shared_ptr<UpcomingEventsView> initWithFrame(platform::Rect frame);
    // The events of one day (the start of it) under its header, as many as fit, or a line that says there
    // are none.
    static std::shared_ptr<UpcomingEventsView> initWithFrameForDay(platform::Rect frame, platform::Date day);

    void clear();
    void getEvents();
    void getEventsOfDay(platform::Date day);

    double desiredHeight() const { return desiredHeight_; }
    // The rows go on below the frame's bottom, as far as the events go (upcomingDays is set).
    bool growsBeyondFrame() const { return days_.has_value(); }
    void setDesiredHeight(double height) { desiredHeight_ = height; }
    const std::vector<std::shared_ptr<platform::Event>>& events() const { return events_; }
    // One item a header (disabled) and one a row shown ("9:30 AM  Team stand-up", which opens the menu).
    const std::vector<std::shared_ptr<platform::MenuItem>>& plainItems() const { return plainItems_; }
    // When the list would show something else: the first end of a fetched event (it leaves the window)
    // or the next midnight (the headers' days and the window move on). None before a fetch.
    const std::optional<platform::Date>& expiryDate() const { return expiryDate_; }

    std::string className() const override { return "UpcomingEventsView"; }

private:
    explicit UpcomingEventsView(platform::Rect frame);
    std::shared_ptr<platform::TextField> makeDayHeader(platform::Date date, double width) const;
    // The day headers' weekday and date, two points below the small system font.
    static constexpr double headerFontSize = 9;
    static platform::Font headerFont();
    // How far down each day header takes the list.
    static double headerStep();
    void fetch(platform::Date start, platform::Date end);
    // Headers and rows from the top down while they fit; with onlyDay, its one header over all the events.
    void layOut(const std::optional<platform::Date>& onlyDay);
    // Returns the height the line takes below y.
    double addNoteLine(double y, double width, const std::string& text,
        const platform::Color& color = platform::Color::secondaryLabelColor());
    // A day's header, and under it the day's holiday when there is one; returns the height they take below y.
    double addHeading(platform::Date date, const std::optional<std::string>& holiday, double width, double y);
    // The holiday a day's heading shows: of any day in one day's list, of today and tomorrow in the upcoming one.
    std::optional<std::string> holidayHeading(platform::Date date, bool anyDay);
    std::vector<std::pair<platform::Date, std::string>> holidaysOfTodayAndTomorrow();
    // When the list says that the calendars are being read rather than look empty: once their first reading
    // has taken longer than a moment. None when no first reading is under way.
    static std::optional<platform::Date> readingSignDate();
    void addHeader(platform::Date date, double width, double y);
    void computeExpiryDate(platform::Date now);

    std::vector<std::shared_ptr<platform::Event>> events_;
    std::shared_ptr<platform::EventStore> eventStore_;
    std::shared_ptr<platform::Calendar> calendar_;
    std::optional<int> days_;
    Holidays holidays_;
    double desiredHeight_ = 0;
    std::vector<std::shared_ptr<platform::MenuItem>> plainItems_;
    std::optional<platform::Date> expiryDate_;
};
