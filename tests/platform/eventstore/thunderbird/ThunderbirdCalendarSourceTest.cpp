// The calendars of a Thunderbird profile whose databases Thunderbird itself wrote (a headless Thunderbird
// driven by thunderbird-profile.py), read beside the same events in calendar files.
#include "../EventStoreTestSupport.h"
#include <support/TestEnvironment.h>
#include <support/Wait.h>

#include <platform/core/NotificationCenter.h>
#include <platform/defaults/UserDefaults.h>
#include <platform/eventstore/EventStore.h>
#include <platform/eventstore/qt/CalendarAccessRecord.h>
#include <platform/eventstore/thunderbird/ThunderbirdCalendarSource.h>

#include <QProcess>
#include <QStandardPaths>

#include <filesystem>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace event_store_test;
using platform::CalendarSourceKind;
using platform::EventStore;
using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::HasSubstr;
using testing::IsEmpty;

namespace fs = std::filesystem;

namespace {

std::string script()
{
    const char* source = std::getenv("VELMORA_SOURCE_DIR");
    return std::string(source ? source : ".") + "/tests/platform/eventstore/thunderbird/thunderbird-profile.py";
}

std::string calendarsArgument()
{
    return "[{\"name\": \"Work\", \"color\": \"#ff8800\", \"ics\": \"" + fixture("thunderbird/work.ics")
        + "\"}, {\"name\": \"Family\", \"ics\": \"" + fixture("thunderbird/family.ics")
        + "\"}, {\"name\": \"Old\", \"disabled\": true, \"ics\": \"" + fixture("thunderbird/switched-off.ics") + "\"}]";
}

// The events of one kind of calendar, by start and title.
std::vector<std::shared_ptr<platform::Event>> ofKind(
    const std::vector<std::shared_ptr<platform::Event>>& events, CalendarSourceKind kind)
{
    std::vector<std::shared_ptr<platform::Event>> found;
    for (const auto& event : events) {
        if (event->calendar()->sourceKind() == kind)
            found.push_back(event);
    }
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
        return std::pair(a->startDate().timeIntervalSinceReferenceDate(), a->title())
            < std::pair(b->startDate().timeIntervalSinceReferenceDate(), b->title());
    });
    return found;
}

class ThunderbirdCalendarSourceTest : public testing::Test {
protected:
    // One profile made by Thunderbird for the whole suite; each test reads a copy of it.
    static void SetUpTestSuite()
    {
        if (QStandardPaths::findExecutable("thunderbird").isEmpty())
            return;
        made_ = testing_support::makeTemporaryFolder("thunderbird-made") + "/profile";
        QProcess maker;
        maker.start("python3",
            { QString::fromStdString(script()), QString::fromStdString(made_),
                QString::fromStdString(calendarsArgument()) });
        if (!maker.waitForFinished(-1) || maker.exitCode() != 0) {
            problem_ = "thunderbird-profile.py failed: " + maker.readAllStandardError().toStdString();
            made_.clear();
        }
    }

    void SetUp() override
    {
        if (made_.empty() && problem_.empty())
            GTEST_SKIP() << "thunderbird is not installed";
        ASSERT_TRUE(problem_.empty()) << problem_;
        ASSERT_FALSE(platform::CalendarAccessRecord::record(true));
        root_ = testing_support::temporaryHome() + "/.thunderbird";
        fs::remove_all(root_);
        profile_ = root_ + "/abcd1234.default-esr";
        fs::create_directories(root_);
        // The profile's lock is a link to nowhere once Thunderbird has quit.
        fs::copy(made_, profile_, fs::copy_options::recursive | fs::copy_options::copy_symlinks);
        // As Thunderbird writes it: the installation's default first, the profile list after it.
        testing_support::writeFile(root_ + "/profiles.ini",
            "[Install4F96D1932A9F858E]\nDefault=abcd1234.default-esr\nLocked=1\n\n[Profile1]\nName=other\n"
            "IsRelative=1\nPath=other.default\nDefault=1\n\n[Profile0]\nName=default-esr\nIsRelative=1\n"
            "Path=abcd1234.default-esr\n\n[General]\nStartWithLastProfile=1\nVersion=2\n");
        EventStore::overrideCalendarPaths(std::vector<std::string> {});
        platform::NotificationCenter::defaultCenter().addObserver(this, platform::EventStoreChangedNotification,
            std::nullopt, [this](const platform::Notification&) { ++announced_; });
    }

