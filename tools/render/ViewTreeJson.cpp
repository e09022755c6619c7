/*
 * Describes the menu, the status item and the event details as JSON. menu() passes each item's
 * view to view(), which calls itself for the subviews and adds keys according to the class it
 * finds by dynamic_cast. Two conventions matter to readers of the JSON: a null is a value that is
 * not set, while some keys, such as accessibleName, holiday and weekNumbers, are left out where
 * they do not apply.
 */
#include "ViewTreeJson.h"

#include <calendar/CalendarView.h>
#include <calendar/WorldClocksView.h>
#include <events/EventDetailsView.h>
#include <events/EventView.h>

#include <platform/core/Application.h>
#include <platform/statusbar/StatusItem.h>
#include <platform/ui/Button.h>
#include <platform/ui/Menu.h>
#include <platform/ui/TextField.h>

#include <algorithm>
#include <cmath>

using namespace platform;

namespace {

// Writes whole values as integers, so 13.0 becomes 13 and 10.5 stays as it is. Below 1e15 a double
// holds every whole number exactly, and the limit also keeps infinity, which equals its own floor,
// away from the cast.
QJsonValue number(double value)
{
    if (std::floor(value) == value && std::fabs(value) < 1e15)
        return QJsonValue(static_cast<qint64>(value));
    return QJsonValue(value);
}

QString text(const std::string& s) { return QString::fromStdString(s); }

// One entry for each run, in order. A null font or colour means that the run sets none itself.
QJsonArray runs(const AttributedString& string)
{
    QJsonArray list;
    for (const auto& run : string.runs()) {
        QJsonObject entry;
        entry["text"] = text(run.text);
        entry["font"] = run.attributes.font ? QJsonValue(ViewTreeJson::font(*run.attributes.font)) : QJsonValue();
        entry["color"] = run.attributes.foregroundColor ? QJsonValue(text(run.attributes.foregroundColor->hexString()))
                                                        : QJsonValue();
        list.append(entry);
    }
    return list;
}

// The colour of a one-character title: its first run's foreground colour.
QJsonValue titleColor(const AttributedString& title)
{
    // There is no attribute to read at index 0 of an empty title.
    if (title.length() == 0)
        return QJsonValue();
    auto color = title.attributesAtIndex(0).foregroundColor;
    return color ? QJsonValue(text(color->hexString())) : QJsonValue();
}

// A day cell says whether it carries the mark of a day with events and whether it is the chosen day, and while
// holidays are shown its holiday's name or null.
void describeDayCell(const CalendarView& calendar, const View& subview, QJsonObject& node)
{
    const auto& days = calendar.days();
    // The cell is matched by address, not by its text: a day number such as 28 can appear twice in
    // a grid that shows parts of two months.
    auto cell = std::find_if(days.begin(), days.end(), [&subview](const auto& day) { return day.get() == &subview; });
    // The calendar's other subviews, such as its title and buttons, are no day cells and keep
    // their node unchanged.
    if (cell == days.end())
        return;
    node["mark"] = (*cell)->mark() == TextMark::Dot;
    node["selected"] = (*cell)->highlightColor().has_value();
    // The holidays are a list parallel to the days, so the cell's place in one is its place in the
    // other. The size is tested before the list is read, and the key is left out when the list is
    // too short.
    const auto index = static_cast<std::size_t>(cell - days.begin());
    if (calendar.showsHolidays() && index < calendar.cellHolidays().size()) {
        const auto& holiday = calendar.cellHolidays()[index];
        node["holiday"] = holiday ? QJsonValue(text(*holiday)) : QJsonValue();
    }
}

// What a screen reader names the view by: the name it was given (the calendar, its cells and buttons, the lists
// and their rows), else a button's title or the text of a field given a role of its own (a week number). None for
// a view kept from screen readers or one that only holds others.
std::optional<std::string> accessibleName(const View& view)
{
    // Has to come first: a view kept from screen readers has no name here even when it was given a
    // label.
    if (view.accessibilityRole() == AccessibilityRole::Ignored)
        return std::nullopt;
    if (view.accessibilityLabel())
        return view.accessibilityLabel();
    if (const auto* button = dynamic_cast<const Button*>(&view); button && !button->title().empty())
        return button->title();
    const auto* field = dynamic_cast<const TextField*>(&view);
    // An ordinary field falls through to no name, though it has text.
    if (field && view.accessibilityRole() != AccessibilityRole::Automatic)
        return field->stringValue();
    return std::nullopt;
}

} // namespace

