// Evolution Data Server's calendars, read from the real registry and calendar factory on the test's
// private session bus, with the test's own temporary home.
#include "../EventStoreTestSupport.h"
#include <support/EdsTestServer.h>
#include <support/TestEnvironment.h>
#include <support/Wait.h>

#include <platform/defaults/UserDefaults.h>
#include <platform/eventstore/EventStore.h>
#include <platform/eventstore/eds/EdsCalendarSource.h>
#include <platform/eventstore/qt/CalendarAccessRecord.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include <gtest/gtest.h>

using namespace event_store_test;
using platform::EdsCalendarSource;

namespace {

// One server serves the whole suite, while each test registers a source of its own with the store.
// Nothing here removes calendars between tests, so a test adds its own and asks for it by the UID
// that addCalendar() returned. Changes reach the store in the background, which is why the tests
// poll titles(), find() and isReachable().
class EdsCalendarSourceTest : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // When the server is not installed the pointer stays null, and SetUp takes that as the
        // sign to skip.
        if (testing_support::EdsTestServer::installed())
            server_ = new testing_support::EdsTestServer;
    }
    static void TearDownTestSuite()
    {
        delete server_;
        server_ = nullptr;
    }
    void SetUp() override
    {
        if (!server_)
            GTEST_SKIP() << "Evolution Data Server is not installed (scripts/install-deps installs it)";
        ASSERT_TRUE(server_->ready()) << "the registry did not start on a private bus with the temporary home";
        ASSERT_FALSE(platform::CalendarAccessRecord::record(true));
        // An empty list, unlike nullopt, is still an override: it leaves no calendar files to
        // read, so the events come from the source added next. TearDown lifts it with nullopt.
        platform::EventStore::overrideCalendarPaths(std::vector<std::string> {});
        platform::EventStore::addCalendarSource(source_);
    }
    void TearDown() override
    {
        // Sources are registered with EventStore itself, not with one store object, so this one
        // has to be taken out before the next test adds its own.
        platform::EventStore::removeCalendarSource(source_);
        platform::EventStore::overrideCalendarPaths(std::nullopt);
    }

    // The titles of a calendar's events in the week of 2017-03-06, as the events list would fetch them.
    std::vector<std::string> titles(const std::string& uid) const
    {
        platform::EventStore store;
        std::vector<std::string> found;
        // Naming the UID keeps the events of the suite's other calendars out of the result.
        for (const auto& event : store.eventsMatchingPredicate(
                 store.predicateForEventsWithStartDate(at(2017, 3, 6), at(2017, 3, 13), std::vector { uid })))
            found.push_back(event->title());
        return found;
    }
    std::shared_ptr<const platform::EventCalendar> find(const std::string& uid) const
    {
        // Gives null for a calendar that is not listed, so the tests can use the result as a
        // condition while they wait.
        for (const auto& calendar : platform::EventStore().calendarsForEntityType(platform::EntityType::Event)) {
            if (calendar->calendarIdentifier() == uid)
                return calendar;
        }
        return nullptr;
    }

    static testing_support::EdsTestServer* server_;
    std::shared_ptr<EdsCalendarSource> source_ = std::make_shared<EdsCalendarSource>();
};

testing_support::EdsTestServer* EdsCalendarSourceTest::server_ = nullptr;

