#include "FuzzTargets.h"

#include <app/AppDelegate.h>

#include <platform/Date.h>
#include <platform/DateFormatter.h>
#include <platform/EventStore.h>
#include <platform/StatusBar.h>
#include <platform/UserDefaults.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <memory>
#include <string>

namespace {

// One folder and one delegate for the whole run: fuzzers call these functions many thousand times.
std::unique_ptr<QTemporaryDir> folder;
std::shared_ptr<AppDelegate> delegate;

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
    std::string path = writeInput("input.ics", data, size);
    platform::EventStore::overrideCalendarPaths(std::vector<std::string> { path });
    platform::EventStore store;
    // A window around the input's likely dates and one around now.
    for (double start : { 5.0e8, platform::Date::now().timeIntervalSinceReferenceDate() }) {
        auto predicate = store.predicateForEventsWithStartDate(
            platform::Date(start), platform::Date(start + 7 * 86400), std::nullopt);
        for (const auto& event : store.eventsMatchingPredicate(predicate))
            (void)event->title().size();
    }
    return 0;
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
    return 0;
}

int storeFile(const std::uint8_t* data, std::size_t size)
{
    QDir().mkpath(workFolder().path() + "/store");
    std::string path = writeInput("store/settings.json", data, size);
    for (const QString& aside : QDir(workFolder().path() + "/store").entryList({ "settings.json.corrupt-*" }))
        QFile::remove(workFolder().path() + "/store/" + aside);
    platform::UserDefaults store(path);
    for (const char* key : { "showIcon", "startAtLogin", "showEvents", "dateFormat", "setupDone", "calendarPaths" }) {
        (void)store.boolForKey(key);
        (void)store.stringForKey(key);
        (void)store.stringArrayForKey(key);
        (void)store.objectForKey(key);
    }
    store.setBool(true, "fuzzWrite");
    return 0;
}

} // namespace fuzz