// The one shape of a font in the JSON, used for text fields, button titles and single runs alike.
QJsonObject ViewTreeJson::font(const Font& font)
{
    return QJsonObject { { "family", text(font.familyName()) }, { "size", number(font.pointSize()) },
        { "bold", font.isBold() }, { "italic", font.isItalic() } };
}

QJsonObject ViewTreeJson::statusItem(const StatusItem& item)
{
    QJsonObject object;
    auto button = item.button();
    // Without a button there is nothing to describe, and the object stays empty rather than
    // holding nulls.
    if (!button)
        return object;
    object["title"] = text(button->title());
    object["alternateTitle"] = text(button->alternateTitle());
    // Written as the enumerator's number, so reordering that enum would change the JSON without
    // any error here.
    object["imagePosition"] = static_cast<int>(button->imagePosition());
    if (auto image = button->image()) {
        // Only the size and the template flag are told, not what the image shows.
        object["image"] = QJsonObject { { "width", number(image->size().width) },
            { "height", number(image->size().height) }, { "template", image->isTemplate() } };
    } else {
        object["image"] = QJsonValue();
    }
    return object;
}

// Builds the node for one view and, through itself, for everything below it. Class, frame and
// subviews are in every node; the rest depends on the class.
QJsonObject ViewTreeJson::view(const View& view)
{
    QJsonObject node;
    node["class"] = text(view.className());
    if (auto name = accessibleName(view))
        node["accessibleName"] = text(*name);
    Rect frame = view.frame();
    node["frame"] = QJsonArray { number(frame.origin.x), number(frame.origin.y), number(frame.size.width),
        number(frame.size.height) };
    if (const auto* field = dynamic_cast<const TextField*>(&view)) {
        node["text"] = text(field->stringValue());
        node["textColor"] = text(field->textColor().hexString());
        node["font"] = font(field->font());
        node["alignment"] = static_cast<int>(field->alignment());
        auto tip = field->toolTip();
        node["toolTip"] = tip ? QJsonValue(text(*tip)) : QJsonValue();
        node["runs"] = runs(field->attributedStringValue());
    } else if (const auto* button = dynamic_cast<const Button*>(&view)) {
        AttributedString title = button->attributedTitle();
        AttributedString alternate = button->attributedAlternateTitle();
        node["title"] = text(title.string());
        node["titleColor"] = titleColor(title);
        node["alternateTitle"] = text(alternate.string());
        node["alternateTitleColor"] = titleColor(alternate);
        // The font of the first character stands for the whole title; an empty title has none and
        // gives null.
        auto titleFont = title.length() ? title.attributesAtIndex(0).font : std::nullopt;
        node["font"] = titleFont ? QJsonValue(font(*titleFont)) : QJsonValue();
        // Other buttons have no state key at all.
        if (button->buttonType() == ButtonType::Switch)
            node["state"] = button->state();
    }
    // The calendar's week-number column is a node of its own, beside the subviews, while it shows.
    const auto* calendar = dynamic_cast<const CalendarView*>(&view);
    // Compares pointers, and is false for everything when the view is no calendar.
    auto isWeekNumber = [calendar](const std::shared_ptr<View>& subview) {
        if (!calendar)
            return false;
        const auto& cells = calendar->weekNumberLabels();
        return std::find(cells.begin(), cells.end(), subview) != cells.end();
    };
    QJsonArray subviews;
    for (const auto& subview : view.subviews()) {
        // The week-number cells are subviews as well; without this they would be described twice,
        // here and under weekNumbers.
        if (isWeekNumber(subview))
            continue;
        // Qualified because the parameter hides the function's name.
        QJsonObject child = ViewTreeJson::view(*subview);
        // Added from the parent, since the calendar, not the cell, knows which subviews are days
        // and what their holidays are.
        if (calendar)
            describeDayCell(*calendar, *subview, child);
        subviews.append(child);
    }
    node["subviews"] = subviews;
    if (const auto* row = dynamic_cast<const EventView*>(&view))
        node["joinButton"] = row->joinButton() != nullptr;
    if (const auto* clocks = dynamic_cast<const WorldClocksView*>(&view)) {
        QJsonArray rows;
        for (const WorldClock::Reading& reading : clocks->readings())
            rows.append(QJsonObject { { "zone", text(reading.zone) }, { "city", text(reading.city) },
                { "time", text(reading.time) }, { "dayOffset", reading.dayOffset },
                { "difference", text(reading.difference) } });
        node["rows"] = rows;
    }
    // With no labels the key is left out, not written as an empty array.
    if (calendar && !calendar->weekNumberLabels().empty()) {
        QJsonArray weekNumbers;
        for (const auto& cell : calendar->weekNumberLabels())
            weekNumbers.append(ViewTreeJson::view(*cell));
        node["weekNumbers"] = weekNumbers;
    }
    return node;
}

