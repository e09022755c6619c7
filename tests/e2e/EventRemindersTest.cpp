// Reminders on a private session bus, shown by a notification server of the test's own: once at their time,
// again after a snooze, never again after a restart, late after a clock jump only when missed by 15 minutes
// at most, and one line without a server. The clock is the fake one; the system's watcher of the clock is
// stood in for by posting its notification.
#include <events/EventReminders.h>

#include <platform/core/NotificationCenter.h>
#include <platform/core/SystemClockWatcher.h>
#include <platform/desktop/AlarmAcknowledgements.h>
#include <platform/desktop/UserNotificationCenter.h>

#include <support/CalendarsRead.h>
#include <support/NotificationServer.h>
#include <support/StoreFixture.h>
#include <support/Wait.h>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <fcntl.h>

using namespace platform;
using testing_support::NotificationServer;
using testing_support::StoreFixture;
using testing_support::waitUntil;

namespace {

// "20170307T140000Z"
std::string utcText(Date date)
{
    const auto seconds = static_cast<std::time_t>(date.timeIntervalSince1970());
    std::tm parts {};
    gmtime_r(&seconds, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &parts);
    return text;
}

// The bus answers one connection's messages in order: once it has answered this, it has answered every call
// sent before it, and the answers are delivered by the event loop.
void busHasAnsweredEverySentCall()
{
    QDBusConnection::sessionBus().interface()->isServiceRegistered(QStringLiteral("org.freedesktop.DBus"));
    QCoreApplication::processEvents();
}

class EventRemindersTest : public StoreFixture {
protected:
    void SetUp() override
    {
        StoreFixture::SetUp();
        access = std::string(std::getenv("XDG_CONFIG_HOME")) + "/velmora/calendar-access";
        testing_support::writeFile(access, "granted");
        folder = testing_support::makeTemporaryFolder("calendars");
        recordPath = testing_support::makeTemporaryFolder("state") + "/velmora/alarms.json";
        store()->setObject(std::vector<std::string> { folder }, "calendarPaths");
        clock->set(t0);
    }
    void TearDown() override
    {
        reminders.reset();
        record.reset();
        std::remove(access.c_str());
        StoreFixture::TearDown();
    }
    // An event of an hour from `minutes` after t0, reminded a minute before it starts.
    static std::string event(const std::string& title, int minutes, const std::string& extra = "")
    {
        const int hour = 9 + minutes / 60;
        char start[32];
        std::snprintf(start, sizeof start, "20170307T%02d%02d00", hour, minutes % 60);
        return "BEGIN:VEVENT\r\nUID:" + title + "\r\nDTSTAMP:20170101T000000Z\r\nDTSTART;TZID=America/New_York:" + start
            + "\r\nDURATION:PT1H\r\nSUMMARY:" + title + "\r\n" + extra
            + "BEGIN:VALARM\r\nACTION:DISPLAY\r\nDESCRIPTION:Reminder\r\nTRIGGER:-PT1M\r\nEND:VALARM\r\nEND:VEVENT\r\n";
    }
    void write(const std::string& events)
    {
        testing_support::writeFile(folder + "/work.ics",
            "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Velmora tests//EN\r\n" + events + "END:VCALENDAR\r\n");
        ASSERT_TRUE(testing_support::calendarsRead());
    }
    void launch()
    {
        record = std::make_shared<AlarmAcknowledgements>(recordPath);
        reminders = EventReminders::remindersWithAcknowledgements(store(), record);
        reminders->start();
    }
    // What the system's clock watcher does when the clock jumps.
    void clockJumpsTo(double seconds)
    {
        clock->set(seconds);
        NotificationCenter::defaultCenter().postNotificationName(SystemClockDidChangeNotification, std::nullopt);
    }
    // The reminders shown so far: a notification sent after them arrives after them, so once it is in, they
    // all are.
    std::vector<std::string> shown()
    {
        UserNotification sentinel;
        sentinel.title = "sentinel " + std::to_string(++sentinels);
        UserNotificationCenter::defaultUserNotificationCenter().deliverNotification(
            sentinel, [](const std::string&) {});
        EXPECT_TRUE(waitUntil(
            [&] { return !server.calls().empty() && server.calls().back().summary.toStdString() == sentinel.title; }));
        std::vector<std::string> titles;
        for (const auto& call : server.calls()) {
            if (!call.summary.startsWith("sentinel "))
                titles.push_back(call.summary.toStdString());
        }
        return titles;
    }

