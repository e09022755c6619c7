// bench/list-events, the event store's answer for comparing it with other tools: its JSON output.
#include <support/TestEnvironment.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// Runs the program as a separate process on a two-event calendar file, then checks its exit code,
// the count on standard error and the JSON on standard output.
TEST(ListEventsTest, JsonHasOneObjectPerOccurrenceWithInstantsAndTheirOffsets)
{
    const std::string path = testing_support::makeTemporaryFolder("list-events") + "/work.ics";
    // After the C++ escapes, the summary holds iCalendar's own escapes for a comma and a line
    // break, which must come out decoded. The second event has a date and no end, so it lasts one
    // day.
    testing_support::writeFile(path,
        "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Velmora tests//EN\r\nX-WR-CALNAME:Work\r\n"
        "BEGIN:VEVENT\r\nUID:a\r\nDTSTAMP:20170101T000000Z\r\nDTSTART;TZID=Europe/Berlin:20170308T100000\r\n"
        "DURATION:PT1H\r\nSUMMARY:Say \"hi\"\\, then\\nleave\r\nLOCATION:Room 4\r\nEND:VEVENT\r\n"
        "BEGIN:VEVENT\r\nUID:b\r\nDTSTAMP:20170101T000000Z\r\nDTSTART;VALUE=DATE:20170309\r\nSUMMARY:Holiday\r\n"
        "END:VEVENT\r\nEND:VCALENDAR\r\n");
    QProcess listEvents;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Fixes the zone of the child alone, so the expected offsets do not depend on the machine.
    environment.insert("TZ", "America/New_York");
    listEvents.setProcessEnvironment(environment);
    listEvents.start(QString::fromLocal8Bit(std::getenv("VELMORA_LIST_EVENTS")),
        { "--now", "2017-03-08 00:00", "--days", "2", "--repeat", "0", "--json", QString::fromStdString(path) });
    ASSERT_TRUE(listEvents.waitForFinished(60000));
    const QByteArray errors = listEvents.readAllStandardError();
    EXPECT_EQ(listEvents.exitCode(), 0) << errors.toStdString();
    // The line break after the 2 keeps a count such as 20 from matching.
    EXPECT_TRUE(errors.contains("occurrences: 2\n")) << errors.toStdString();

    const QByteArray output = listEvents.readAllStandardOutput();
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(output, &error);
    ASSERT_EQ(error.error, QJsonParseError::NoError) << output.toStdString();
    // 10:00 in Berlin is 09:00 UTC, hence 04:00 at -05:00. A missing location is an explicit null,
    // not an absent key.
    const QJsonArray expected {
        QJsonObject { { "start", "2017-03-08T04:00:00-05:00" }, { "end", "2017-03-08T05:00:00-05:00" },
            { "allDay", false }, { "title", "Say \"hi\", then\nleave" }, { "location", "Room 4" },
            { "calendar", "Work" } },
        QJsonObject { { "start", "2017-03-09T00:00:00-05:00" }, { "end", "2017-03-10T00:00:00-05:00" },
            { "allDay", true }, { "title", "Holiday" }, { "location", QJsonValue::Null }, { "calendar", "Work" } },
    };
    EXPECT_EQ(document.array(), expected) << output.toStdString();
    // The line break inside the title is escaped in JSON, so it adds nothing to this count.
    EXPECT_EQ(output.count('\n'), 4) << "one object a line:\n" << output.toStdString();
}

} // namespace