    void TearDown() override
    {
        platform::NotificationCenter::defaultCenter().removeObserver(this);
        if (source_)
            EventStore::removeCalendarSource(source_);
        EventStore::overrideCalendarPaths(std::nullopt);
        fs::remove_all(root_);
    }

    void start()
    {
        source_ = std::make_shared<platform::ThunderbirdCalendarSource>();
        EventStore::addCalendarSource(source_);
    }

    std::vector<std::shared_ptr<platform::Event>> fetch(platform::Date from, platform::Date to)
    {
        EventStore store;
        return store.eventsMatchingPredicate(store.predicateForEventsWithStartDate(from, to, std::nullopt));
    }
    // A fetch, the wait for the reading it started, and what the next opening shows.
    std::vector<std::string> read(platform::Date from, platform::Date to)
    {
        fetch(from, to);
        EXPECT_TRUE(testing_support::waitUntil([&] { return !source_->isReading(); }));
        return describe(ofKind(fetch(from, to), CalendarSourceKind::Thunderbird));
    }
    // The wait for the reading that a change of the profile brings.
    bool readingAfterChange()
    {
        const int before = announced_;
        return testing_support::waitUntil([&] { return announced_ > before && !source_->isReading(); });
    }

    static std::string made_;
    static std::string problem_;
    std::string root_;
    std::string profile_;
    int announced_ = 0;
    std::shared_ptr<platform::ThunderbirdCalendarSource> source_;
};

std::string ThunderbirdCalendarSourceTest::made_;
std::string ThunderbirdCalendarSourceTest::problem_;

const std::vector<std::string> firstTwoWeeks { "2027-01-04 04:00 Standup @Room 1",
    "2027-01-05 03:30 Dentist; \"quoted\", comma @Room 1, Floor 2", "2027-01-06 00:00 Holiday trip (all day)",
    "2027-01-06 01:15 Lighthouse call", "2027-01-08 00:00 Birthday (all day)",
    "2027-01-18 08:00 Standup moved @Room 2" };

