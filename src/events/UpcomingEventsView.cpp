/*
 * Lists the events of the coming days, or of one chosen day, as lines placed from the top down:
 * day headers, notes and event rows. fetch reads and sorts the events, or keeps those it has while
 * they still hold. layOut then asks lineView for each line, which hands back a view already shown
 * when its key matches, and fills plainItems_ with menu items in the same order. showLines comes
 * last: it compares the new lines with the old, touches the subviews only if they differ, and sets
 * the changed_ that reload returns.
 */
#include "UpcomingEventsView.h"

#include "EventFormats.h"
#include "EventView.h"

#include <settings/PreferenceKeys.h>
#include <settings/WholeNumberSetting.h>

#include <platform/core/Application.h>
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

// A line's key: what it shows and at what size, with fields apart. Where it stands is not part of it: a line
// that moves keeps its view.
std::string lineKey(std::initializer_list<std::string> parts, Size size)
{
    // The separator keeps neighbouring fields from running together: without it the title "AB"
    // with the location "C" would have the same key as "A" with "BC".
    std::string key;
    for (const std::string& part : parts)
        key += part + '\x1f';
    return key + std::to_string(size.width) + ' ' + std::to_string(size.height);
}

std::string rowKey(const EventView::Content& content, Size size)
{
    // Has to name every field of Content. One left out could change without changing the key, and
    // the list would go on showing the old row. The leading word keeps rows, headers and notes
    // apart.
    return lineKey({ "row", content.title, content.location, content.time,
                       content.color ? content.color->hexString() : "", content.joinable ? "join" : "" },
        size);
}

// What every line is drawn with beside its own text and colours.
std::string currentLook()
{
    // layOut compares this with the look of its last run and reuses no view when it differs, since
    // the line keys do not hold the font or the direction.
    const Font font = Font::systemFontOfSize(Font::systemFontSize());
    const bool mirrored
        = Application::sharedApplication().userInterfaceLayoutDirection() == UserInterfaceLayoutDirection::RightToLeft;
    return font.familyName() + ' ' + std::to_string(font.pointSize()) + (mirrored ? " rtl" : " ltr");
}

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
    // Without access the list comes back empty; a reload after access is granted fills it.
    if (EventStore::authorizationStatusForEntityType(EntityType::Event) == AuthorizationStatus::Authorized) {
        list->clear();
        list->getEvents();
    }
    return list;
}

void UpcomingEventsView::clear()
{
    // A copy, because removing a view changes the list that is being walked.
    auto subviews = this->subviews();
    for (auto& view : subviews)
        view->removeFromSuperview();
    plainItems_.clear();
    lines_.clear();
    changed_ = true;
}

bool UpcomingEventsView::reload(const std::optional<Date>& day)
{
    // Read again each time, so a changed setting takes effect at the next reload.
    days_ = WholeNumberSetting::storedValue(
        *UserDefaults::standardUserDefaults(), settings::upcomingDays, 1, settings::upcomingDaysMost);
    if (EventStore::authorizationStatusForEntityType(EntityType::Event) != AuthorizationStatus::Authorized) {
        // Noted before clear empties the lines: losing access is a change only if something was
        // shown. Dropping fetched_ makes the next permitted reload read the store anew.
        const bool shown = !lines_.empty();
        clear();
        fetched_.reset();
        return shown;
    }
    if (day)
        getEventsOfDay(*day);
    else
        getEvents();
    return changed_;
}

