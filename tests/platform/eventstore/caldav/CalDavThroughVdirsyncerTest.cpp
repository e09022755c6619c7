// CalDAV as users sync it: a real Radicale on 127.0.0.1 serving a calendar, a real vdirsyncer keeping a
// vdir of it, and the store reading that vdir as it reads any calendar folder. Velmora itself syncs nothing.
#include "../EventStoreTestSupport.h"
#include <support/TestEnvironment.h>
#include <support/Wait.h>

#include <platform/eventstore/EventStore.h>
#include <platform/eventstore/qt/CalendarAccessRecord.h>

#include <QDir>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QStandardPaths>
#include <QTcpServer>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace event_store_test;
using platform::EventStore;
using testing::ElementsAre;

namespace {

// Each test gets its own home folder, port and Radicale process. A change travels from request()
// to the server, from there through vdirsyncer() into the vdir under home_, and comes out in
// week(). writeConfig() needs the port that SetUp chose and has to run before the first
// vdirsyncer() call.
class CalDavThroughVdirsyncerTest : public testing::Test {
protected:
    void SetUp() override
    {
        for (const char* program : { "radicale", "vdirsyncer" }) {
            if (QStandardPaths::findExecutable(program).isEmpty())
                GTEST_SKIP() << program << " is not installed (scripts/install-deps installs it)";
        }
        ASSERT_FALSE(platform::CalendarAccessRecord::record(true));
        home_ = QString::fromStdString(testing_support::makeTemporaryFolder("caldav"));
        // Listening without naming a port lets the system pick a free one. The probe has to be
        // closed again before Radicale can bind that same port.
        QTcpServer probe;
        ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
        port_ = QString::number(probe.serverPort());
        probe.close();
        radicale_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // With an empty config Radicale takes its settings from these arguments alone, so a
        // configuration on the machine plays no part, and its collections stay in the temporary
        // home.
        radicale_.start("radicale",
            { "--config", "", "--server-hosts", "127.0.0.1:" + port_, "--auth-type", "none",
                "--storage-filesystem-folder", home_ + "/collections" });
        ASSERT_TRUE(radicale_.waitForStarted());
        // A started process may not be listening yet. request() gives 0 while nobody answers, so
        // any HTTP status at all, even an error, shows that the server is up.
        ASSERT_TRUE(testing_support::waitUntil([&] { return request("PROPFIND", "/", {}) > 0; }))
            << "Radicale did not answer";
        // The store is given the parent folder; the calendar is the folder "work" inside it, which
        // writeConfig() makes later.
        EventStore::overrideCalendarPaths(std::vector { (home_ + "/vdir").toStdString() });
    }
    void TearDown() override
    {
        // This also runs after SetUp has skipped the test, when radicale_ was never started.
        EventStore::overrideCalendarPaths(std::nullopt);
        radicale_.terminate();
        radicale_.waitForFinished();
    }

    // One request to the server as a CalDAV client makes it; the HTTP status.
    int request(
        const QByteArray& method, const QString& path, const QByteArray& body, const QByteArray& type = "text/calendar")
    {
        QNetworkRequest request(QUrl("http://127.0.0.1:" + port_ + path));
        // With auth type "none" the password is not checked, but the user name still counts: the
        // calendar lives under /ann/.
        request.setRawHeader("Authorization", "Basic " + QByteArray("ann:ann").toBase64());
        request.setHeader(QNetworkRequest::ContentTypeHeader, type);
        QNetworkReply* reply = network_.sendCustomRequest(request, method, body);
        // The reply arrives through the event loop, so a local loop runs until it has finished and
        // turns the call into a blocking one.
        QEventLoop loop;
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        loop.exec();
        // Without an HTTP answer the attribute is unset and toInt() makes it 0, which SetUp relies
        // on while it waits.
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        reply->deleteLater();
        return status;
    }
    void putEvent(const std::string& title)
    {
        // The path and the UID stay the same for every title, so a second call replaces the event.
        // Dividing by 100 accepts any success: 201 for a new event and 204 for a replaced one both
        // give 2.
        ASSERT_EQ(request("PUT", "/ann/work/standup.ics",
                      QByteArray::fromStdString(calendar(event("standup",
                          { "DTSTART;TZID=America/New_York:20170307T100000", "DURATION:PT15M", "SUMMARY:" + title }))))
                / 100,
            2);
    }