    const double t0 = localTime(2017, 3, 7, 9, 0);
    std::string access;
    std::string folder;
    std::string recordPath;
    NotificationServer server;
    std::shared_ptr<AlarmAcknowledgements> record;
    std::shared_ptr<EventReminders> reminders;
    int sentinels = 0;
};

TEST_F(EventRemindersTest, ShowsOnceAtItsTimeAgainAfterASnoozeAndNotAfterARestart)
{
    ASSERT_TRUE(server.start());
    write(event("Standup", 2, "LOCATION:https://zoom.us/j/1\r\n"));
    launch();
    ASSERT_EQ(reminders->nextCheck(), Date(t0 + 60)) << "one timer, at the alarm";
    clockJumpsTo(t0 + 60);
    ASSERT_TRUE(waitUntil([&] { return server.calls().size() == 1; }));
    const NotificationServer::Call call = server.calls().front();
    EXPECT_EQ(call.appName, "Velmora");
    EXPECT_EQ(call.appIcon, VELMORA_APP_ID);
    EXPECT_EQ(call.summary, "Standup");
    EXPECT_EQ(call.body, QString::fromUtf8("9:02\u202FAM \u2013 10:02\u202FAM\nhttps://zoom.us/j/1"));
    EXPECT_EQ(call.actions, (QStringList { "join", "Join", "snooze", "Snooze 5 min", "dismiss", "Dismiss" }));
    EXPECT_EQ(call.hints.value("desktop-entry").toString(), VELMORA_APP_ID);
    clockJumpsTo(t0 + 90);
    EXPECT_EQ(shown(), std::vector<std::string> { "Standup" }) << "once";

    server.invokeAction(call.id, "snooze");
    ASSERT_TRUE(waitUntil([&] { return reminders->nextCheck() == Date(t0 + 90 + 300); }));
    clockJumpsTo(t0 + 90 + 299);
    EXPECT_EQ(shown().size(), 1u) << "not before the five minutes are over";
    clockJumpsTo(t0 + 90 + 300);
    EXPECT_EQ(shown(), (std::vector<std::string> { "Standup", "Standup" }));
    clockJumpsTo(t0 + 90 + 301);
    EXPECT_EQ(shown().size(), 2u) << "a snooze brings one more, no more";

    // A restart within the quarter of an hour that a missed reminder still shows in.
    reminders.reset();
    record.reset();
    launch();
    EXPECT_EQ(shown().size(), 2u) << "the record remembers what was shown";
    struct stat status { };
    ASSERT_EQ(stat(recordPath.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);
}

TEST_F(EventRemindersTest, AJumpForwardShowsWhatItSkippedOfTheLastQuarterHourOnce)
{
    ASSERT_TRUE(server.start());
    // Due 29, 49 and 54 minutes after t0.
    write(event("Too long ago", 30) + event("Review", 50) + event("Retro", 55) + event("Later", 90));
    launch();
    clockJumpsTo(t0 + 3600);
    EXPECT_EQ(shown(), (std::vector<std::string> { "Review", "Retro" }));
    clockJumpsTo(t0 + 3601);
    EXPECT_EQ(shown().size(), 2u);
    EXPECT_EQ(reminders->nextCheck(), Date(t0 + 89 * 60)) << "the timer waits for the next alarm";
}

TEST_F(EventRemindersTest, NothingWhileSwitchedOff)
{
    ASSERT_TRUE(server.start());
    write(event("Standup", 2));
    store()->setBool(false, "showReminders");
    launch();
    EXPECT_FALSE(reminders->nextCheck());
    clockJumpsTo(t0 + 60);
    EXPECT_TRUE(shown().empty());
    store()->setBool(true, "showReminders");
    EXPECT_EQ(shown(), std::vector<std::string> { "Standup" }) << "switched on within the quarter hour";
}

// The real clock and the real timer: an alarm a couple of seconds ahead.
TEST_F(EventRemindersTest, TheTimerWakesForTheAlarm)
{
    ASSERT_TRUE(server.start());
    platform::Clock::install(nullptr);
    const Date start = Date::now().dateByAddingTimeInterval(62);
    write("BEGIN:VEVENT\r\nUID:soon\r\nDTSTAMP:20170101T000000Z\r\nDTSTART:" + utcText(start)
        + "\r\nDURATION:PT1H\r\nSUMMARY:Soon\r\nBEGIN:VALARM\r\nACTION:AUDIO\r\nTRIGGER:-PT1M\r\nEND:VALARM\r\n"
          "END:VEVENT\r\n");
    launch();
    EXPECT_TRUE(waitUntil([&] { return server.calls().size() == 1; }));
    EXPECT_EQ(server.calls().front().hints.value("sound-name").toString(), "alarm-clock-elapsed");
}

TEST_F(EventRemindersTest, ABurstShowsAFewAndTheRestInOneSummaryOnce)
{
    ASSERT_TRUE(server.start());
    std::string events;
    for (int i = 0; i < 30; ++i)
        events += event("Meeting " + std::to_string(i), 2);
    write(events);
    launch();
    clockJumpsTo(t0 + 60);
    const std::vector<std::string> titles = shown();
    ASSERT_EQ(titles.size(), EventReminders::shownAtOnce + 1);
    EXPECT_EQ(titles.back(), "More reminders: " + std::to_string(30 - EventReminders::shownAtOnce));
    clockJumpsTo(t0 + 90);
    EXPECT_EQ(shown(), titles);
    reminders.reset();
    record.reset();
    launch();
    EXPECT_EQ(shown(), titles) << "the summary's alarms count as shown";
}

// A server that takes the call and never replies has shown nothing: the reminder is sent once more, one line
// says so, and it is not recorded as shown, so that the next start shows it while it is due.
TEST_F(EventRemindersTest, AReminderTheServerNeverTakesIsSentOnceMoreAndNotRecorded)
{
    ASSERT_TRUE(server.start());
    server.setReplying(false);
    write(event("Standup", 2));
    launch();
    testing::internal::CaptureStderr();
    clockJumpsTo(t0 + 60);
    // Each try waits for the server's reply as long as a reply may take.
    ASSERT_TRUE(waitUntil([&] { return server.calls().size() == 2; }, 2 * testing_support::hangDeadlineMs));
    const std::string lines = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), '\n'), 1) << lines;
    EXPECT_NE(lines.find("sent once more"), std::string::npos) << lines;

    server.setReplying(true);
    reminders.reset();
    record.reset();
    launch();
    EXPECT_EQ(shown(), (std::vector<std::string> { "Standup", "Standup", "Standup" }));
}

