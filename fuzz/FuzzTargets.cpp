#include "FuzzTargets.h"

#include <app/AppDelegate.h>

#include <platform/core/Date.h>
#include <platform/defaults/UserDefaults.h>
#include <platform/eventstore/EventStore.h>
#include <platform/statusbar/StatusBar.h>
#include <platform/time/DateFormatter.h>

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <memory>
#include <string>

namespace {

// One folder and one delegate for the whole run: fuzzers call these functions many thousand times.
std::unique_ptr<QTemporaryDir> folder;
std::shared_ptr<AppDelegate> delegate;
unsigned long calendarNumber = 0;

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

QString calendarName() { return QStringLiteral("input-%1.ics").arg(calendarNumber); }

// Calendars are read only once the user has allowed it; the fuzzer's home has no answer yet.
void grantCalendarAccess()
{
    QString record
        = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/velmora/calendar-access";
    if (QFile::exists(record))
        return;
    QDir().mkpath(QFileInfo(record).path());
    QFile file(record);
    if (file.open(QIODevice::WriteOnly))
        file.write("granted\n");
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
    grantCalendarAccess();
    // A new name for every input: the store takes a path it has seen as unchanged until its file watch
    // reports otherwise, which needs the event loop that a fuzzer does not run.
    QFile::remove(workFolder().path() + "/" + calendarName());
    ++calendarNumber;
    std::string path = writeInput(calendarName(), data, size);
    platform::EventStore::overrideCalendarPaths(std::vector<std::string> { path });
    platform::EventStore store;
    // The first fetch has the file read in the background.
    store.eventsMatchingPredicate(
        store.predicateForEventsWithStartDate(platform::Date(5.0e8), platform::Date(5.0e8 + 86400), std::nullopt));
    platform::EventStore::waitUntilCalendarsAreRead();
    std::size_t count = 0;
    // A window around the input's likely dates and one around now.
    for (double start : { 5.0e8, platform::Date::now().timeIntervalSinceReferenceDate() }) {
        auto predicate = store.predicateForEventsWithStartDate(
            platform::Date(start), platform::Date(start + 7 * 86400), std::nullopt);
        for (const auto& event : store.eventsMatchingPredicate(predicate)) {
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

} // namespace fuzz
