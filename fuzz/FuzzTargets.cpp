#include "FuzzTargets.h"

#include "StandInNetwork.h"

#include <app/AppDelegate.h>

#include <platform/core/Date.h>
#include <platform/defaults/UserDefaults.h>
#include <platform/eventstore/EventStore.h>
#include <platform/eventstore/ics/IcsEventSource.h>
#include <platform/eventstore/index/CalendarSnapshot.h>
#include <platform/eventstore/network/CalendarSubscription.h>
#include <platform/graphics/Color.h>
#include <platform/statusbar/StatusBar.h>
#include <platform/time/DateFormatter.h>

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <memory>
#include <string>

namespace {

// One folder and one delegate for the whole run: fuzzers call these functions many thousand times.
std::unique_ptr<QTemporaryDir> folder;
std::shared_ptr<AppDelegate> delegate;
std::unique_ptr<StandInNetwork> network;

QTemporaryDir& workFolder()
{
    if (!folder)
        folder = std::make_unique<QTemporaryDir>();
    return *folder;
}

std::string writeInput(const QString& name, const std::uint8_t* data, std::size_t size)
{
    QString path = workFolder().path() + "/" + name;
    QFile::remove(path);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    return path.toStdString();
}

} // namespace

namespace fuzz {

int icsIngest(const std::uint8_t* data, std::size_t size)
{
    (void)icsEventCount(data, size);
    return 0;
}

std::size_t icsEventCount(const std::uint8_t* data, std::size_t size)
{
    // Straight to the parse and a snapshot of its calendar, on this thread, as a source of calendars hands
    // them to the store: the store's own path adds a file, a scan and reading threads for every input, most
    // of an input's cost, and reads none of its bytes.
    platform::IcsParseProblems problems;
    const std::shared_ptr<const platform::IcsEventSource> source
        = platform::IcsEventSource::parse(std::string_view(reinterpret_cast<const char*>(data), size), problems);
    if (!source)
        return 0;
    const auto calendar = std::make_shared<const platform::EventCalendar>(
        "/fuzz/input.ics", source->calendarName().value_or("Input"), platform::Color::textColor());
    const auto snapshot = platform::CalendarSnapshot::withCalendars({ { calendar, { source } } });
    std::size_t count = 0;
    // A window around the input's likely dates and one around now.
    for (double start : { 5.0e8, platform::Date::now().timeIntervalSinceReferenceDate() }) {
        std::vector<std::shared_ptr<platform::Event>> events;
        snapshot->collectEvents({ platform::Date(start), platform::Date(start + 7 * 86400), std::nullopt }, events);
        for (const auto& event : events) {
            (void)event->title().size();
            ++count;
        }
    }
    return count;
}

int datePattern(const std::uint8_t* data, std::size_t size)
{
    std::string pattern(reinterpret_cast<const char*>(data), size);
    platform::DateFormatter formatter;
    formatter.setDateFormat(pattern);
    (void)formatter.stringFromDate(platform::Date(5.0e8));
    formatter.setLenient(false);
    (void)formatter.stringFromDate(platform::Date(-6.3e10));
    if (!delegate)
        delegate = std::make_shared<AppDelegate>();
    (void)delegate->getDay(platform::Date(5.0e8));
    // The pattern as the program takes it: the panel's title at the next tick.
    delegate->dateFormatter()->setDateFormat(pattern);
    delegate->updateTime();
    return 0;
}

int storeFile(const std::uint8_t* data, std::size_t size)
{
    QDir().mkpath(workFolder().path() + "/store");
    std::string path = writeInput("store/settings.json", data, size);
    for (const QString& aside : QDir(workFolder().path() + "/store").entryList({ "settings.json.corrupt-*" }))
        QFile::remove(workFolder().path() + "/store/" + aside);
    {
        platform::UserDefaults store(path);
        for (const char* key :
            { "showIcon", "startAtLogin", "showEvents", "dateFormat", "setupDone", "calendarPaths" }) {
            (void)store.boolForKey(key);
            (void)store.stringForKey(key);
            (void)store.stringArrayForKey(key);
            (void)store.objectForKey(key);
        }
        store.setBool(true, "fuzzWrite");
    }
    // A store's file watch goes with deleteLater(); the fuzzer runs no event loop that would take it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return 0;
}

int subscriptionAnswer(const std::uint8_t* data, std::size_t size)
{
    (void)subscriptionEventCount(data, size);
    return 0;
}

std::size_t subscriptionEventCount(const std::uint8_t* data, std::size_t size)
{
    if (!network)
        network = std::make_unique<StandInNetwork>();
    network->setAnswer(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    // Made afresh for each input: it starts from the copy the last input left.
    platform::CalendarSubscription subscription("https://calendar.example/team.ics", *network, [] {});
    // Once its copy is read, and later than the copy (fetched at the last input's time) allows for, so that
    // every input is fetched.
    while (subscription.isReading())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    static double ahead = 0;
    ahead += 2 * platform::CalendarSubscription::refreshInterval;
    subscription.fetchIfDue(platform::Date::now().dateByAddingTimeInterval(ahead));
    while (subscription.isReading())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    if (!subscription.contents())
        return 0;
    std::vector<std::shared_ptr<platform::Event>> events;
    platform::CalendarSnapshot::withCalendars({ *subscription.contents() })
        ->collectEvents({ platform::Date(5.0e8), platform::Date(5.0e8 + 7 * 86400), std::nullopt }, events);
    return events.size();
}

} // namespace fuzz
