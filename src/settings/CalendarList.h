#pragma once

#include <platform/defaults/UserDefaults.h>
#include <platform/eventstore/EventCalendar.h>
#include <platform/ui/ListView.h>

#include <memory>
#include <string>
#include <vector>

// The preferences' list of every calendar found, from every source, each with its colour, name, kind and a
// checkbox; unticking one keeps its identity in "hiddenCalendars", so that the choice survives restarts
// and renames.
class CalendarList {
public:
    explicit CalendarList(std::shared_ptr<platform::UserDefaults> prefs);

    void show(const std::weak_ptr<platform::ListView>& list);
    // The user ticked or unticked a calendar of the list.
    void calendarSwitched(const platform::ListView& list);

    // What the list shows: every calendar found, and whether it is switched off.
    struct Entry {
        std::shared_ptr<const platform::EventCalendar> calendar;
        bool hidden;
    };
    std::vector<Entry> entries() const;

    static std::string kindName(platform::CalendarSourceKind kind);

private:
    std::vector<std::string> hiddenCalendars() const;

    std::shared_ptr<platform::UserDefaults> prefs_;
    // The calendars as last shown, in the list's order.
    std::vector<std::shared_ptr<const platform::EventCalendar>> shown_;
};
