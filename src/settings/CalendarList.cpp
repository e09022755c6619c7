/*
 * Fills a list view with the event store's calendars and turns its ticks back into the stored set
 * of hidden identifiers. show() rebuilds the rows and, in step with them, shown_;
 * calendarSwitched() relies on that order to find the calendar behind each row, so it has to be
 * given the list last shown. Rows for pending subscriptions come after the calendars and have no
 * entry in shown_.
 */
#include "CalendarList.h"

#include "PreferenceKeys.h"

#include <platform/core/LocalizedString.h>
#include <platform/eventstore/EventStore.h>

#include <algorithm>

using namespace platform;

CalendarList::CalendarList(std::shared_ptr<UserDefaults> prefs)
    : prefs_(std::move(prefs))
{
}

std::string CalendarList::kindName(CalendarSourceKind kind)
{
    switch (kind) {
    case CalendarSourceKind::File:
        return platform::localizedString("File");
    case CalendarSourceKind::Folder:
        return platform::localizedString("Folder");
    case CalendarSourceKind::Eds:
        return platform::localizedString("Evolution Data Server");
    case CalendarSourceKind::Url:
        return platform::localizedString("Subscription");
    case CalendarSourceKind::Thunderbird:
        return platform::localizedString("Thunderbird");
    }
    // Reached only by a value outside the enumerators above; without a default label the compiler
    // can warn of a kind left out.
    return {};
}

std::vector<std::string> CalendarList::hiddenCalendars() const
{
    return prefs_->stringArrayForKey(settings::hiddenCalendars).value_or(std::vector<std::string> {});
}

std::vector<CalendarList::Entry> CalendarList::entries() const
{
    const std::vector<std::string> hidden = hiddenCalendars();
    std::vector<Entry> entries;
    for (const auto& calendar : EventStore().calendarsForEntityType(EntityType::Event)) {
        const bool off = std::find(hidden.begin(), hidden.end(), calendar->calendarIdentifier()) != hidden.end();
        entries.push_back({ calendar, off });
    }
    return entries;
}

void CalendarList::show(const std::weak_ptr<ListView>& list)
{
    auto view = list.lock();
    if (!view)
        return;
    // Cleared before the early return for refused access, so that the message row has no calendar
    // behind it and a switch then leaves the hidden set as it was.
    shown_.clear();
    std::vector<ListItem> items;
    if (EventStore::authorizationStatusForEntityType(EntityType::Event) == AuthorizationStatus::Denied) {
        view->setItems({ ListItem { .text = platform::localizedString("Velmora may not read your calendars: access was "
                                                                      "refused.") } });
        return;
    }
    for (const Entry& entry : entries()) {
        shown_.push_back(entry.calendar);
        items.push_back(ListItem { entry.calendar->title() + " — " + kindName(entry.calendar->sourceKind()), false,
            !entry.hidden, entry.calendar->color() });
    }
    // A subscription shows from the moment it is added, with its state until its calendar comes; the state
    // first, as a long address is cut at the end.
    for (const PendingCalendar& pending : EventStore().pendingCalendars()) {
        const std::string state = pending.failed ? platform::localizedString("Could not be fetched")
                                                 : platform::localizedString("Fetching…");
        items.push_back(ListItem { .text = state + " — " + EventStore::maskedCalendarAddress(pending.identifier) });
    }
    view->setItems(items);
}

void CalendarList::calendarSwitched(const ListView& list)
{
    // Calendars not listed now (a server that has not answered yet) keep their choice.
    std::vector<std::string> hidden = hiddenCalendars();
    const std::vector<ListItem>& items = list.items();
    // Stops at the shorter of the two: with three calendars and one pending row, rows 0 to 2 are
    // matched and row 3, which has no calendar, is passed over.
    for (std::size_t i = 0; i < items.size() && i < shown_.size(); ++i) {
        const std::string& identifier = shown_[i]->calendarIdentifier();
        // Erased first, so that a calendar still unticked is stored once and not again at every
        // switch.
        std::erase(hidden, identifier);
        if (items[i].checked == false)
            hidden.push_back(identifier);
    }
    // An empty set is stored as no key, which hiddenCalendars() reads back as empty.
    if (hidden.empty())
        prefs_->removeObjectForKey(settings::hiddenCalendars);
    else
        prefs_->setObject(hidden, settings::hiddenCalendars);
}
