#include "UpcomingEventsView.h"

#include "EventFormats.h"
#include "EventView.h"

#include <settings/PreferenceKeys.h>
#include <settings/WholeNumberSetting.h>

#include <platform/core/LocalizedString.h>
#include <platform/defaults/UserDefaults.h>
#include <platform/graphics/AttributedString.h>
#include <platform/graphics/Font.h>
#include <platform/time/DateFormatter.h>
#include <platform/ui/MenuStyle.h>

#include <algorithm>
#include <cmath>

using namespace platform;

namespace {

constexpr double headerX = 5;
// A header's line is its font's line and this much; its text stands 2 points lower than its step.
constexpr double headerLeading = 6;
constexpr double headerDrop = 2;
constexpr const char* separator = " \u2022 ";
// The line of a day without events: where the rows' text begins, a little apart from the header.
constexpr double noEventsX = 10;
constexpr double noEventsPadding = 2;
// A first reading of the calendars that ends sooner would only flash its sign.
constexpr double readingSignDelay = 0.5;

std::string readingNote() { return platform::localizedString("Reading calendars…"); }

} // namespace

UpcomingEventsView::UpcomingEventsView(Rect frame)
    : View(frame)
    , eventStore_(std::make_shared<EventStore>())
    , calendar_(Calendar::currentCalendar())
    , days_(WholeNumberSetting::storedValue(
          *UserDefaults::standardUserDefaults(), settings::upcomingDays, 1, settings::upcomingDaysMost))
{
    setAccessibilityRole(AccessibilityRole::List);
    setAccessibilityLabel(platform::localizedString("Upcoming events"));
}

std::shared_ptr<UpcomingEventsView> UpcomingEventsView::initWithFrame(Rect frame)
{
    std::shared_ptr<UpcomingEventsView> list(new UpcomingEventsView(frame));
    if (EventStore::authorizationStatusForEntityType(EntityType::Event) == AuthorizationStatus::Authorized) {
        list->clear();
        list->getEvents();
    }
    return list;
}

void UpcomingEventsView::clear()
{
    auto subviews = this->subviews();
    for (auto& view : subviews)
        view->removeFromSuperview();
    plainItems_.clear();
}

void UpcomingEventsView::getEvents()
{
    const Date instant = Date::now();
    auto end
        = calendar_->startOfDayByAdding(CalendarUnit::Day, days_.value_or(settings::upcomingDaysWhileAbsent), instant);
    if (!end)
        return;
    // The window starts at the current instant itself, to the whole second. Turning the wall-clock reading
    // back into a date would pick the later of the two instants in the hour that the clocks go back.
    const Date start(std::floor(instant.timeIntervalSinceReferenceDate()));
    fetch(start, *end);
    computeExpiryDate(instant);
    layOut(std::nullopt);
}

std::shared_ptr<UpcomingEventsView> UpcomingEventsView::initWithFrameForDay(Rect frame, Date day)
{
    std::shared_ptr<UpcomingEventsView> list(new UpcomingEventsView(frame));
    if (EventStore::authorizationStatusForEntityType(EntityType::Event) == AuthorizationStatus::Authorized) {
        list->clear();
        list->getEventsOfDay(day);
    }
    return list;
}

void UpcomingEventsView::getEventsOfDay(Date day)
{
    auto start = calendar_->startOfDayByAdding(CalendarUnit::Day, 0, day);
    auto end = calendar_->startOfDayByAdding(CalendarUnit::Day, 1, day);
    if (!start || !end)
        return;
    fetch(*start, *end);
    layOut(*start);
}

void UpcomingEventsView::fetch(Date start, Date end)
{
    auto predicate = eventStore_->predicateForEventsWithStartDate(start, end, std::nullopt);
    events_ = eventStore_->eventsMatchingPredicate(predicate);
    std::stable_sort(events_.begin(), events_.end(),
        [](const auto& a, const auto& b) { return a->compareStartDateWithEvent(*b) < 0; });
}

void UpcomingEventsView::layOut(const std::optional<Date>& onlyDay)
{
    Rect b = bounds();
    double W = b.maxX();
    double T = b.maxY();
    double y = T;
    const auto sign = events_.empty() ? readingSignDate() : std::nullopt;
    const bool reading = sign && Date::now() >= *sign;
    // A holiday today or tomorrow heads its day in the upcoming list, with events that day or without.
    std::vector<std::pair<Date, std::string>> leading
        = onlyDay ? std::vector<std::pair<Date, std::string>> {} : holidaysOfTodayAndTomorrow();
    auto headDaysBefore = [&](const std::optional<Date>& next) {
        while (!leading.empty() && (!next || leading.front().first <= *next)) {
            if (!next || !calendar_->isDateInSameDayAsDate(leading.front().first, *next))
                y -= addHeading(leading.front().first, leading.front().second, W, y);
            leading.erase(leading.begin());
        }
    };
    if (!events_.empty() || onlyDay) {
        Date day = onlyDay.value_or(events_.empty() ? Date() : events_.front()->startDate());
        headDaysBefore(day);
        y -= addHeading(day, holidayHeading(day, onlyDay.has_value()), W, y);
        double rowHeight = EventView::getRequiredHeight(nullptr);
        for (const auto& event : events_) {
            if (!onlyDay && !calendar_->isDateInSameDayAsDate(event->startDate(), day)) {
                headDaysBefore(event->startDate());
                y -= addHeading(event->startDate(), holidayHeading(event->startDate(), false), W, y);
                day = event->startDate();
            }
            double rowTop = y;
            y = rowTop - rowHeight;
            auto row = EventView::initWithFrame(makeRect(0, y, W, rowHeight), event);
            if (y < 0 && !growsBeyondFrame()) {
                y = rowTop;
                leading.clear();
                break;
            }
            addSubview(row);
            plainItems_.push_back(row->plainItem());
            if (auto join = row->joinPlainItem())
                plainItems_.push_back(join);
        }
        if (events_.empty())
            y -= addNoteLine(y, W, reading ? readingNote() : platform::localizedString("No events"));
    } else if (reading) {
        y -= addNoteLine(y, W, readingNote());
    }
    headDaysBefore(std::nullopt);
    desiredHeight_ = T - y;
}

