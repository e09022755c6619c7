#pragma once

#include <calendar/Holidays.h>

#include <platform/eventstore/Event.h>
#include <platform/eventstore/EventStore.h>
#include <platform/graphics/AttributedString.h>
#include <platform/time/Calendar.h>
#include <platform/time/CalendarUnit.h>
#include <platform/ui/MenuItem.h>
#include <platform/ui/TextField.h>
#include <platform/ui/View.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The events from now to the start of the seventh day after today, grouped under one header a day and
// stacked from the top down while they fit; with the preference upcomingDays, those of that many days, all of
// them (the events item shows what the screen has room for and scrolls). Shown anew at each opening of the menu, with
// the views of the lines that stay as they were kept as they are. It also gives the same headers and rows as plain
// menu items, for panels that draw the menu themselves.
class UpcomingEventsView final : public platform::View {
public:
    static std::shared_ptr<UpcomingEventsView> initWithFrame(platform::Rect frame);
    // The events of one day (the start of it) under its header, as many as fit, or a line that says there
    // are none.
    static std::shared_ptr<UpcomingEventsView> initWithFrameForDay(platform::Rect frame, platform::Date day);

    void clear();
    void getEvents();
    void getEventsOfDay(platform::Date day);
    // Shows the upcoming events as they are now, or those of one day (the start of it), and follows
    // upcomingDays; true when anything shown changed: a line, its place, or an event that a row stands for.
    bool reload(const std::optional<platform::Date>& day);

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
    static std::shared_ptr<platform::TextField> makeDayHeader(const platform::AttributedString& text, double width);
    // "Today • Jan 4, 2027": the relative day or weekday in bold, then the date.
    platform::AttributedString dayHeaderText(platform::Date date) const;
    // The day headers' weekday and date, two points below the small system font.
    static constexpr double headerFontSize = 9;
    static platform::Font headerFont();
    // How far down each day header takes the list.
    static double headerStep();
    // The events of the window, fetched again only when the last fetch may differ from what the store holds now.
    void fetch(platform::Date start, platform::Date end);
    // The view shown for a line: the one that showed the same line (key) before, moved to the origin, else a new one.
    template <typename V, typename Make>
    std::shared_ptr<V> lineView(const std::string& key, platform::Point origin, Make make);
    static platform::Date leavingDate(const platform::Event& event);
    // Puts the lines made since the last layout in place of those shown before.
    void showLines(std::vector<std::shared_ptr<platform::MenuItem>> previousPlainItems, bool sameEvents);
    // Headers and rows from the top down while they fit; with onlyDay, its one header over all the events.
    void layOut(const std::optional<platform::Date>& onlyDay);
    // Returns the height the line takes below y.
    double addNoteLine(double y, double width, const std::string& text,
        const platform::Color& color = platform::Color::secondaryLabelColor());
    void addLine(const std::string& key, const std::shared_ptr<platform::View>& view);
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
    // The last fetch's window and the store's contents it read; until the first of its events leaves the
    // window, a window that starts later and ends at the same instant holds exactly the same events.
    // Which fetch it was counts them: the lines shown stand for the events of the fetch shownFetch_.
    struct Fetched {
        std::uint64_t generation;
        platform::Date start, end, firstLeaving;
        std::uint64_t serial;
    };
    std::optional<Fetched> fetched_;
    std::uint64_t shownFetch_ = 0;
    // The lines shown (a key for what each shows and where), and those of the layout under way.
    struct Line {
        std::string key;
        std::shared_ptr<platform::View> view;
        bool operator==(const Line&) const = default;
    };
    std::vector<Line> lines_;
    std::vector<Line> nextLines_;
    // What the lines were drawn with: another desktop font or direction draws every line anew.
    std::string look_;
    bool changed_ = true;
    std::shared_ptr<platform::EventStore> eventStore_;
    std::shared_ptr<platform::Calendar> calendar_;
    std::optional<int> days_;
    Holidays holidays_;
    double desiredHeight_ = 0;
    std::vector<std::shared_ptr<platform::MenuItem>> plainItems_;
    std::optional<platform::Date> expiryDate_;
};