TEST_F(ThunderbirdCalendarSourceTest, TheProfilesCalendarsAgreeWithTheSameEventsInFiles)
{
    testing::internal::CaptureStderr();
    EventStore::overrideCalendarPaths(
        std::vector<std::string> { fixture("thunderbird/work.ics"), fixture("thunderbird/family.ics") });
    start();
    EXPECT_THAT(read(at(2027, 1, 4), at(2027, 1, 19)), ElementsAreArray(firstTwoWeeks))
        << "the EXDATE leaves out the 11th, the 18th is moved, and the cancelled meeting is not shown, as in a file";
    // Europe's clocks go forward on 28 March, New York's on 14 March: the standup stays at 10:00 in Berlin.
    EXPECT_THAT(read(at(2027, 3, 22), at(2027, 4, 6)),
        ElementsAre("2027-03-22 05:00 Standup @Room 1", "2027-03-29 04:00 Standup @Room 1",
            "2027-04-05 04:00 Standup @Room 1"));

    for (const auto& [from, to] :
        { std::pair { at(2027, 1, 1), at(2027, 2, 1) }, { at(2027, 3, 1), at(2028, 2, 1) } }) {
        const auto events = fetch(from, to);
        const auto inThunderbird = ofKind(events, CalendarSourceKind::Thunderbird);
        const auto inFiles = ofKind(events, CalendarSourceKind::File);
        EXPECT_FALSE(inFiles.empty());
        EXPECT_EQ(describe(inThunderbird), describe(inFiles));
        ASSERT_EQ(inThunderbird.size(), inFiles.size());
        for (std::size_t i = 0; i < inFiles.size(); ++i) {
            EXPECT_EQ(inThunderbird[i]->endDate(), inFiles[i]->endDate()) << inFiles[i]->title();
            EXPECT_EQ(inThunderbird[i]->alarms(), inFiles[i]->alarms()) << inFiles[i]->title() << " is reminded alike";
            EXPECT_EQ(inThunderbird[i]->notes(), inFiles[i]->notes()) << inFiles[i]->title();
            EXPECT_EQ(inThunderbird[i]->organizer(), inFiles[i]->organizer()) << inFiles[i]->title();
            EXPECT_EQ(inThunderbird[i]->attendeeCount(), inFiles[i]->attendeeCount()) << inFiles[i]->title();
        }
    }

    const auto dentist = ofKind(fetch(at(2027, 1, 5), at(2027, 1, 6)), CalendarSourceKind::Thunderbird);
    ASSERT_EQ(dentist.size(), 1u);
    EXPECT_EQ(dentist[0]->organizer(), "Dr. Who");
    EXPECT_EQ(dentist[0]->attendeeCount(), 2);
    EXPECT_EQ(dentist[0]->notes(), "line one\nline two");

    const auto calendars = EventStore().calendarsForEntityType(platform::EntityType::Event);
    std::vector<std::string> listed;
    for (const auto& calendar : calendars) {
        if (calendar->sourceKind() == CalendarSourceKind::Thunderbird)
            listed.push_back(
                calendar->title() + (calendar->title() == "Work" ? " " + calendar->color().hexString() : ""));
    }
    EXPECT_THAT(listed, ElementsAre("Work #FF8800FF", "Family"))
        << "in Thunderbird's order, without the calendars switched off there (its Home, Old)";
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");

    // Switched off in the Calendars section by its Thunderbird id.
    const auto work
        = std::find_if(calendars.begin(), calendars.end(), [](const auto& c) { return c->title() == "Work"; });
    ASSERT_NE(work, calendars.end());
    platform::UserDefaults::standardUserDefaults()->setObject(
        std::vector<std::string> { (*work)->calendarIdentifier() }, "hiddenCalendars");
    EXPECT_THAT(describe(ofKind(fetch(at(2027, 1, 4), at(2027, 1, 19)), CalendarSourceKind::Thunderbird)),
        ElementsAre("2027-01-08 00:00 Birthday (all day)"));
    platform::UserDefaults::standardUserDefaults()->removeObjectForKey("hiddenCalendars");

    for (const auto& entry : fs::directory_iterator(profile_ + "/calendar-data"))
        EXPECT_THAT(
            entry.path().filename().string(), testing::AnyOf("local.sqlite", "local.sqlite-wal", "deleted.sqlite"))
            << "nothing is created in the profile";
}

TEST_F(ThunderbirdCalendarSourceTest, WhatThunderbirdWritesWhileItRunsShowsAtTheNextOpening)
{
    // Thunderbird holds its databases with an exclusive lock while it runs.
    QProcess thunderbird;
    thunderbird.start(
        "python3", { QString::fromStdString(script()), QString::fromStdString(profile_), "[]", "--serve" });
    ASSERT_TRUE(testing_support::waitUntil(
        [&] { return thunderbird.canReadLine() || thunderbird.state() == QProcess::NotRunning; }));
    ASSERT_EQ(thunderbird.readLine().trimmed().toStdString(), "ready")
        << thunderbird.readAllStandardError().toStdString();

    testing::internal::CaptureStderr();
    start();
    EXPECT_THAT(read(at(2027, 1, 4), at(2027, 1, 19)), ElementsAreArray(firstTwoWeeks)) << "its lock blocks nothing";

    const std::string added = calendar(
        event("added-1", { "SUMMARY:Added while running", "DTSTART:20270108T150000Z", "DTEND:20270108T160000Z" }));
    const QByteArray request = QByteArray("{\"calendar\": \"Work\", \"ics\": ") + "\""
        + QByteArray::fromStdString(added).replace("\r\n", "\\r\\n") + "\"}\n";
    thunderbird.write(request);
    ASSERT_TRUE(testing_support::waitUntil([&] { return thunderbird.canReadLine(); }));
    ASSERT_EQ(thunderbird.readLine().trimmed().toStdString(), "added");
    ASSERT_TRUE(testing_support::waitUntil([&] {
        const auto shown = describe(ofKind(fetch(at(2027, 1, 8), at(2027, 1, 9)), CalendarSourceKind::Thunderbird));
        return std::find(shown.begin(), shown.end(), "2027-01-08 10:00 Added while running") != shown.end();
    }));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_FALSE(fs::exists(profile_ + "/calendar-data/local.sqlite-shm"))
        << "no reader's index beside Thunderbird's files";

    thunderbird.closeWriteChannel();
    EXPECT_TRUE(thunderbird.waitForFinished(-1));
}

