// Prints the occurrences that the event store finds in a window, and how long the fetch took, for comparing
// other calendar programs on the same calendars:
//   list-events [--now "YYYY-MM-DD HH:MM"] [--days N] [--repeat N] [--json] PATH...
// The window runs from now (local time, default: the current minute) to the same time N days later (default 7).
// Each occurrence is one line on standard output, ordered by start as the menu shows them: "YYYY-MM-DD HH:MM
// title" in local time, or "YYYY-MM-DD title" for an all-day one. With --json the output is instead a JSON
// array with one object per occurrence (one a line), {"start", "end", "allDay", "title", "location",
// "calendar"}: start and end in ISO 8601 local time with their UTC offset ("2017-03-08T10:00:00-05:00"), a
// missing location or calendar as null. The fetch times go to standard error: the cold one (every file read
// and parsed in the background, then the first answer) and the median of the next --repeat ones (default
// 20; 0: none, for timing the whole process), served from memory while the files are unchanged.
#include <platform/core/Date.h>
#include <platform/eventstore/EventStore.h>
#include <platform/eventstore/qt/CalendarAccessRecord.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

int usage()
{
    std::fprintf(stderr, "usage: list-events [--now \"YYYY-MM-DD HH:MM\"] [--days N] [--repeat N] [--json] PATH...\n");
    return 2;
}

platform::Date dateOf(const QDateTime& time)
{
    return platform::Date::dateWithTimeIntervalSince1970(static_cast<double>(time.toSecsSinceEpoch()));
}

double millisecondsOf(const std::chrono::steady_clock::duration& duration)
{
    return std::chrono::duration<double, std::milli>(duration).count();
}

std::vector<std::shared_ptr<platform::Event>> timedFetch(
    const platform::EventStore& store, const platform::EventPredicate& predicate, double& milliseconds)
{
    const auto begin = std::chrono::steady_clock::now();
    std::vector<std::shared_ptr<platform::Event>> events = store.eventsMatchingPredicate(predicate);
    milliseconds = millisecondsOf(std::chrono::steady_clock::now() - begin);
    return events;
}

std::string lineOf(const platform::Event& event)
{
    const QDateTime start
        = QDateTime::fromSecsSinceEpoch(static_cast<qint64>(event.startDate().timeIntervalSince1970()), Qt::LocalTime);
    const QString when = start.toString(event.isAllDay() ? "yyyy-MM-dd" : "yyyy-MM-dd HH:mm");
    return when.toStdString() + " " + event.title();
}

// An instant as local time with its UTC offset: "2017-03-08T10:00:00-05:00".
QString isoTime(platform::Date date)
{
    const QDateTime local
        = QDateTime::fromSecsSinceEpoch(static_cast<qint64>(date.timeIntervalSince1970()), Qt::LocalTime);
    const int offset = local.offsetFromUtc();
    const int minutes = std::abs(offset) / 60;
    return local.toString("yyyy-MM-ddTHH:mm:ss") + (offset < 0 ? '-' : '+')
        + QString::asprintf("%02d:%02d", minutes / 60, minutes % 60);
}

// A JSON string; text that is not UTF-8 has its bad bytes replaced, so the output stays valid JSON.
QString jsonString(const QString& text)
{
    QString quoted = "\"";
    for (QChar c : text) {
        if (c == '"' || c == '\\')
            quoted += QString('\\') + c;
        else if (c.unicode() < 0x20)
            quoted += QString::asprintf("\\u%04x", c.unicode());
        else
            quoted += c;
    }
    return quoted + '"';
}

QString jsonString(const std::optional<std::string>& text)
{
    return text ? jsonString(QString::fromStdString(*text)) : QString("null");
}

std::string jsonOf(const platform::Event& event)
{
    const std::optional<std::string> calendar
        = event.calendar() ? std::optional(event.calendar()->title()) : std::nullopt;
    const QString object = "{\"start\": " + jsonString(isoTime(event.startDate())) + ", \"end\": "
        + jsonString(isoTime(event.endDate())) + ", \"allDay\": " + (event.isAllDay() ? "true" : "false")
        + ", \"title\": " + jsonString(QString::fromStdString(event.title()))
        + ", \"location\": " + jsonString(event.location()) + ", \"calendar\": " + jsonString(calendar) + "}";
    return object.toStdString();
}

void printJson(const std::vector<std::shared_ptr<platform::Event>>& events)
{
    std::printf("[");
    for (std::size_t i = 0; i < events.size(); ++i)
        std::printf("%s\n%s", i == 0 ? "" : ",", jsonOf(*events[i]).c_str());
    std::printf("%s]\n", events.empty() ? "" : "\n");
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    QDateTime now = QDateTime::currentDateTime();
    now.setTime(QTime(now.time().hour(), now.time().minute()));
    int days = 7;
    int repeat = 20;
    bool json = false;
    std::vector<std::string> paths;
    const QStringList arguments = QCoreApplication::arguments();
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        const bool hasValue = i + 1 < arguments.size();
        if (argument == "--now" && hasValue) {
            now = QDateTime::fromString(arguments[++i], "yyyy-MM-dd HH:mm");
            if (!now.isValid())
                return usage();
        } else if ((argument == "--days" || argument == "--repeat") && hasValue) {
            bool ok = false;
            (argument == "--days" ? days : repeat) = arguments[++i].toInt(&ok);
            if (!ok)
                return usage();
        } else if (argument == "--json") {
            json = true;
        } else if (argument.startsWith("--")) {
            return usage();
        } else {
            paths.push_back(argument.toStdString());
        }
    }
    if (paths.empty() || days <= 0 || repeat < 0)
        return usage();

    // The store reads only what its access record allows; this tool's record lives and goes with it.
    QTemporaryDir config;
    setenv("XDG_CONFIG_HOME", config.path().toLocal8Bit().constData(), 1);
    if (platform::CalendarAccessRecord::record(true))
        return 1;
    platform::EventStore::overrideCalendarPaths(paths);

    platform::EventStore store;
    const platform::EventPredicate predicate
        = store.predicateForEventsWithStartDate(dateOf(now), dateOf(now.addDays(days)), std::nullopt);
    // Cold: the calendars read (in the background, as the program reads them) and the first answer.
    const auto begin = std::chrono::steady_clock::now();
    store.eventsMatchingPredicate(predicate);
    platform::EventStore::waitUntilCalendarsAreRead();
    double fetch = 0;
    std::vector<std::shared_ptr<platform::Event>> events = timedFetch(store, predicate, fetch);
    const double cold = millisecondsOf(std::chrono::steady_clock::now() - begin);
    // In the order the menu shows them.
    std::stable_sort(events.begin(), events.end(),
        [](const auto& a, const auto& b) { return a->compareStartDateWithEvent(*b) < 0; });
    std::vector<double> warm;
    for (int i = 0; i < repeat; ++i) {
        double milliseconds = 0;
        timedFetch(store, predicate, milliseconds);
        warm.push_back(milliseconds);
    }
    std::sort(warm.begin(), warm.end());

    if (json) {
        printJson(events);
    } else {
        for (const auto& event : events)
            std::printf("%s\n", lineOf(*event).c_str());
    }
    std::fprintf(stderr, "occurrences: %zu\ncold fetch: %.3f ms\n", events.size(), cold);
    if (!warm.empty())
        std::fprintf(stderr, "warm fetch (median of %d): %.3f ms\n", repeat, warm[warm.size() / 2]);
    return 0;
}
