/*
 * Shows one event as a clickable two-line row and offers the same event as plain menu items.
 * contentOf turns an event and an instant into the texts, colour and Join state to show;
 * initWithFrame takes that content, makes the row and has build lay it out in text fields. Clicks
 * on the fields or on Join, and the Return key, end in eventRowAction or joinAction, which send
 * application commands with the row as sender. The fields stay as built, while setEvent can
 * exchange the event that the plain items and the row's event() refer to.
 */
#include "EventView.h"

#include "EventFormats.h"
#include "EventMenuItem.h"
#include "MeetingLinks.h"
#include <app/Commands.h>

#include <platform/core/Application.h>
#include <platform/core/LocalizedString.h>
#include <platform/graphics/BidiText.h>
#include <platform/graphics/Font.h>
#include <platform/graphics/FontManager.h>
#include <platform/time/DateFormatter.h>
#include <platform/ui/MenuStyle.h>

#include <algorithm>
#include <cmath>

using namespace platform;

namespace {

// How long before its start an event's meeting can be joined from its row.
constexpr double joinLeadSeconds = 10 * 60;

// Turns a field into a plain label: no editing, no border, no background of its own.
void makeStatic(TextField& field, TextAlignment alignment, const Font& font)
{
    field.setEditable(false);
    field.setBordered(false);
    field.setDrawsBackground(false);
    field.setAlignment(alignment);
    field.setFont(font);
}

// The line a font takes in a row: its "Aa", or more where the interface's own words and times are drawn with a
// taller font of their script (Arabic, Persian, Bengali digits).
double rowLineHeight(const Font& font)
{
    // The same format as contentOf uses, so the sample has the digits and signs a row's time will
    // have.
    DateFormatter time;
    EventFormats::setStartTimeFormat(time);
    TextAttributes attributes;
    attributes.font = font;
    const AttributedString sample(
        platform::localizedString("No location") + " " + time.stringFromDate(Date()), attributes);
    // With 16 from the menu style and a sample 18.6 high the line is 19; the style's height is the
    // least it can be.
    return std::max(MenuStyle::lineHeightForFont(font), std::round(sample.size().height));
}

// The second line's, whose location is italic.
double secondLineHeight(const Font& font)
{
    // The upright time and the italic location share this line, so the taller of the two styles
    // decides.
    return std::max(
        rowLineHeight(font), rowLineHeight(FontManager::sharedFontManager().convertFont(font, FontTrait::Italic)));
}

} // namespace

EventView::EventView(Rect frame, std::shared_ptr<Event> event)
    : View(frame)
    , event_(std::move(event))
{
}

std::shared_ptr<EventView> EventView::initWithFrame(Rect frame, std::shared_ptr<Event> event)
{
    // Must come before the event is moved into the row, which leaves this pointer null. The event
    // itself must not be null.
    Content content = contentOf(*event, Date::now());
    std::shared_ptr<EventView> row(new EventView(frame, std::move(event)));
    // build calls shared_from_this, which needs a shared_ptr that already owns the row, so the
    // constructor cannot do this work.
    row->build(std::move(content));
    return row;
}

// From ten minutes before the start to the end, an event with a meeting link shows Join in place of its time.
EventView::Content EventView::contentOf(const Event& event, Date now)
{
    Content content;
    // Outside text cannot reorder itself or its neighbours.
    content.title = isolatedOutsideText(event.title());
    // Only an absent location is replaced by the "No location" text.
    content.location = isolatedOutsideText(event.location().value_or(platform::localizedString("No location")));
    if (event.isAllDay()) {
        content.time = platform::localizedString("All day");
    } else {
        DateFormatter formatter;
        EventFormats::setStartTimeFormat(formatter);
        content.time = formatter.stringFromDate(event.startDate());
    }
    // Without a calendar the colour stays unset, and build then leaves the marker in its field's
    // own colour.
    if (event.calendar())
        content.color = event.calendar()->color();
    // An event from 10:00 to 11:00 is joinable from 9:50 on and no longer at 11:00 itself; one
    // without length, at 10:00, only until 10:00. Nothing else in the content depends on now.
    content.joinable = MeetingLinks::meetingLinkOf(event)
        && now >= event.startDate().dateByAddingTimeInterval(-joinLeadSeconds) && now < event.endDate();
    return content;
}