void UpcomingEventsView::getEvents()
{
    // The same list shows a chosen day between openings: its name follows what it shows.
    setAccessibilityLabel(platform::localizedString("Upcoming events"));
    // Taken once, so that the window's start, its end and the expiry date all belong to the same
    // instant.
    const Date instant = Date::now();
    // Today counts as the first day: with 3 days, on a Tuesday at 14:00, the window ends as Friday
    // begins. Calendar days are added rather than hours, so a change of the clocks does not shift
    // the end.
    auto end
        = calendar_->startOfDayByAdding(CalendarUnit::Day, days_.value_or(settings::upcomingDaysWhileAbsent), instant);
    if (!end)
        return;
    // The window starts at the current instant itself, to the whole second. Turning the wall-clock reading
    // back into a date would pick the later of the two instants in the hour that the clocks go back.
    const Date start(std::floor(instant.timeIntervalSinceReferenceDate()));
    // The expiry date is worked out from what fetch has just stored, so it cannot come earlier.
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
    // From the day's first instant to the next day's, which also fits days of 23 or 25 hours.
    auto start = calendar_->startOfDayByAdding(CalendarUnit::Day, 0, day);
    auto end = calendar_->startOfDayByAdding(CalendarUnit::Day, 1, day);
    if (!start || !end)
        return;
    // Read out by the day it lists, in the locale's full date its cell in the calendar is named with.
    DateFormatter date;
    date.setDateStyle(DateFormatterStyle::Full);
    std::string name = platform::localizedString("Events on %1");
    if (auto at = name.find("%1"); at != std::string::npos)
        name.replace(at, 2, date.stringFromDate(*start));
    setAccessibilityLabel(name);
    fetch(*start, *end);
    layOut(*start);
}

void UpcomingEventsView::fetch(Date start, Date end)
{
    // Read before the events. A change of the store in between then leaves the older number with
    // the newer events, which costs one reading too many; the other way round the change could go
    // unnoticed.
    const std::uint64_t generation = eventStore_->contentsGeneration();
    // The events read last still hold if the store and the window's end are the same and none has
    // left since. Read at 10:00 with the first event leaving at 11:00, they serve at 10:40 but not
    // at 11:00. A start before the last one, as after the clock is set back, reads again too,
    // because events left out then may belong in the window now.
    if (fetched_ && fetched_->generation == generation && fetched_->end == end && start >= fetched_->start
        && start < fetched_->firstLeaving)
        return;
    auto predicate = eventStore_->predicateForEventsWithStartDate(start, end, std::nullopt);
    events_ = eventStore_->eventsMatchingPredicate(predicate);
    // Stable, so events with the same start keep the order the store gave them. layOut needs the
    // order by start to put each day under one header.
    std::stable_sort(events_.begin(), events_.end(),
        [](const auto& a, const auto& b) { return a->compareStartDateWithEvent(*b) < 0; });
    // Without events the reading holds until the window ends.
    Date firstLeaving = end;
    for (const auto& event : events_)
        firstLeaving = std::min(firstLeaving, leavingDate(*event));
    // The serial goes up with each reading kept after another, which lets layOut tell new events
    // from those it has already laid out.
    fetched_ = Fetched { generation, start, end, firstLeaving, fetched_ ? fetched_->serial + 1 : 1 };
}

// An event without length is in the window only while it has not started.
Date UpcomingEventsView::leavingDate(const Event& event)
{
    // An event from 10:00 to 11:00 leaves at 11:00, one from 10:00 to 10:00 at 10:00.
    return event.endDate() > event.startDate() ? event.endDate() : event.startDate();
}

template <typename V, typename Make>
std::shared_ptr<V> UpcomingEventsView::lineView(const std::string& key, Point origin, Make make)
{
    // Searches the lines shown until now; the new ones collect in nextLines_ and are not found
    // here. The key includes the size, so a view that matches needs at most a new origin. A view
    // from make is returned as it is, so make must place it itself. Emptying the key takes the
    // entry out of the search, as lineKey never gives an empty one, while its view stays for
    // showLines to compare.
    auto found = std::find_if(lines_.begin(), lines_.end(), [&key](const Line& line) { return line.key == key; });
    std::shared_ptr<V> view = found == lines_.end() ? nullptr : std::dynamic_pointer_cast<V>(found->view);
    if (!view)
        return make();
    // A view shows one line, even where two lines show the same.
    found->key.clear();
    if (view->frame().origin != origin)
        view->setFrameOrigin(origin);
    return view;
}