// Absence comes in two forms and leaves as one: location and joinURL are optionals, zoneWhen and
// organizer are empty strings, and all four become null. The title, the time and the description
// are written even when they are empty.
QJsonObject ViewTreeJson::details(const EventDetailsView& details)
{
    auto optionalText
        = [](const std::optional<std::string>& value) { return value ? QJsonValue(text(*value)) : QJsonValue(); };
    QJsonArray links;
    for (const auto& link : details.links())
        links.append(text(link));
    QJsonObject calendar { { "name", text(details.calendarName()) },
        { "color", details.calendarColor() ? QJsonValue(text(details.calendarColor()->hexString())) : QJsonValue() } };
    return QJsonObject { { "title", text(details.title()) }, { "when", text(details.when()) },
        { "zoneWhen", details.zoneWhen().empty() ? QJsonValue() : QJsonValue(text(details.zoneWhen())) },
        { "location", optionalText(details.location()) }, { "calendar", calendar },
        { "description", text(details.description()) }, { "links", links },
        { "joinURL", optionalText(details.joinURL()) },
        { "organizer", details.organizer().empty() ? QJsonValue() : QJsonValue(text(details.organizer())) },
        { "attendees", details.attendees() } };
}

// Lists the items in menu order, separators included, so a reader can find one by its place. An
// item without a view of its own has null there, which ends a walk of the tree without harm.
QJsonObject ViewTreeJson::menu(const Menu& menu)
{
    QJsonArray items;
    for (const auto& item : menu.items()) {
        QJsonObject entry;
        entry["title"] = text(item->title());
        entry["separator"] = item->isSeparatorItem();
        // An action is told by its name only, and null means that the item has none.
        entry["action"] = item->action() ? QJsonValue(text(std::string(item->action()->name()))) : QJsonValue();
        entry["view"] = item->view() ? QJsonValue(view(*item->view())) : QJsonValue();
        items.append(entry);
    }
    QJsonObject described { { "minimumWidth", number(menu.minimumWidth()) }, { "items", items } };
    // Said only where the menu is mirrored: left to right is what the JSON always described.
    if (Application::sharedApplication().userInterfaceLayoutDirection() == UserInterfaceLayoutDirection::RightToLeft)
        described["layoutDirection"] = "rightToLeft";
    return described;
}