// Neither content_ nor the fields follow, so the new event must show the same as the old one.
// UpcomingEventsView sees to that by matching the row's key first.
void EventView::setEvent(std::shared_ptr<Event> event) { event_ = std::move(event); }

double EventView::getRequiredHeight(const Event*)
{
    // Worked out from fonts alone, so the list can place its rows before any is made: a first line
    // of 16 and a second of 15 give 31.
    double small = Font::smallSystemFontSize();
    return rowLineHeight(Font::systemFontOfSize(small)) + secondLineHeight(Font::systemFontOfSize(small - 1));
}

void EventView::build(Content content)
{
    content_ = std::move(content);
    double smallSize = Font::smallSystemFontSize();
    Font light = Font::systemFontOfSize(smallSize, FontWeight::Light);
    Font title = Font::boldSystemFontOfSize(smallSize);
    Font small = Font::systemFontOfSize(smallSize - 1);
    Font smallItalic = FontManager::sharedFontManager().convertFont(small, FontTrait::Italic);
    Font mark = Font::boldSystemFontOfSize(Font::systemFontSize());
    double hT = rowLineHeight(light);
    double hS = secondLineHeight(small);
    double hM = MenuStyle::lineHeightForFont(mark);

    Rect b = bounds();
    double W = b.maxX();
    double T = b.maxY();
    // The marker's column: 10 points at the reference font, grown with the desktop's.
    const double inset = 10 * Font::desktopScale();
    // The y axis points up: T is the row's top, and lines are placed by subtracting from it. With
    // W 300 and an inset of 10 the location runs from 10 to 180 and the time from 180 to 300, so
    // the two never overlap.
    titleField_ = std::make_shared<TextField>(makeRect(inset, T - hT, W - inset, hT));
    bubbleField_ = std::make_shared<TextField>(makeRect(0, T - hM + 2, 1.5 * hT, hM));
    locationField_ = std::make_shared<TextField>(makeRect(inset, T - 2 * hT, 0.6 * W - inset, hS));
    timeField_ = std::make_shared<TextField>(makeRect(0.6 * W, T - 2 * hT, 0.4 * W, hS));
    // A text too long for its field is cut at its end; the tooltips set below give it whole.
    titleField_->setLineBreakMode(LineBreakMode::TruncatingTail);
    locationField_->setLineBreakMode(LineBreakMode::TruncatingTail);
    height_ = hT + 7;

    // The calendar's colour marks the row in the column left of the title, so it never covers it.
    Font markerFont = Font::boldSystemFontOfSize(smallSize - 2);
    bubbleField_->setFrame(makeRect(0, T - hT, inset, hT));
    bubbleField_->setStringValue("\u25C9");
    if (content_.color)
        bubbleField_->setTextColor(*content_.color);
    makeStatic(*bubbleField_, TextAlignment::Center, markerFont);

    titleField_->setTextColor(Color::textColor());
    titleField_->setStringValue(content_.title);
    makeStatic(*titleField_, TextAlignment::Left, title);
    titleField_->setToolTip(content_.title);

    locationField_->setStringValue(content_.location);
    locationField_->setTextColor(Color::secondaryLabelColor());
    makeStatic(*locationField_, TextAlignment::Left, smallItalic);
    height_ += hT;
    locationField_->setToolTip(content_.location);
    addSubview(locationField_);

    timeField_->setTextColor(Color::secondaryLabelColor());
    timeField_->setStringValue(content_.time);
    makeStatic(*timeField_, TextAlignment::Right, small);
    addSubview(timeField_);

    addSubview(titleField_);
    addSubview(bubbleField_);

    // Has to follow the time field's setup, since the button takes over that field's frame and
    // hides it.
    if (content_.joinable)
        setupJoinButton(timeField_->frame(), Font::boldSystemFontOfSize(smallSize - 1));
    // The row owns its fields, so they get it as a weak pointer rather than one that could keep
    // both alive. Each field sends the row's action, which makes a click on any of the texts a
    // click on the row.
    std::weak_ptr<Responder> self = std::static_pointer_cast<Responder>(shared_from_this());
    for (const auto& field : { titleField_, locationField_, timeField_, bubbleField_ }) {
        field->setTarget(self);
        field->setAction(command::eventRowAction);
    }
    // To a screen reader the row is one item that reads its title, its time and its location.
    setAccessibilityRole(AccessibilityRole::ListItem);
    // The time is part of the label even while Join stands in its place.
    setAccessibilityLabel(
        titleField_->stringValue() + ", " + timeField_->stringValue() + ", " + locationField_->stringValue());
}