TEST_F(EdsCalendarSourceTest, ASelectedCalendarShowsWithItsColourAndFollowsChangesLive)
{
    const std::string uid = server_->addCalendar("Team", "#3366cc");
    // The rule starts on Monday 6 February and repeats on Mondays and Thursdays. The week that
    // titles() reads holds 6 and 9 March, hence two Standups; Monday 13 March at 10:00 lies past
    // its end.
    server_->addEvent(uid,
        "UID:standup\r\nDTSTART;TZID=America/New_York:20170206T100000\r\nDURATION:PT15M\r\n"
        "RRULE:FREQ=WEEKLY;BYDAY=MO,TH\r\nSUMMARY:Standup\r\n");
    // Waits for the calendar and its events together, as being listed does not yet mean that the
    // events have been read.
    ASSERT_TRUE(testing_support::waitUntil([&] { return find(uid) && !titles(uid).empty(); }));
    const auto calendar = find(uid);
    EXPECT_EQ(calendar->title(), "Team");
    EXPECT_EQ(calendar->color().hexString(), "#3366CCFF");
    EXPECT_EQ(calendar->sourceKind(), platform::CalendarSourceKind::Eds);
    EXPECT_EQ(titles(uid), (std::vector<std::string> { "Standup", "Standup" }));
    EXPECT_TRUE(source_->isReachable(uid));

    // Added elsewhere while Velmora runs: it arrives without anyone asking.
    server_->addEvent(uid, "UID:review\r\nDTSTART:20170308T150000Z\r\nDURATION:PT1H\r\nSUMMARY:Review\r\n");
    // The two Standups and the new Review make three.
    ASSERT_TRUE(testing_support::waitUntil([&] { return titles(uid).size() == 3; }));

    // Switched off in Velmora: kept by its UID, it stays listed and its events go.
    platform::UserDefaults::standardUserDefaults()->setObject(std::vector { uid }, "hiddenCalendars");
    EXPECT_TRUE(find(uid));
    // No calendar is named here, so the answer is empty only if no other calendar has an event in
    // that week either.
    EXPECT_TRUE(
        platform::EventStore().eventsMatchingPredicate({ at(2017, 3, 6), at(2017, 3, 13), std::nullopt }).empty());
    // The calendar has to be shown again before the steps below, whose last wait counts its three
    // events.
    platform::UserDefaults::standardUserDefaults()->removeObjectForKey("hiddenCalendars");

    server_->select(uid, false);
    // Deselecting in Evolution Data Server takes the calendar off the list altogether, whereas
    // hiding it above left it listed.
    ASSERT_TRUE(testing_support::waitUntil([&] { return !find(uid); })) << "a deselected calendar goes";
    server_->select(uid, true);
    ASSERT_TRUE(testing_support::waitUntil([&] { return find(uid) && titles(uid).size() == 3; }));
}

// A zone that only the calendar defines is asked of the server and read with the event, as a file's own
// VTIMEZONE is; without it the time would be read in no zone.
TEST_F(EdsCalendarSourceTest, AnEventInAZoneOfTheCalendarsOwn)
{
    const std::string uid = server_->addCalendar("Travel", "#cc6633");
    server_->addTimeZone(uid,
        "BEGIN:VTIMEZONE\r\nTZID:Velmora/Test\r\nBEGIN:STANDARD\r\nDTSTART:19700101T000000\r\n"
        "TZOFFSETFROM:+0530\r\nTZOFFSETTO:+0530\r\nTZNAME:VT\r\nEND:STANDARD\r\nEND:VTIMEZONE\r\n");
    server_->addEvent(
        uid, "UID:flight\r\nDTSTART;TZID=Velmora/Test:20170307T100000\r\nDURATION:PT1H\r\nSUMMARY:Flight\r\n");
    ASSERT_TRUE(testing_support::waitUntil([&] { return find(uid) && !titles(uid).empty(); }));
    platform::EventStore store;
    const auto events = store.eventsMatchingPredicate(
        store.predicateForEventsWithStartDate(at(2017, 3, 6), at(2017, 3, 13), std::vector { uid }));
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]->startDate(), platform::Date::dateWithTimeIntervalSince1970(1488861000)) << "04:30 UTC";
}