void UpcomingEventsView::addLine(const std::string& key, const std::shared_ptr<View>& view)
{
    // Kept apart from lines_, which lineView still searches while the new lines are being made.
    nextLines_.push_back({ key, view });
}

void UpcomingEventsView::showLines(std::vector<std::shared_ptr<MenuItem>> previousPlainItems, bool sameEvents)
{
    std::vector<Line> shown = std::move(lines_);
    lines_ = std::move(nextLines_);
    nextLines_.clear();
    // Compares the views themselves, not their keys: a reused line is the same object. Lists of
    // different length are unequal.
    const bool sameViews = std::equal(shown.begin(), shown.end(), lines_.begin(), lines_.end(),
        [](const Line& before, const Line& now) { return before.view == now.view; });
    // After a new reading the list counts as changed even with the same views, since the plain
    // items must then belong to the events just read.
    changed_ = !sameViews || !sameEvents;
    if (!changed_) {
        // The exported menu keeps its items, and the panels that show it their layout.
        plainItems_ = std::move(previousPlainItems);
        return;
    }
    // Only the plain items are new here; the subviews already stand in the right order.
    if (sameViews)
        return;
    // In the order of the lines, which is the order of the keyboard and of screen readers.
    auto subviews = this->subviews();
    for (auto& view : subviews)
        view->removeFromSuperview();
    for (const Line& line : lines_)
        addSubview(line.view);
}

void UpcomingEventsView::layOut(const std::optional<Date>& onlyDay)
{
    // Set aside so that showLines can put them back if nothing has changed.
    std::vector<std::shared_ptr<MenuItem>> previousPlainItems = std::move(plainItems_);
    plainItems_.clear();
    nextLines_.clear();
    if (std::string look = currentLook(); look != look_) {
        lines_.clear();
        look_ = std::move(look);
    }
    // Must be compared before shownFetch_ is overwritten. Serials begin at 1, so the 0 stored when
    // nothing was fetched matches none of them.
    const bool sameEvents = fetched_ && shownFetch_ == fetched_->serial;
    shownFetch_ = fetched_ ? fetched_->serial : 0;
    Rect b = bounds();
    double W = b.maxX();
    double T = b.maxY();
    // The lower edge of the last line placed. Each line takes its height off it, so T - y is the
    // height used so far.
    double y = T;
    // The sign of a reading under way is only for a list that has no events to show.
    const auto sign = events_.empty() ? readingSignDate() : std::nullopt;
    const bool reading = sign && Date::now() >= *sign;
    // A holiday today or tomorrow heads its day in the upcoming list, with events that day or without.
    std::vector<std::pair<Date, std::string>> leading
        = onlyDay ? std::vector<std::pair<Date, std::string>> {} : holidaysOfTodayAndTomorrow();
    // Gives the holidays up to the next listed day their own headings, and all that remain when
    // there is no next day. One on that very day is only dropped, as the day's own heading names
    // it. With events today and in two days and a holiday tomorrow, tomorrow's heading comes
    // between the two. The dates in leading are the starts of their days, so they are not later
    // than an event of the same day.
    auto headDaysBefore = [&](const std::optional<Date>& next) {
        while (!leading.empty() && (!next || leading.front().first <= *next)) {
            if (!next || !calendar_->isDateInSameDayAsDate(leading.front().first, *next))
                y -= addHeading(leading.front().first, leading.front().second, W, y);
            leading.erase(leading.begin());
        }
    };
    if (!events_.empty() || onlyDay) {
        // value_or works out its argument even when a day was chosen, so the check for an empty
        // list is needed before front().
        Date day = onlyDay.value_or(events_.empty() ? Date() : events_.front()->startDate());
        headDaysBefore(day);
        y -= addHeading(day, holidayHeading(day, onlyDay.has_value()), W, y);
        double rowHeight = EventView::getRequiredHeight(nullptr);
        for (const auto& event : events_) {
            // A chosen day keeps its single header, even over an event that began on an earlier
            // day.
            if (!onlyDay && !calendar_->isDateInSameDayAsDate(event->startDate(), day)) {
                headDaysBefore(event->startDate());
                y -= addHeading(event->startDate(), holidayHeading(event->startDate(), false), W, y);
                day = event->startDate();
            }
            // A row that would cross the lower edge ends the list, unless the view may grow. The
            // holidays still waiting go too; otherwise the call after the loop would add them
            // below the cut.
            if (y - rowHeight < 0 && !growsBeyondFrame()) {
                leading.clear();
                break;
            }
            y -= rowHeight;
            const Rect frame = makeRect(0, y, W, rowHeight);
            auto row = lineView<EventView>(rowKey(EventView::contentOf(*event, Date::now()), frame.size), frame.origin,
                [&] { return EventView::initWithFrame(frame, event); });
            // Comes before the plain items are made, because they are built from the row's current
            // event.
            row->setEvent(event);
            // Uses the content the row really has: a new row reads the clock again and may have
            // become joinable since the key above was made.
            addLine(rowKey(row->content(), frame.size), row);
            plainItems_.push_back(row->plainItem());
            if (auto join = row->joinPlainItem())
                plainItems_.push_back(join);
        }
        // Reached without events only for a chosen day. An upcoming list without events gets no
        // such line, only the reading note or holidays.
        if (events_.empty())
            y -= addNoteLine(y, W, reading ? readingNote() : platform::localizedString("No events"));
    } else if (reading) {
        y -= addNoteLine(y, W, readingNote());
    }
    // Holidays after the last listed day, such as tomorrow's when all the events are today.
    headDaysBefore(std::nullopt);
    desiredHeight_ = T - y;
    showLines(std::move(previousPlainItems), sameEvents);
}

