#include "ThunderbirdCalendarSource.h"

#include "ThunderbirdDatabase.h"
#include "ThunderbirdEvents.h"
#include "ThunderbirdProfile.h"
#include "ThunderbirdRegistry.h"
#include <platform/core/FaultLine.h>
#include <platform/core/FileSystem.h>
#include <platform/core/MainThread.h>
#include <platform/eventstore/ics/IcsCalendarContents.h>
#include <platform/eventstore/ics/IcsParseProblems.h>
#include <platform/eventstore/index/CalendarColor.h>
#include <platform/eventstore/index/CalendarSnapshot.h>
#include <platform/eventstore/qt/CalendarFolderWatcher.h>

#include <QCoreApplication>
#include <QDir>
#include <QThreadPool>
#include <QTimer>

#include <malloc.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>

namespace platform {

namespace {

    // The watcher's name for this source.
    const std::string watchName = "thunderbird";
    // Thunderbird writes an event in several steps (the database's -wal, then prefs.js for a new calendar):
    // one reading once it is done.
    constexpr int quietSpellMilliseconds = 200;
    constexpr std::int64_t prefsLimit = 16 << 20;

    bool isFolder(const std::string& path)
    {
        struct stat status;
        return ::stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
    }

    // The folder itself, or the nearest one above it that exists: where it would appear.
    std::string nearestFolder(std::string path)
    {
        while (!isFolder(path) && path.size() > 1)
            path = FileSystem::folderOf(path);
        return path;
    }

    std::string nameOf(const std::string& path) { return path.substr(path.rfind('/') + 1); }

    // The changes that can change what is read: a profile root or a folder on the way to one appearing or
    // going, profiles.ini, prefs.js, and the calendar databases with their companions.
    bool concerns(const std::string& path, const std::vector<std::string>& roots)
    {
        const std::string name = nameOf(path);
        if (name == "profiles.ini" || name == "prefs.js" || name == "calendar-data" || name.starts_with("local.sqlite")
            || name.starts_with("cache.sqlite"))
            return true;
        return std::any_of(roots.begin(), roots.end(), [&](const std::string& root) {
            return root == path || (root.starts_with(path) && root[path.size()] == '/')
                || (path.starts_with(root) && path[root.size()] == '/'
                    && path.find('/', root.size() + 1) == std::string::npos);
        });
    }

} // namespace

// Outlives the source while a reading is under way: what a reading hands back to a source that has gone is
// dropped.
struct ThunderbirdCalendarSource::Alive {
    ThunderbirdCalendarSource* source;
};

// What one reading found, made on a thread of the pool.
struct ThunderbirdCalendarSource::Reading {
    struct Database {
        // Why it could not be read; the events below are of no use then.
        std::string problem;
        // What of its rows could not be read as events.
        std::string damage;
        std::map<std::string, std::shared_ptr<const IcsEventSource>> sources;
    };

    // The profile's calendar-data folder; empty without a profile.
    std::string calendarData;
    // The calendars shown, in Thunderbird's order: those switched on that have a database.
    std::vector<ThunderbirdRegistry::Calendar> calendars;
    std::map<std::string, Database> databases;
    // prefs.js, when it is there but cannot be read, and why.
    std::string prefsPath;
    std::string prefsProblem;
    bool watched = false;

    static Reading of(const std::string& home, CalendarFolderWatcher* watcher)
    {
        Reading reading;
        const std::vector<std::string> roots = ThunderbirdProfile::roots(home);
        std::vector<std::string> folders;
        for (const std::string& root : roots)
            folders.push_back(nearestFolder(root));
        if (std::optional<std::string> profile = ThunderbirdProfile::find(roots)) {
            reading.calendarData = *profile + "/calendar-data";
            folders.push_back(*profile);
            folders.push_back(reading.calendarData);
            reading.readProfile(*profile);
        }
        if (watcher) {
            const CalendarFolderWatcher::Watched watched = watcher->watch(watchName, folders);
            reading.watched = watched.complete && watcher->isActive();
        }
        return reading;
    }

    void readProfile(const std::string& profile)
    {
        const FileSystem::Contents prefs = FileSystem::readFile(profile + "/prefs.js", prefsLimit);
        if (!prefs.text) {
            if (prefs.error != ENOENT) {
                prefsPath = profile + "/prefs.js";
                prefsProblem = prefs.problem;
            }
            return;
        }
        for (ThunderbirdRegistry::Calendar& calendar : ThunderbirdRegistry::calendars(*prefs.text)) {
            if (!calendar.disabled && !calendar.databaseName().empty())
                calendars.push_back(std::move(calendar));
        }
        for (const ThunderbirdRegistry::Calendar& calendar : calendars) {
            const std::string path = calendarData + "/" + calendar.databaseName();
            if (!databases.contains(path))
                databases[path] = readDatabase(path);
        }
    }