TEST_F(EdsCalendarSourceTest, ACalendarWhoseServerStopsKeepsItsLastEventsAndSaysSoOnce)
{
    const std::string uid = server_->addCalendar("Home", "#cc3366");
    server_->addEvent(uid, "UID:dentist\r\nDTSTART:20170307T140000Z\r\nDURATION:PT1H\r\nSUMMARY:Dentist\r\n");
    // The events must have arrived before the server stops, or there would be no last copy to
    // keep.
    ASSERT_TRUE(testing_support::waitUntil([&] { return find(uid) && !titles(uid).empty(); }));

    testing::internal::CaptureStderr();
    server_->stopCalendarFactory();
    // The result is stored rather than asserted at once: a failed ASSERT would leave the test
    // while stderr is still being captured.
    const bool noticed = testing_support::waitUntil([&] { return !source_->isReachable(uid); });
    const std::string lines = testing::internal::GetCapturedStderr();
    ASSERT_TRUE(noticed);
    EXPECT_EQ(titles(uid), std::vector<std::string> { "Dentist" });
    // One line for each calendar that went: this one's says what happened to it.
    const std::string line = "velmora: Evolution Data Server calendar \"Home\" cannot be read (its server stopped); "
                             "its last events are kept\n";
    EXPECT_NE(lines.find(line), std::string::npos) << lines;
    // The first and the last place of the line are the same only if it occurs once. If it were
    // missing both would be npos and equal too, so the check before this one is needed as well.
    EXPECT_EQ(lines.find(line), lines.rfind(line)) << lines;
}

// Every text and text colour of a view tree of velmora-render's JSON.
void collectTexts(const QJsonValue& node, std::vector<std::pair<std::string, std::string>>& found)
{
    // Walks arrays and objects to any depth without regard to the key a child sits under, adding
    // to one list. A text without a "textColor" is kept with an empty colour.
    if (node.isArray()) {
        for (const QJsonValue& child : node.toArray())
            collectTexts(child, found);
        return;
    }
    const QJsonObject object = node.toObject();
    if (object.contains("text"))
        found.emplace_back(object["text"].toString().toStdString(), object["textColor"].toString().toStdString());
    for (const QJsonValue& value : object)
        if (value.isObject() || value.isArray())
            collectTexts(value, found);
}

TEST_F(EdsCalendarSourceTest, VelmoraRenderShowsThemInTheMenuOnlyWhenAsked)
{
    const std::string uid = server_->addCalendar("Rendered", "#22aa44");
    server_->addEvent(uid, "UID:render\r\nDTSTART:20170307T150000Z\r\nDURATION:PT1H\r\nSUMMARY:Rendered review\r\n");
    // Each run writes into a new temporary folder, so the JSON of one run cannot be taken for that
    // of another. The time is fixed at 09:00 in New York, an hour before the event, which starts
    // at 15:00 UTC, or 10:00 there.
    auto render = [&](const QStringList& extra) {
        const QString json = QString::fromStdString(testing_support::makeTemporaryFolder("render")) + "/menu.json";
        QProcess tool;
        tool.start(qEnvironmentVariable("VELMORA_RENDER_BIN"),
            QStringList { "--now", "2017-03-07T09:00:00", "--timezone", "America/New_York", "--json", json } + extra);
        EXPECT_TRUE(tool.waitForFinished(testing_support::hangDeadlineMs));
        std::vector<std::pair<std::string, std::string>> texts;
        collectTexts(QJsonDocument::fromJson(QByteArray::fromStdString(testing_support::readFile(json.toStdString())))
                         .object()["menu"],
            texts);
        return texts;
    };
    const auto shown = render({ "--eds" });
    EXPECT_TRUE(
        std::any_of(shown.begin(), shown.end(), [](const auto& text) { return text.first == "Rendered review"; }));
    // The colour #22aa44 given to the server appears in upper case with its alpha, as #22AA44FF.
    EXPECT_TRUE(std::any_of(shown.begin(), shown.end(), [](const auto& text) { return text.second == "#22AA44FF"; }))
        << "the row carries its calendar's colour";
    // The calendar is still on the server during this run, so only the missing --eds can account
    // for the event's absence.
    const auto unasked = render({});
    EXPECT_FALSE(
        std::any_of(unasked.begin(), unasked.end(), [](const auto& text) { return text.first == "Rendered review"; }));
}

} // namespace