double UpcomingEventsView::addHeading(Date date, const std::optional<std::string>& holiday, double width, double y)
{
    addHeader(date, width, y);
    const double step = headerStep();
    return step + (holiday ? addNoteLine(y - step, width, *holiday, MenuStyle::holidayColor()) : 0);
}

std::optional<std::string> UpcomingEventsView::holidayHeading(Date date, bool anyDay)
{
    if (!anyDay && !calendar_->isDateInToday(date) && !calendar_->isDateInTomorrow(date))
        return std::nullopt;
    return holidays_.holidayOfDate(date);
}

std::vector<std::pair<Date, std::string>> UpcomingEventsView::holidaysOfTodayAndTomorrow()
{
    std::vector<std::pair<Date, std::string>> found;
    if (!holidays_.isOn())
        return found;
    for (int ahead = 0; ahead < 2; ++ahead) {
        auto start = calendar_->startOfDayByAdding(CalendarUnit::Day, ahead, Date::now());
        if (auto name = start ? holidays_.holidayOfDate(*start) : std::nullopt)
            found.emplace_back(*start, *name);
    }
    return found;
}

void UpcomingEventsView::addHeader(Date date, double width, double y)
{
    auto header = makeDayHeader(date, width);
    const double scale = Font::desktopScale();
    header->setFrameOrigin(Point { headerX * scale, y - headerStep() - headerDrop * scale });
    addSubview(header);
    plainItems_.push_back(std::make_shared<MenuItem>(header->stringValue(), std::nullopt, ""));
}

void UpcomingEventsView::computeExpiryDate(Date now)
{
    expiryDate_ = calendar_->startOfDayByAdding(CalendarUnit::Day, 1, now);
    for (const auto& event : events_) {
        // An event without length is in the window only while it has not started.
        Date leaves = event->endDate() > event->startDate() ? event->endDate() : event->startDate();
        if (!expiryDate_ || leaves < *expiryDate_)
            expiryDate_ = leaves;
    }
    const auto sign = events_.empty() ? readingSignDate() : std::nullopt;
    if (sign && Date::now() < *sign && (!expiryDate_ || *sign < *expiryDate_))
        expiryDate_ = sign;
}

std::optional<Date> UpcomingEventsView::readingSignDate()
{
    const auto start = EventStore::firstReadingStartDate();
    return start ? std::optional(start->dateByAddingTimeInterval(readingSignDelay)) : std::nullopt;
}

double UpcomingEventsView::addNoteLine(double y, double width, const std::string& text, const Color& color)
{
    Font font = Font::systemFontOfSize(Font::smallSystemFontSize() - 1);
    double height = MenuStyle::lineHeightForFont(font) + noEventsPadding;
    const double x = noEventsX * Font::desktopScale();
    auto line = std::make_shared<TextField>(makeRect(x, y - height, width - x, height));
    line->setBordered(false);
    line->setDrawsBackground(false);
    line->setEditable(false);
    line->setFont(font);
    line->setTextColor(color);
    line->setStringValue(text);
    addSubview(line);
    plainItems_.push_back(std::make_shared<MenuItem>(line->stringValue(), std::nullopt, ""));
    return height;
}

Font UpcomingEventsView::headerFont() { return Font::boldSystemFontOfSize(headerFontSize); }

// 17 points at the reference font; more for a taller or a larger one.
double UpcomingEventsView::headerStep()
{
    return std::max(17 * Font::desktopScale(), MenuStyle::lineHeightForFont(headerFont()) + headerLeading);
}

std::shared_ptr<TextField> UpcomingEventsView::makeDayHeader(Date date, double width) const
{
    auto header = std::make_shared<TextField>(makeRect(0, 0, width, headerStep()));
    header->setBordered(false);
    header->setDrawsBackground(false);
    header->setEditable(false);

    std::string prefix;
    if (calendar_->isDateInToday(date)) {
        prefix = platform::localizedString("Today");
    } else if (calendar_->isDateInTomorrow(date)) {
        prefix = platform::localizedString("Tomorrow");
    } else {
        auto names = calendar_->weekdaySymbols();
        int weekday = calendar_->component(CalendarUnit::Weekday, date);
        if (weekday >= 1 && weekday <= static_cast<int>(names.size()))
            prefix = names[static_cast<std::size_t>(weekday - 1)];
    }
    prefix += separator;
    DateFormatter formatter;
    EventFormats::setDayHeaderFormat(formatter);
    std::string dateText = formatter.stringFromDate(date);

    AttributedString text(prefix + dateText);
    text.addAttribute(headerFont(), text.rangeOfString(prefix));
    text.addAttribute(Font::systemFontOfSize(headerFontSize), text.rangeOfString(dateText));
    header->setAttributedStringValue(text);
    return header;
}