    Database readDatabase(const std::string& path) const
    {
        Database database;
        ThunderbirdDatabase::Contents contents = ThunderbirdDatabase::read(path);
        database.problem = contents.problem;
        if (!database.problem.empty())
            return database;
        IcsParseProblems problems;
        for (const ThunderbirdRegistry::Calendar& calendar : calendars) {
            if (calendarData + "/" + calendar.databaseName() != path)
                continue;
            std::vector<const ThunderbirdDatabase::Item*> items;
            for (const ThunderbirdDatabase::Item& item : contents.items) {
                if (item.calendar == calendar.id)
                    items.push_back(&item);
            }
            database.sources[calendar.id] = ThunderbirdEvents::read(items, problems);
        }
        if (problems.any())
            database.damage = problems.describe();
        return database;
    }
};

ThunderbirdCalendarSource::ThunderbirdCalendarSource()
    : alive_(std::make_shared<Alive>(Alive { this }))
{
}

ThunderbirdCalendarSource::~ThunderbirdCalendarSource()
{
    alive_->source = nullptr;
    if (watcher_)
        watcher_->stopReporting();
}

void ThunderbirdCalendarSource::prepareFetch()
{
    if (!started_)
        start();
    // Changes no watch reports are looked for at every fetch.
    else if (!watched_)
        read();
}

std::shared_ptr<const CalendarSourceSnapshot> ThunderbirdCalendarSource::snapshot() const { return snapshot_; }

bool ThunderbirdCalendarSource::isReading() const { return reading_ || (quietSpell_ && quietSpell_->isActive()); }

void ThunderbirdCalendarSource::start()
{
    started_ = true;
    home_ = QDir::homePath().toStdString();
    if (QCoreApplication::instance()) {
        quietSpell_ = std::make_unique<QTimer>();
        quietSpell_->setSingleShot(true);
        quietSpell_->setInterval(quietSpellMilliseconds);
        QObject::connect(quietSpell_.get(), &QTimer::timeout, [this] { read(); });
        watcher_ = std::make_shared<CalendarFolderWatcher>(
            [this](const std::string&, const std::string& path) { changeSeen(path); });
    }
    read();
}

void ThunderbirdCalendarSource::read()
{
    if (reading_) {
        readAgain_ = true;
        return;
    }
    reading_ = true;
    if (!QCoreApplication::instance()) {
        install(Reading::of(home_, nullptr));
        return;
    }
    QThreadPool::globalInstance()->start([alive = std::weak_ptr<Alive>(alive_), home = home_, watcher = watcher_] {
        Reading reading = Reading::of(home, watcher.get());
        // The database's copy and the rows' text, freed on this thread, go back to the system.
        malloc_trim(0);
        performOnMainThread([alive, reading = std::move(reading)]() mutable {
            if (auto live = alive.lock(); live && live->source)
                live->source->install(std::move(reading));
        });
    });
}

void ThunderbirdCalendarSource::install(Reading reading)
{
    reading_ = false;
    watched_ = reading.watched;
    std::map<std::string, std::map<std::string, std::shared_ptr<const IcsEventSource>>> kept;
    std::map<std::string, std::string> problems;
    for (auto& [path, database] : reading.databases) {
        const bool failed = !database.problem.empty();
        kept[path] = failed ? kept_[path] : std::move(database.sources);
        std::string& problem = problems["Thunderbird calendar database " + path];
        problem = failed ? database.problem : database.damage;
        if (failed && !kept[path].empty())
            problem += "; its last events are kept";
    }
    if (!reading.prefsProblem.empty())
        problems["Thunderbird's calendar list " + reading.prefsPath] = reading.prefsProblem;
    report(problems);
    kept_ = std::move(kept);

    std::vector<IcsCalendarContents> calendars;
    for (const ThunderbirdRegistry::Calendar& calendar : reading.calendars) {
        const Color color = CalendarColor::parse(calendar.color).value_or(CalendarColor::forPath(calendar.id));
        IcsCalendarContents contents { std::make_shared<const EventCalendar>(
                                           calendar.id, calendar.name, color, CalendarSourceKind::Thunderbird),
            {} };
        const auto& sources = kept_[reading.calendarData + "/" + calendar.databaseName()];
        if (auto found = sources.find(calendar.id); found != sources.end() && found->second)
            contents.sources.push_back(found->second);
        calendars.push_back(std::move(contents));
    }
    snapshot_ = CalendarSnapshot::withCalendars(calendars);
    announceChange();
    if (readAgain_) {
        readAgain_ = false;
        read();
    }
}

void ThunderbirdCalendarSource::changeSeen(const std::string& path)
{
    if (quietSpell_ && concerns(path, ThunderbirdProfile::roots(home_)))
        quietSpell_->start();
}

// One line for each problem as it comes, and one as it goes.
void ThunderbirdCalendarSource::report(const std::map<std::string, std::string>& problems)
{
    for (const auto& [where, problem] : problems) {
        auto said = problems_.find(where);
        if (!problem.empty() && (said == problems_.end() || said->second != problem))
            reportFault(where + ": " + problem);
    }
    for (const auto& [where, problem] : problems_) {
        auto now = problems.find(where);
        if (now == problems.end() || now->second.empty())
            reportFault(where + " can be read again");
    }
    problems_.clear();
    for (const auto& [where, problem] : problems) {
        if (!problem.empty())
            problems_.emplace(where, problem);
    }
}

} // namespace platform
