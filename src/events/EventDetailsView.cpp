/*
 * Turns one event into a column of lines and sizes itself to hold them. The event is read once
 * into display strings, and the layout works from those members alone, so a later change of the
 * event needs a new view. Each add method appends a view and its height to a shared list, in order
 * from the top, and the positions follow only when the list is complete. Clicks on links and
 * buttons are sent on as application commands with this view as the sender, from which a handler
 * can read the event and the clicked link.
 */
#include "EventDetailsView.h"

#include "EventTimes.h"
#include "MeetingLinks.h"
#include "TextLinks.h"
#include <app/Commands.h>

#include <platform/core/Application.h>
#include <platform/core/LocalizedString.h>
#include <platform/graphics/AttributedString.h>
#include <platform/graphics/BidiText.h>
#include <platform/graphics/Font.h>
#include <platform/ui/MenuStyle.h>

#include <algorithm>
#include <cmath>

using namespace platform;

namespace {

constexpr double padding = 10;
constexpr double spacing = 4;
constexpr double dotWidth = 12;
// A long description scrolls past this height.
constexpr double descriptionMaxHeight = 180;
constexpr double buttonHeight = 24;
constexpr double openButtonWidth = 116;
// Left and right of a button's title, inside its bezel.
constexpr double buttonMargin = 10;

void makeStatic(TextField& field)
{
    field.setEditable(false);
    field.setBordered(false);
    field.setDrawsBackground(false);
}

} // namespace

// The height starts at 0, and build sets it. The width is taken from the frame made by the base
// class: 260 points at scale 1, 390 at scale 1.5.
EventDetailsView::EventDetailsView(std::shared_ptr<Event> event)
    : View(makeRect(0, 0, 260 * Font::desktopScale(), 0))
    , width(frame().size.width)
    , event_(std::move(event))
{
}

std::shared_ptr<EventDetailsView> EventDetailsView::initWithEvent(std::shared_ptr<Event> event)
{
    std::shared_ptr<EventDetailsView> view(new EventDetailsView(std::move(event)));
    // Reading and building wait until a shared_ptr owns the view, because the buttons and the link
    // handler call shared_from_this(), which throws inside the constructor. The reading comes
    // first, as the layout depends on what it stores.
    view->readEvent();
    view->build();
    return view;
}

// Outside text is shown isolated: it cannot reorder itself or what stands beside it.
void EventDetailsView::readEvent()
{
    const Event& event = *event_;
    title_ = isolatedOutsideText(event.title());
    when_ = EventTimes::when(event);
    zoneWhen_ = EventTimes::zoneWhen(event);
    if (event.location())
        location_ = isolatedOutsideText(*event.location());
    if (event.calendar()) {
        calendarName_ = isolatedOutsideText(event.calendar()->title());
        calendarColor_ = event.calendar()->color();
    }
    // The links are searched in the isolated text, the one that is also shown. addDescription
    // searches the same string again, so its offsets fit the text on screen.
    description_ = isolatedOutsideText(event.notes());
    for (const TextLinks::Link& link : TextLinks::linksIn(description_))
        links_.push_back(link.address);
    // An empty value here means that addButtons makes no Join button, and joinButton() stays null.
    joinURL_ = MeetingLinks::meetingLinkOf(event);
    organizer_ = isolatedOutsideText(event.organizer());
    attendees_ = event.attendeeCount();
}

// Lines from the top down, each as high as it needs; the view is then as high as they are together.
void EventDetailsView::build()
{
    const Font body = Font::systemFontOfSize(Font::smallSystemFontSize());
    const Color secondary = Color::secondaryLabelColor();
    std::vector<Line> lines;

    // The width must be set before the text is measured, as the fitting height depends on where
    // the lines wrap. The frame's own height is a placeholder until the loop below.
    auto title = std::make_shared<TextView>(makeRect(padding, 0, width - 2 * padding, 0));
    title->setAttributedString(
        AttributedString(title_, { Font::boldSystemFontOfSize(Font::systemFontSize()), Color::textColor(), {} }));
    lines.push_back({ title, title->fittingHeight() });
    addLabel(when_, body, Color::textColor(), lines);
    if (!zoneWhen_.empty())
        addLabel(zoneWhen_, body, secondary, lines);
    if (location_ && !location_->empty())
        addLabel(*location_, body, secondary, lines);
    addCalendarLine(lines);
    if (!description_.empty())
        addDescription(lines);
    if (!organizer_.empty())
        addLabel(platform::localizedString("Organizer:") + " " + organizer_, body, secondary, lines);
    if (attendees_ > 0)
        addLabel(platform::localizedString("Attendees:") + " " + std::to_string(attendees_), body, secondary, lines);
    addButtons(lines);

    // Each line brings one spacing, one more than there are gaps, so one is taken off in advance.
    // Lines of 20 and 16 points give 20 - 4 + 24 + 20 = 60, which is 10 + 20 + 4 + 16 + 10.
    double height = 2 * padding - spacing;
    for (const Line& line : lines)
        height += line.height + spacing;
    setFrameSize(Size { width, height });
    // The y axis points up, so the walk starts under the top padding and goes down. In a height of
    // 60, lines of 20 and 16 points land at y 30 and 10, the last one right on the bottom padding.
    double y = height - padding;
    for (const Line& line : lines) {
        y -= line.height;
        Rect frame = line.view->frame();
        line.view->setFrame(makeRect(frame.origin.x, y, frame.size.width, line.height));
        addSubview(line.view);
        y -= spacing;
    }
}