double UpcomingEventsView::addHeading(Date date, const std::optional<std::string>& holiday, double width, double y)
{
    // Returns the height of both lines together for the caller to take off its y; the holiday's
    // note starts where the header's step ends.
    addHeader(date, width, y);
    const double step = headerStep();
    return step + (holiday ? addNoteLine(y - step, width, *holiday, MenuStyle::holidayColor()) : 0);
}

std::optional<std::string> UpcomingEventsView::holidayHeading(Date date, bool anyDay)
{
    // Under the upcoming list's headers only today's and tomorrow's holidays are named; a chosen
    // day names its own whatever the date.
    if (!anyDay && !calendar_->isDateInToday(date) && !calendar_->isDateInTomorrow(date))
        return std::nullopt;
    return holidays_.holidayOfDate(date);
}

std::vector<std::pair<Date, std::string>> UpcomingEventsView::holidaysOfTodayAndTomorrow()
{
    std::vector<std::pair<Date, std::string>> found;
    if (!holidays_.isOn())
        return found;
    // Today first, then tomorrow: layOut takes them from the front and relies on this order.
    for (int ahead = 0; ahead < 2; ++ahead) {
        auto start = calendar_->startOfDayByAdding(CalendarUnit::Day, ahead, Date::now());
        if (auto name = start ? holidays_.holidayOfDate(*start) : std::nullopt)
            found.emplace_back(*start, *name);
    }
    return found;
}

void UpcomingEventsView::addHeader(Date date, double width, double y)
{
    const AttributedString text = dayHeaderText(date);
    const double scale = Font::desktopScale();
    // At scale 1, with a step of 19 and y at 100, the origin is 79: 19 for the step and 2 for the
    // drop. The caller still moves on by the step alone.
    const Rect frame = makeRect(headerX * scale, y - headerStep() - headerDrop * scale, width, headerStep());
    // The wording is in the key, so when "Tomorrow" becomes "Today" the header is made anew.
    const std::string key = lineKey({ "header", text.string(), std::to_string(text.runs().size()) }, frame.size);
    auto header = lineView<TextField>(key, frame.origin, [&] {
        auto made = makeDayHeader(text, width);
        made->setFrameOrigin(frame.origin);
        return made;
    });
    addLine(key, header);
    // Has no command: in the plain menu a header is text only.
    plainItems_.push_back(std::make_shared<MenuItem>(header->stringValue(), std::nullopt, ""));
}

