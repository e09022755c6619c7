// The events list while the calendars' first reading is under way (a process of its own: the first reading
// happens once in a process).
#include <events/UpcomingEventsView.h>

#include <platform/eventstore/CalendarSource.h>
#include <platform/eventstore/EventStore.h>
#include <platform/ui/TextField.h>

#include <support/StoreFixture.h>

#include <gtest/gtest.h>

using namespace platform;

namespace {

// A source whose reading lasts as long as the test says.
class SlowSource final : public CalendarSource {
public:
    void prepareFetch() override { }
    // With no snapshot the source never supplies an event, so the sign is the only thing it can
    // bring into the list.
    std::shared_ptr<const CalendarSourceSnapshot> snapshot() const override { return nullptr; }
    bool isReading() const override { return reading; }
    // True from the start, so the first list is built while the reading is under way. The test
    // changes it directly and nobody is told, so the code under test learns of it only by asking
    // isReading.
    bool reading = true;
};

// Leaves the slow source as the only one with something to read: access is granted and the
// calendar paths are overridden with an empty list. TearDown undoes both the source and the paths,
// which are set through static calls and would outlast the fixture.
class ReadingSignTest : public testing_support::StoreFixture {
protected:
    void SetUp() override
    {
        StoreFixture::SetUp();
        testing_support::writeFile(std::string(std::getenv("XDG_CONFIG_HOME")) + "/velmora/calendar-access", "granted");
        EventStore::overrideCalendarPaths(std::vector<std::string> {});
        EventStore::addCalendarSource(source);
    }
    void TearDown() override
    {
        EventStore::removeCalendarSource(source);
        EventStore::overrideCalendarPaths(std::nullopt);
        StoreFixture::TearDown();
    }
    // Collects the text of the labels directly in the list, such as headers and the sign. Event
    // rows are not labels and are left out.
    static std::vector<std::string> texts(const UpcomingEventsView& list)
    {
        std::vector<std::string> found;
        for (const auto& view : list.subviews())
            if (auto field = std::dynamic_pointer_cast<TextField>(view))
                found.push_back(field->stringValue());
        return found;
    }
    std::shared_ptr<SlowSource> source = std::make_shared<SlowSource>();
};

} // namespace

TEST_F(ReadingSignTest, AFirstReadingThatTakesLongerThanAMomentSaysSoAndLaterReadingsDoNot)
{
    const Rect frame = makeRect(0, 0, 150, 150);
    const double start = localTime(2017, 3, 7, 9);
    clock->set(start);
    auto quick = UpcomingEventsView::initWithFrame(frame);
    EXPECT_TRUE(texts(*quick).empty()) << "a quick reading would only flash it";
    ASSERT_TRUE(quick->expiryDate());
    // The sign is due half a second after the first list was built, so that list expires at start
    // + 0.5 and the one built at that instant shows it.
    EXPECT_EQ(*quick->expiryDate(), Date(start + 0.5)) << "the list is made anew when the sign is due";

    clock->set(start + 0.5);
    auto slow = UpcomingEventsView::initWithFrame(frame);
    EXPECT_EQ(texts(*slow), std::vector<std::string> { "Reading calendars…" });
    ASSERT_EQ(slow->plainItems().size(), 1u);
    EXPECT_EQ(slow->plainItems()[0]->title(), "Reading calendars…");
    EXPECT_GT(slow->desiredHeight(), 0);
    auto day = UpcomingEventsView::initWithFrameForDay(frame, Date(start));
    // A chosen day's list has its header first, so the sign is the second text.
    ASSERT_EQ(texts(*day).size(), 2u);
    EXPECT_EQ(texts(*day)[1], "Reading calendars…") << "not \"No events\", which it does not know yet";

    source->reading = false;
    // Building a list here does more than check that the sign is gone: it lets the code see the
    // first reading end before the flag goes up again.
    EXPECT_TRUE(texts(*UpcomingEventsView::initWithFrame(frame)).empty());
    source->reading = true;
    EXPECT_TRUE(texts(*UpcomingEventsView::initWithFrame(frame)).empty()) << "a later reading keeps what shows";
}