std::shared_ptr<TextField> EventDetailsView::addLabel(
    const std::string& text, const Font& font, const Color& color, std::vector<Line>& lines)
{
    // A label's text keeps an inset of its own from its frame: it lines up with the title's this way.
    auto label = std::make_shared<TextField>(
        makeRect(padding - TextField::textInset, 0, width - 2 * padding + 2 * TextField::textInset, 0));
    makeStatic(*label);
    label->setFont(font);
    label->setTextColor(color);
    label->setStringValue(text);
    label->setLineBreakMode(LineBreakMode::TruncatingTail);
    // The label cuts long text off at its end; the tooltip still gives all of it.
    label->setToolTip(text);
    // The text's own line where a font of its script stands taller than "Aa".
    const double line
        = std::max(MenuStyle::lineHeightForFont(font), std::ceil(label->attributedStringValue().size().height));
    lines.push_back({ label, line + 2 });
    return label;
}

// The calendar's colour as a dot before its name, as the menu's rows show it.
void EventDetailsView::addCalendarLine(std::vector<Line>& lines)
{
    const Font body = Font::systemFontOfSize(Font::smallSystemFontSize());
    const double height = MenuStyle::lineHeightForFont(body) + 2;
    // At scale 1 the dot takes 12 points, so in a view 260 wide the name spans 22 to 250 and ends
    // at the right padding.
    const double bubbleWidth = dotWidth * Font::desktopScale();
    auto line = std::make_shared<View>(makeRect(0, 0, width, height));
    auto bubble = std::make_shared<TextField>(makeRect(padding - TextField::textInset, 0, bubbleWidth, height));
    makeStatic(*bubble);
    bubble->setFont(Font::boldSystemFontOfSize(Font::smallSystemFontSize() - 2));
    // The dot is a character, so the text colour is what colours it. An event without a calendar
    // colour keeps the field's default.
    bubble->setStringValue("\u25C9");
    if (calendarColor_)
        bubble->setTextColor(*calendarColor_);
    auto name
        = std::make_shared<TextField>(makeRect(padding + bubbleWidth, 0, width - 2 * padding - bubbleWidth, height));
    makeStatic(*name);
    name->setFont(body);
    name->setTextColor(Color::secondaryLabelColor());
    name->setStringValue(calendarName_);
    name->setLineBreakMode(LineBreakMode::TruncatingTail);
    line->addSubview(bubble);
    line->addSubview(name);
    lines.push_back({ line, height });
}

void EventDetailsView::addDescription(std::vector<Line>& lines)
{
    AttributedString text(
        description_, { Font::systemFontOfSize(Font::smallSystemFontSize()), Color::textColor(), {} });
    std::vector<TextLink> links;
    for (const TextLinks::Link& link : TextLinks::linksIn(description_)) {
        // Positions in the std::string and in the attributed text count in different units: an "é"
        // takes two bytes in UTF-8 but one unit in UTF-16. Start and end are both converted and
        // the length is their difference, as characters inside the link may shift the count too.
        const std::size_t start = TextLinks::utf16Offset(description_, link.offset);
        const Range range { start, TextLinks::utf16Offset(description_, link.offset + link.length) - start };
        text.addAttribute(MenuStyle::highlightColor(), range);
        links.push_back({ range, link.address });
    }
    descriptionView_ = std::make_shared<TextView>(makeRect(padding, 0, width - 2 * padding, 0));
    descriptionView_->setAttributedString(text, links);
    // This view owns the text view and with it the handler. A strong pointer in the handler would
    // close a cycle, and neither would ever be freed.
    std::weak_ptr<EventDetailsView> self = std::static_pointer_cast<EventDetailsView>(shared_from_this());
    descriptionView_->setLinkHandler([self](const std::string& address) {
        if (auto view = self.lock())
            view->linkClicked(address);
    });
    // A short description takes the height it needs; a longer one stops at the limit, so it cannot
    // stretch the window without end.
    lines.push_back({ descriptionView_, std::min(descriptionView_->fittingHeight(), descriptionMaxHeight) });
}