TEST_F(EventRemindersTest, WithoutAServerNothingShowsAndOneLineSaysSo)
{
    const std::string log = testing_support::makeTemporaryFolder("stderr") + "/stderr";
    std::fflush(stderr);
    const int saved = dup(STDERR_FILENO);
    const int file = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    dup2(file, STDERR_FILENO);
    write(event("First", 2) + event("Second", 3));
    launch();
    clockJumpsTo(t0 + 60);
    ASSERT_TRUE(
        waitUntil([&] { return testing_support::readFile(log).find("notification server") != std::string::npos; }));
    clockJumpsTo(t0 + 120);
    // Its call, and the one more it is given when the first finds no server.
    busHasAnsweredEverySentCall();
    busHasAnsweredEverySentCall();
    // A server from now on: "Second" went to none.
    ASSERT_TRUE(server.start());
    EXPECT_TRUE(shown().empty());
    std::fflush(stderr);
    dup2(saved, STDERR_FILENO);
    close(saved);
    close(file);
    const std::string lines = testing_support::readFile(log);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), '\n'), 1) << lines;
    EXPECT_EQ(lines.rfind("velmora: no notification server answers on the session bus", 0), 0u) << lines;
}

} // namespace

namespace {

// The real program on the private bus: an alarm shows once, and a restart shows it not again.
TEST_F(EventRemindersTest, TheProgramShowsAnAlarmOnceAndNotAgainAfterARestart)
{
    ASSERT_TRUE(server.start());
    platform::Clock::install(nullptr);
    const std::string data = testing_support::makeTemporaryFolder("program-data");
    const Date now = Date::now();
    auto remindedEvent = [](const std::string& title, Date start) {
        return "BEGIN:VEVENT\r\nUID:" + title + "\r\nDTSTAMP:20170101T000000Z\r\nDTSTART:" + utcText(start)
            + "\r\nDURATION:PT30M\r\nSUMMARY:" + title
            + "\r\nBEGIN:VALARM\r\nACTION:DISPLAY\r\nDESCRIPTION:x\r\nTRIGGER:-PT1M\r\nEND:VALARM\r\nEND:VEVENT\r\n";
    };
    testing_support::writeFile(data + "/velmora/calendars/work.ics",
        "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Velmora tests//EN\r\n"
            + remindedEvent("First", now.dateByAddingTimeInterval(62))
            + remindedEvent("Second", now.dateByAddingTimeInterval(68)) + "END:VCALENDAR\r\n");
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("XDG_DATA_HOME", QString::fromStdString(data));
    const std::string state = testing_support::makeTemporaryFolder("program-state");
    environment.insert("XDG_STATE_HOME", QString::fromStdString(state));
    environment.remove("QT_QPA_PLATFORM");
    auto run = [&](QProcess& velmora) {
        velmora.setProcessEnvironment(environment);
        velmora.setProcessChannelMode(QProcess::ForwardedChannels);
        velmora.start(qEnvironmentVariable("VELMORA_BIN"), {});
        return velmora.waitForStarted(testing_support::hangDeadlineMs);
    };
    auto titles = [&] {
        std::vector<std::string> all;
        for (const auto& call : server.calls())
            all.push_back(call.summary.toStdString());
        return all;
    };
    {
        QProcess velmora;
        ASSERT_TRUE(run(velmora));
        EXPECT_TRUE(waitUntil([&] { return !server.calls().empty(); }, 75000));
        // Shown once the server's answer is in, and recorded so.
        EXPECT_TRUE(waitUntil([&] {
            return testing_support::readFile(state + "/velmora/alarms.json").find("First|") != std::string::npos;
        }));
        velmora.terminate();
        EXPECT_TRUE(velmora.waitForFinished(testing_support::hangDeadlineMs));
    }
    ASSERT_EQ(titles().front(), "First");
    EXPECT_EQ(server.calls().front().appName, "Velmora");
    QProcess velmora;
    ASSERT_TRUE(run(velmora));
    // The second shows in the same look at the alarms as the first would, or in a later one.
    EXPECT_TRUE(waitUntil([&] { return titles().back() == "Second"; }, 75000));
    EXPECT_EQ(titles(), (std::vector<std::string> { "First", "Second" }));
    velmora.terminate();
    velmora.waitForFinished(testing_support::hangDeadlineMs);
}

} // namespace