    // What a user runs, by hand or from a timer.
    void vdirsyncer(const QStringList& arguments)
    {
        QProcess sync;
        sync.setProcessEnvironment(environment());
        sync.setProcessChannelMode(QProcess::MergedChannels);
        sync.start("vdirsyncer", QStringList { "--config", home_ + "/vdirsyncer.conf" } + arguments);
        // With its input closed, a question from vdirsyncer meets the end of the input instead of
        // waiting for an answer.
        sync.closeWriteChannel();
        ASSERT_TRUE(sync.waitForFinished(testing_support::hangDeadlineMs));
        ASSERT_EQ(sync.exitCode(), 0) << sync.readAll().toStdString();
    }
    QProcessEnvironment environment() const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("HOME", home_);
        return environment;
    }
    void writeConfig()
    {
        // With "collections = null" the pair joins exactly this URL and this folder, so both
        // already end in "work". The metadata line names what "metasync" copies.
        testing_support::writeFile((home_ + "/vdirsyncer.conf").toStdString(),
            "[general]\nstatus_path = \"" + home_.toStdString()
                + "/status/\"\n\n"
                  "[pair work]\na = \"work_server\"\nb = \"work_local\"\ncollections = null\n"
                  "metadata = [\"displayname\", \"color\"]\n\n"
                  "[storage work_server]\ntype = \"caldav\"\nurl = \"http://127.0.0.1:"
                + port_.toStdString()
                + "/ann/work/\"\nusername = \"ann\"\npassword = \"ann\"\n\n"
                  "[storage work_local]\ntype = \"filesystem\"\npath = \""
                + home_.toStdString() + "/vdir/work/\"\nfileext = \".ics\"\n");
        QDir().mkpath(home_ + "/vdir/work");
    }
    std::vector<std::string> week()
    {
        EventStore store;
        return describe(store.eventsMatchingPredicate(
            store.predicateForEventsWithStartDate(at(2017, 3, 6), at(2017, 3, 13), std::nullopt)));
    }

    QString home_;
    QString port_;
    QProcess radicale_;
    QNetworkAccessManager network_;
};

TEST_F(CalDavThroughVdirsyncerTest, AServersCalendarSyncedIntoAVdirShowsAndFollowsItsChanges)
{
    // The name and colour set here are the ones expected from the store at the end of the chain.
    // The collection must exist before putEvent() can store anything in it.
    ASSERT_EQ(request("MKCALENDAR", "/ann/work/",
                  "<?xml version=\"1.0\"?><C:mkcalendar xmlns:D=\"DAV:\" xmlns:C=\"urn:ietf:params:xml:ns:caldav\" "
                  "xmlns:I=\"http://apple.com/ns/ical/\"><D:set><D:prop><D:displayname>Work</D:displayname>"
                  "<I:calendar-color>#3366CC</I:calendar-color></D:prop></D:set></C:mkcalendar>",
                  "application/xml"),
        201);
    putEvent("Standup");
    writeConfig();
    // The order matters: "discover" has to come before the first "sync", which brings the events;
    // "metasync" brings the name and the colour.
    vdirsyncer({ "discover" });
    vdirsyncer({ "sync" });
    vdirsyncer({ "metasync" });

    // The store reads the folder in the background from the first fetch on.
    week();
    EventStore::waitUntilCalendarsAreRead();
    EXPECT_THAT(week(), ElementsAre("2017-03-07 10:00 Standup"));
    const auto calendars = EventStore().calendarsForEntityType(platform::EntityType::Event);
    ASSERT_EQ(calendars.size(), 1u);
    EXPECT_EQ(calendars[0]->title(), "Work");
    // The server's #3366CC comes back with an opaque alpha of FF added.
    EXPECT_EQ(calendars[0]->color().hexString(), "#3366CCFF");
    EXPECT_EQ(calendars[0]->sourceKind(), platform::CalendarSourceKind::Folder);

    // Changed on the server, synced: the next opening shows it.
    putEvent("Standup (moved)");
    vdirsyncer({ "sync" });
    // Each try fetches anew, since an opening may still show the old title while the folder is
    // being read again.
    EXPECT_TRUE(testing_support::waitUntil([&] {
        return week() == std::vector<std::string> { "2017-03-07 10:00 Standup (moved)" };
    })) << testing::PrintToString(week());
}

} // namespace