// At the bottom right, Join left of Open in Calendar; Join on a line of its own above where the two do not fit side
// by side (longer words: "Присоединиться", "Открыть в календаре").
void EventDetailsView::addButtons(std::vector<Line>& lines)
{
    // Text may need more than the usual height: at scale 1, a line height of 16 gives 26 points,
    // which wins over 24.
    const double height = std::max(buttonHeight * Font::desktopScale(),
        MenuStyle::lineHeightForFont(Font::systemFontOfSize(Font::smallSystemFontSize())) + buttonMargin);
    const double room = width - 2 * padding;
    const double right = width - padding;
    auto row = std::make_shared<View>(makeRect(0, 0, width, height));
    openInCalendarButton_ = makeButton(platform::localizedString("Open in Calendar"), command::openInCalendarAction);
    // Capped at the room between the paddings, so a very long title cannot push the button past
    // the left edge.
    const double openWidth = std::min(room, buttonWidth(*openInCalendarButton_, openButtonWidth));
    openInCalendarButton_->setFrame(makeRect(right - openWidth, 0, openWidth, height));
    row->addSubview(openInCalendarButton_);
    if (joinURL_) {
        joinButton_ = makeButton(platform::localizedString("Join"), command::joinAction);
        const double joinWidth = std::min(room, buttonWidth(*joinButton_, openButtonWidth / 2));
        // At scale 1 the room is 240. With the least widths, 58 + 4 + 116 = 178 fits, and Join
        // spans 72 to 130, left of Open at 134 to 250. Widths of 120 and 170 would need 294, so
        // Join gets a row of its own, flush right.
        const bool besideOpen = joinWidth + spacing + openWidth <= room;
        auto joinRow = besideOpen ? row : std::make_shared<View>(makeRect(0, 0, width, height));
        const double joinRight = besideOpen ? right - openWidth - spacing : right;
        joinButton_->setFrame(makeRect(joinRight - joinWidth, 0, joinWidth, height));
        joinRow->addSubview(joinButton_);
        // Pushed before the row of Open in Calendar, which puts it above. Beside Open, Join is
        // already in that row, and pushing it here would list the same view twice.
        if (!besideOpen)
            lines.push_back({ joinRow, height });
    }
    lines.push_back({ row, height });
}

double EventDetailsView::buttonWidth(const Button& button, double usual) const
{
    // At scale 1, a title 83.2 points wide needs 84 + 20 = 104, so a usual width of 116 stands; a
    // title of 120 points widens the button to 140.
    return std::max(usual * Font::desktopScale(), std::ceil(button.attributedTitle().size().width) + 2 * buttonMargin);
}

std::shared_ptr<Button> EventDetailsView::makeButton(const std::string& title, Selector action)
{
    auto button = std::make_shared<Button>();
    button->setButtonType(ButtonType::MomentaryPushIn);
    button->setBordered(true);
    button->setAlignment(TextAlignment::Center);
    // Set before the caller asks buttonWidth, which measures this title in its font.
    button->setAttributedTitle(
        AttributedString(title, { Font::systemFontOfSize(Font::smallSystemFontSize()), Color::textColor(), {} }));
    button->setTarget(std::static_pointer_cast<Responder>(shared_from_this()));
    button->setAction(action);
    return button;
}

void EventDetailsView::linkClicked(const std::string& address)
{
    // Stored before the command goes out, since its handler gets only this view as the sender and
    // finds the address through clickedLink().
    clickedLink_ = address;
    Application::sharedApplication().sendAction(command::openEventLink, {}, this);
}

void EventDetailsView::joinAction(Object*)
{
    Application::sharedApplication().sendAction(command::joinEvent, {}, this);
}

void EventDetailsView::openInCalendarAction(Object*)
{
    Application::sharedApplication().sendAction(command::openEventInCalendar, {}, this);
}

const ActionTable<EventDetailsView>& EventDetailsView::actions()
{
    // The selectors given to the two buttons in addButtons. A button whose action is absent from
    // this table would find no method here, so a new button needs an entry too.
    static const ActionTable<EventDetailsView> table {
        { command::joinAction, &EventDetailsView::joinAction },
        { command::openInCalendarAction, &EventDetailsView::openInCalendarAction },
    };
    return table;
}

bool EventDetailsView::tryToPerform(const Selector& action, Object* sender)
{
    return actions().perform(*this, action, sender);
}

bool EventDetailsView::respondsToSelector(const Selector& action) const { return actions().responds(action); }