void UpcomingEventsView::computeExpiryDate(Date now)
{
    // The earliest of three instants: the next day's start, when "Today" no longer fits; the first
    // event's leaving; and the reading sign's appearance. At 14:00, with an event ending at 15:00,
    // the result is 15:00.
    expiryDate_ = calendar_->startOfDayByAdding(CalendarUnit::Day, 1, now);
    if (fetched_ && (!expiryDate_ || fetched_->firstLeaving < *expiryDate_))
        expiryDate_ = fetched_->firstLeaving;
    const auto sign = events_.empty() ? readingSignDate() : std::nullopt;
    // Only a sign still to come counts. One already due would make the list expire at once, again
    // and again.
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
    // The width shrinks by the indent, so the line ends at the list's right edge: in a list 300
    // wide at scale 1 it runs from 10 to 300.
    const double x = noEventsX * Font::desktopScale();
    const Rect frame = makeRect(x, y - height, width - x, height);
    // The colour belongs to the key, because a holiday and another note may have the same words in
    // different colours.
    const std::string key = lineKey({ "note", text, color.hexString() }, frame.size);
    auto line = lineView<TextField>(key, frame.origin, [&] {
        auto made = std::make_shared<TextField>(frame);
        made->setBordered(false);
        made->setDrawsBackground(false);
        made->setEditable(false);
        made->setFont(font);
        made->setTextColor(color);
        made->setStringValue(text);
        return made;
    });
    addLine(key, line);
    plainItems_.push_back(std::make_shared<MenuItem>(line->stringValue(), std::nullopt, ""));
    return height;
}

Font UpcomingEventsView::headerFont() { return Font::boldSystemFontOfSize(headerFontSize); }

// 17 points at the reference font; more for a taller or a larger one.
double UpcomingEventsView::headerStep()
{
    // At scale 1 a font line of 10 gives 17, as 10 and 6 stay below it; a line of 14 gives 20.
    return std::max(17 * Font::desktopScale(), MenuStyle::lineHeightForFont(headerFont()) + headerLeading);
}

std::shared_ptr<TextField> UpcomingEventsView::makeDayHeader(const AttributedString& text, double width)
{
    auto header = std::make_shared<TextField>(makeRect(0, 0, width, headerStep()));
    header->setBordered(false);
    header->setDrawsBackground(false);
    header->setEditable(false);
    header->setAttributedStringValue(text);
    return header;
}

AttributedString UpcomingEventsView::dayHeaderText(Date date) const
{
    std::string prefix;
    if (calendar_->isDateInToday(date)) {
        prefix = platform::localizedString("Today");
    } else if (calendar_->isDateInTomorrow(date)) {
        prefix = platform::localizedString("Tomorrow");
    } else {
        auto names = calendar_->weekdaySymbols();
        int weekday = calendar_->component(CalendarUnit::Weekday, date);
        // Weekdays count from 1 and the names from 0, so weekday 1 takes names[0]. A number
        // outside the names leaves the separator and the date alone.
        if (weekday >= 1 && weekday <= static_cast<int>(names.size()))
            prefix = names[static_cast<std::size_t>(weekday - 1)];
    }
    prefix += separator;
    DateFormatter formatter;
    EventFormats::setDayHeaderFormat(formatter);
    std::string dateText = formatter.stringFromDate(date);

    AttributedString text(prefix + dateText);
    // The day's name and the separator are bold, the date after them regular.
    text.addAttribute(headerFont(), text.rangeOfString(prefix));
    text.addAttribute(Font::systemFontOfSize(headerFontSize), text.rangeOfString(dateText));
    return text;
}
