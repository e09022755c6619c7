// The events list and the details window with the desktop fonts people use, from 9 to 20 points, in languages of
// other scripts and long words: every row inside what the menu shows of the list, everything of the details inside
// its window, and no text cut in height (the fonts of its script measured, not only "Aa"), nor a time or heading
// cut across.
#include <calendar/CalendarView.h>
#include <events/EventDetailsView.h>
#include <events/EventView.h>
#include <events/UpcomingEventsView.h>

#include <platform/core/Locale.h>
#include <platform/core/qt/Translations.h>
#include <platform/eventstore/EventStore.h>

#include <support/DesktopFonts.h>
#include <support/DetailsCalendarFixture.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>

using namespace platform;
using testing_support::DesktopFonts;

namespace {

class EventViewsFontsTest : public testing_support::DetailsCalendarFixture {
protected:
    void TearDown() override
    {
        DetailsCalendarFixture::TearDown();
        Translations::install();
    }
    std::vector<std::shared_ptr<Event>> week() const
    {
        EventStore store;
        return store.eventsMatchingPredicate(store.predicateForEventsWithStartDate(
            Date(localTime(2017, 3, 6, 0, 0)), Date(localTime(2017, 3, 13, 0, 0)), std::nullopt));
    }
    DesktopFonts fonts;
};

void expectWithin(Rect frame, Rect room, const std::string& what)
{
    EXPECT_GE(frame.origin.x, room.origin.x - 0.5) << what;
    EXPECT_GE(frame.origin.y, room.origin.y - 0.5) << what;
    EXPECT_LE(frame.origin.x + frame.size.width, room.origin.x + room.size.width + 0.5) << what;
    EXPECT_LE(frame.origin.y + frame.size.height, room.origin.y + room.size.height + 0.5) << what;
}

// Every text of the tree whole in the height of its label, and across it where it is not meant to end in an
// ellipsis; with `room`, every view of the tree also inside the root's bounds.
void expectTextsWhole(
    const View& view, const std::string& where, std::optional<Rect> room = std::nullopt, Point offset = Point { 0, 0 })
{
    for (const auto& subview : view.subviews()) {
        if (subview->isHidden())
            continue;
        const Rect frame = subview->frame();
        const Point origin { offset.x + frame.origin.x, offset.y + frame.origin.y };
        const auto* field = dynamic_cast<const TextField*>(subview.get());
        const std::string what = where + " " + subview->className() + " " + (field ? field->stringValue() : "");
        if (room)
            expectWithin(Rect { origin, frame.size }, *room, what);
        if (field && !field->stringValue().empty()) {
            const Size text = field->attributedStringValue().size();
            EXPECT_LE(text.height, frame.size.height + 0.5) << what << ": height";
            if (field->lineBreakMode() == LineBreakMode::Clipping)
                EXPECT_LE(text.width, frame.size.width + 0.5) << what << ": width";
        }
        expectTextsWhole(*subview, where, room, origin);
    }
}

} // namespace

TEST_F(EventViewsFontsTest, TheRowsAndTheDetailsFitWithEveryDesktopFont)
{
    const char* locales[] = { "en_US", "de_DE", "ru_RU", "ja_JP", "ar_EG", "he_IL", "fa_IR", "bn_BD" };
    const auto events = week();
    ASSERT_FALSE(events.empty());
    for (const std::string& family : DesktopFonts::families()) {
        for (double size : { 9.0, 12.0, 16.0, 20.0 }) {
            DesktopFonts::use(family, size);
            for (const char* locale : locales) {
                Locale::overrideCurrentLocale(std::string(locale));
                Translations::install();
                const std::string where = family + " " + std::to_string(int(size)) + " pt, " + locale;
                // As the menu holds it: as wide as the calendar's grid, and shown as far down as it says it goes.
                const double width = CalendarView::initWithFrame(makeRect(5, -2, 150, 150))->gridWidth();
                const double most = 150 * Font::desktopScale();
                auto list = UpcomingEventsView::initWithFrame(makeRect(0, 0, width, most));
                ASSERT_GT(list->subviews().size(), 1u) << where;
                expectTextsWhole(*list, where + " list");
                // The rows within what the menu shows of the list.
                const Rect shown = makeRect(0, most - list->desiredHeight(), width, list->desiredHeight());
                for (const auto& row : list->subviews()) {
                    if (dynamic_cast<const EventView*>(row.get()))
                        expectWithin(row->frame(), shown, where + " row");
                }
                for (const auto& event : events) {
                    auto details = EventDetailsView::initWithEvent(event);
                    expectTextsWhole(*details, where + " details of " + event->title(), details->bounds());
                }
            }
        }
    }
}