TEST_F(ThunderbirdCalendarSourceTest, ADamagedDatabaseKeepsItsLastEventsWithOneLine)
{
    start();
    ASSERT_THAT(read(at(2027, 1, 4), at(2027, 1, 19)), ElementsAreArray(firstTwoWeeks));

    testing::internal::CaptureStderr();
    fs::remove(profile_ + "/calendar-data/local.sqlite-wal");
    testing_support::writeFile(profile_ + "/calendar-data/local.sqlite", std::string(8192, 'x'));
    ASSERT_TRUE(readingAfterChange());
    EXPECT_THAT(read(at(2027, 1, 4), at(2027, 1, 19)), ElementsAreArray(firstTwoWeeks));
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_THAT(
        said, HasSubstr("velmora: Thunderbird calendar database " + profile_ + "/calendar-data/local.sqlite: "));
    EXPECT_THAT(said, HasSubstr("its last events are kept"));
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
}

// A network calendar's offline copy is in cache.sqlite, with the events deleted while offline still in it until
// the server is told.
TEST_F(ThunderbirdCalendarSourceTest, ANetworkCalendarIsReadFromItsOfflineCopy)
{
    const std::string data = profile_ + "/calendar-data";
    fs::rename(data + "/local.sqlite", data + "/cache.sqlite");
    fs::rename(data + "/local.sqlite-wal", data + "/cache.sqlite-wal");
    QProcess edit;
    edit.start("python3",
        { "-c",
            "import sqlite3, sys\n"
            "db = sqlite3.connect(sys.argv[1])\n"
            "db.execute(\"UPDATE cal_events SET offline_journal = 4 WHERE id = 'single-1'\")\n"
            "db.commit()\n",
            QString::fromStdString(data + "/cache.sqlite") });
    ASSERT_TRUE(edit.waitForFinished(-1) && edit.exitCode() == 0) << edit.readAllStandardError().toStdString();
    std::string prefs = testing_support::readFile(profile_ + "/prefs.js");
    for (std::size_t at = prefs.find("\"storage\""); at != std::string::npos; at = prefs.find("\"storage\"", at))
        prefs.replace(at, 9, "\"caldav\"");
    const auto id = prefs.substr(prefs.rfind("calendar.registry.", prefs.find("\"Work\"")) + 18, 36);
    prefs += "user_pref(\"calendar.registry." + id + ".cache.enabled\", true);\n";
    testing_support::writeFile(profile_ + "/prefs.js", prefs);

    start();
    EXPECT_THAT(read(at(2027, 1, 4), at(2027, 1, 6)), ElementsAre("2027-01-04 04:00 Standup @Room 1"))
        << "Family has no offline copy; the dentist was deleted offline";
    std::vector<std::string> titles;
    for (const auto& calendar : EventStore().calendarsForEntityType(platform::EntityType::Event))
        titles.push_back(calendar->title());
    EXPECT_THAT(titles, ElementsAre("Work"));
}

TEST_F(ThunderbirdCalendarSourceTest, WithoutAProfileNothingAndNoLine)
{
    fs::remove_all(root_);
    testing::internal::CaptureStderr();
    start();
    EXPECT_THAT(read(at(2027, 1, 4), at(2027, 1, 19)), IsEmpty());
    EXPECT_THAT(EventStore().calendarsForEntityType(platform::EntityType::Event), IsEmpty());
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

} // namespace
