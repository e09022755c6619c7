#include "UpcomingEventsView.h"

#include "EventView.h"

#include <platform/core/LocalizedString.h>
#include <platform/graphics/AttributedString.h>
#include <platform/graphics/Font.h>
#include <platform/time/DateFormatter.h>

#include <algorithm>
#include <cmath>

using namespace platform;

namespace {

constexpr double headerHeight = 17;
constexpr double headerX = 5;
constexpr double headerDrop = 19;
constexpr double headerStep = 17;
constexpr const char* separator = " \u2022 ";

} // namespace

UpcomingEventsView::UpcomingEventsView(Rect frame)
    : View(frame)
    , eventStore_(std::make_shared<EventStore>())
    , calendar_(Calendar::currentCalendar())
{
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
}

void UpcomingEventsView::getEvents()
{
    const Date instant = Date::now();
    DateComponents now = calendar_->components(timeMask | CalendarUnit::Era, instant);
    DateComponents endComponents;
    // The era goes with the year: without it a Japanese year would count in the current era.
    endComponents.era = now.era;
    endComponents.year = now.year;
    endComponents.month = now.month;
    endComponents.day = now.day.value_or(1) + 7;
    auto end = calendar_->dateFromComponents(endComponents);
    if (!end)
        return;
    // The window starts at the current instant itself, to the whole second. Turning the wall-clock reading
    // back into a date would pick the later of the two instants in the hour that the clocks go back.
    const Date start(std::floor(instant.timeIntervalSinceReferenceDate()));

    auto predicate = eventStore_->predicateForEventsWithStartDate(start, *end, std::nullopt);
    events_ = eventStore_->eventsMatchingPredicate(predicate);
    std::stable_sort(events_.begin(), events_.end(),
        [](const auto& a, const auto& b) { return a->compareStartDateWithEvent(*b) < 0; });

    Rect b = bounds();
    double W = b.maxX();
    double T = b.maxY();
    double y = T;
    if (!events_.empty()) {
        Date day = events_.front()->startDate();
        auto header = makeDayHeader(day, W);
        header->setFrameOrigin(Point { headerX, y - headerDrop });
        addSubview(header);
        y -= headerStep;
        double rowHeight = EventView::getRequiredHeight(nullptr);
        for (const auto& event : events_) {
            if (!calendar_->isDateInSameDayAsDate(event->startDate(), day)) {
                auto next = makeDayHeader(event->startDate(), W);
                next->setFrameOrigin(Point { headerX, y - headerDrop });
                addSubview(next);
                y -= headerStep;
                day = event->startDate();
            }
            double rowTop = y;
            y = rowTop - rowHeight;
            auto row = EventView::initWithFrame(makeRect(0, y, W, rowHeight), event);
            if (y < 0) {
                y = rowTop;
                break;
            }
            addSubview(row);
        }
    }
    desiredHeight_ = T - y;
}

std::shared_ptr<TextField> UpcomingEventsView::makeDayHeader(Date date, double width) const
{
    auto header = std::make_shared<TextField>(makeRect(0, 0, width, headerHeight));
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
    formatter.setDateFormat(std::string("M-dd-yy"));
    std::string dateText = formatter.stringFromDate(date);

    AttributedString text(prefix + dateText);
    double size = Font::smallSystemFontSize() - 2;
    text.addAttribute(Font::boldSystemFontOfSize(size), text.rangeOfString(prefix));
    text.addAttribute(Font::systemFontOfSize(size), text.rangeOfString(dateText));
    header->setAttributedStringValue(text);
    return header;
}
