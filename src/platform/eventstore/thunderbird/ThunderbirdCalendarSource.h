#pragma once

#include <platform/eventstore/CalendarSource.h>

#include <map>
#include <memory>
#include <string>

class QTimer;

namespace platform {

class CalendarFolderWatcher;
class IcsEventSource;

// The calendars of the user's Thunderbird profile (the default one, of the distribution's package, Flatpak
// or Snap), read and never written: the local calendars and the offline copies of network calendars, with
// the names, colours and switches of its calendar registry. Read on a thread of the pool at the first
// fetch and again after each change that the watch of the profile reports (Thunderbird writing an event
// changes the database's -wal); every fetch is served from the last reading. A database that cannot be
// read gets one line and keeps its calendars' last events. Without a profile: nothing, and no line.
class ThunderbirdCalendarSource final : public CalendarSource {
public:
    ThunderbirdCalendarSource();
    ~ThunderbirdCalendarSource() override;
    ThunderbirdCalendarSource(const ThunderbirdCalendarSource&) = delete;
    ThunderbirdCalendarSource& operator=(const ThunderbirdCalendarSource&) = delete;

    void prepareFetch() override;
    std::shared_ptr<const CalendarSourceSnapshot> snapshot() const override;
    bool isReading() const override;

private:
    struct Alive;
    struct Reading;

    void start();
    void read();
    void install(Reading reading);
    void changeSeen(const std::string& path);
    void report(const std::map<std::string, std::string>& problems);

    std::shared_ptr<Alive> alive_;
    std::shared_ptr<CalendarFolderWatcher> watcher_;
    std::unique_ptr<QTimer> quietSpell_;
    std::string home_;
    bool started_ = false;
    bool reading_ = false;
    // Every folder is watched: changes need no look at each fetch.
    bool watched_ = false;
    bool readAgain_ = false;
    // The last events read of each calendar, by database and calendar id: kept while a database fails.
    std::map<std::string, std::map<std::string, std::shared_ptr<const IcsEventSource>>> kept_;
    // The problems last said, by where they are.
    std::map<std::string, std::string> problems_;
    std::shared_ptr<const CalendarSourceSnapshot> snapshot_;
};

} // namespace platform