// The button takes the time's place while it shows.
void EventView::setupJoinButton(Rect frame, const Font& font)
{
    const std::string title = platform::localizedString("Join");
    joinButton_ = std::make_shared<Button>(frame);
    // Both titles have the same text and font, so switching between them changes only the colour.
    joinButton_->setAttributedTitle(AttributedString(title, { font, MenuStyle::highlightColor(), std::nullopt }));
    joinButton_->setAttributedAlternateTitle(
        AttributedString(title, { font, Color::secondaryLabelColor(), std::nullopt }));
    joinButton_->setButtonType(ButtonType::MomentaryChange);
    joinButton_->setBordered(false);
    joinButton_->setAlignment(TextAlignment::Right);
    joinButton_->setTarget(std::static_pointer_cast<Responder>(shared_from_this()));
    joinButton_->setAction(command::joinAction);
    timeField_->setHidden(true);
    addSubview(joinButton_);
}

void EventView::eventRowAction(Object*)
{
    // No target is named; the row goes along as sender, and its event() tells which event is
    // meant.
    Application::sharedApplication().sendAction(command::showEventDetails, {}, this);
}

void EventView::joinAction(Object*) { Application::sharedApplication().sendAction(command::joinEvent, {}, this); }

bool EventView::keyDown(const KeyEvent& event)
{
    // False leaves every other key unhandled here.
    if (event.key != Key::Return)
        return false;
    eventRowAction(this);
    return true;
}

const ActionTable<EventView>& EventView::actions()
{
    // Built at the first call and shared by all rows. tryToPerform and respondsToSelector both go
    // by it, so a command the row is to handle needs an entry here.
    static const ActionTable<EventView> table {
        { command::eventRowAction, &EventView::eventRowAction },
        { command::joinAction, &EventView::joinAction },
    };
    return table;
}

bool EventView::tryToPerform(const Selector& action, Object* sender)
{
    return actions().perform(*this, action, sender);
}

bool EventView::respondsToSelector(const Selector& action) const { return actions().responds(action); }

// The locale's short time: "9:30 AM" in English, whatever pattern the row itself uses.
std::shared_ptr<MenuItem> EventView::plainItem() const
{
    // Reads event_ and not content_, so after setEvent the item describes the new occurrence.
    std::string time = platform::localizedString("All day");
    if (!event_->isAllDay()) {
        DateFormatter formatter;
        formatter.setTimeStyle(DateFormatterStyle::Short);
        time = formatter.stringFromDate(event_->startDate());
    }
    return std::make_shared<MenuItem>(time + "  " + isolatedOutsideText(event_->title()), command::openMenu, "");
}

std::shared_ptr<MenuItem> EventView::joinPlainItem() const
{
    // Unlike the row's button this does not look at the clock: the item exists for as long as the
    // event has a link.
    if (!MeetingLinks::meetingLinkOf(*event_))
        return nullptr;
    // A translation without "%1" is used as it stands, without the event's title.
    std::string title = platform::localizedString("Join %1");
    if (auto at = title.find("%1"); at != std::string::npos)
        title.replace(at, 2, isolatedOutsideText(event_->title()));
    // The item holds the event itself, so a later setEvent does not reach it; the list calls
    // setEvent first.
    return std::make_shared<EventMenuItem>(title, command::joinEvent, event_);
}
