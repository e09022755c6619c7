#pragma once

#include <platform/core/ActionTable.h>
#include <platform/core/ApplicationDelegate.h>
#include <platform/core/Date.h>
#include <platform/core/Timer.h>
#include <platform/defaults/KeyValueObserver.h>
#include <platform/defaults/UserDefaults.h>
#include <platform/eventstore/EventStore.h>
#include <platform/graphics/Image.h>
#include <platform/statusbar/StatusBar.h>
#include <platform/statusbar/StatusItem.h>
#include <platform/time/DateFormatter.h>
#include <platform/ui/Menu.h>
#include <platform/ui/MenuDelegate.h>
#include <platform/ui/MenuItem.h>
#include <platform/ui/View.h>
#include <platform/ui/Window.h>
#include <platform/ui/WindowController.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class CalendarView;
class EventDetailsView;
class EventReminders;
class EventView;
class UpcomingEventsView;
class WorldClocksItem;

// The one object that owns everything the program keeps: the status item, its menu, the title's
// formatter, the refresh timer, the settings store and the last preferences window.
class AppDelegate final : public platform::ApplicationDelegate,
                          public platform::MenuDelegate,
                          public platform::KeyValueObserver,
                          public std::enable_shared_from_this<AppDelegate> {
public:
    AppDelegate();
    ~AppDelegate() override;

    const std::shared_ptr<platform::StatusBar>& statusBar() const { return statusBar_; }
    void setStatusBar(const std::shared_ptr<platform::StatusBar>& bar) { statusBar_ = bar; }
    const std::shared_ptr<platform::StatusItem>& statusItem() const { return statusItem_; }
    const std::shared_ptr<platform::Menu>& menu() const { return menu_; }
    void setMenu(const std::shared_ptr<platform::Menu>& menu) { menu_ = menu; }
    const std::shared_ptr<platform::MenuItem>& calendarItem() const { return calendarItem_; }
    void setCalendarItem(const std::shared_ptr<platform::MenuItem>& item) { calendarItem_ = item; }
    const std::shared_ptr<platform::MenuItem>& eventsItem() const { return eventsItem_; }
    void setEventsItem(const std::shared_ptr<platform::MenuItem>& item) { eventsItem_ = item; }
    // The world clocks' item, below the calendar's while the preference worldClocks names zones.
    const WorldClocksItem& worldClocks() const { return *worldClocks_; }
    const std::shared_ptr<platform::DateFormatter>& dateFormatter() const { return dateFormatter_; }
    const std::shared_ptr<platform::Timer>& timer() const { return timer_; }
    void setTimer(const std::shared_ptr<platform::Timer>& timer) { timer_ = timer; }
    const std::shared_ptr<platform::UserDefaults>& prefs() const { return prefs_; }
    std::uint8_t lastDay() const { return lastDay_; }
    void setLastDay(std::uint8_t day) { lastDay_ = day; }
    const std::shared_ptr<platform::WindowController>& prefsWindowController() const { return prefsWindowController_; }
    void setPrefsWindowController(const std::shared_ptr<platform::WindowController>& controller)
    {
        prefsWindowController_ = controller;
    }
    const std::string& launcherAppId() const { return launcherAppId_; }

    void applicationDidFinishLaunching(const platform::Notification& notification) override;
    void setupHelper();
    void observeValueForKeyPath(const std::optional<std::string>& keyPath, const void* object,
        const std::optional<platform::ChangeDictionary>& change, void* context) override;
    void setupTimer();
    // After a tick: the next one at the first instant the title or the events item can change.
    void scheduleNextTick();
    void setupPreferences();
    void setFirstRunValue(const platform::DefaultsValue& value, const char* key);
    void setupMenu();
    void openTimeSettings();
    void openCalendar();
    void menuWillOpen(platform::Menu& menu) override;
    void openFmtWindow();
    void checkAndRequestEventStoreAccess();
    void setupEventView(bool granted, const std::optional<platform::EventError>& error);
    std::uint8_t getDay(platform::Date date) const;
    void toggleIcon(bool flag);
    void toggleAutostart(bool enabled);
    void toggleEV(bool show);
    void quit();
    // Opens the status menu, as a click on the item does (an event of the exported menu was chosen).
    void openMenu();
    std::shared_ptr<platform::View> getEV();
    platform::Size eventsListSize() const;
    std::shared_ptr<platform::View> eventsContainer();
    std::optional<bool> reloadEventsList();
    std::shared_ptr<platform::View> getCV();
    std::shared_ptr<platform::Image> getNumberedIcon() const;
    void updateTime();
    void applicationWillTerminate(const platform::Notification& notification) override;

    bool tryToPerform(const platform::Selector& action, platform::Object* sender) override;
    bool respondsToSelector(const platform::Selector& action) const override;

    void showEventsOfDay();
    // The details of an event beside the menu, one window at a time.
    void showEventDetails(const EventView& row);
    void closeEventDetails();
    // The meeting of the event of a row or of the details window.
    void joinEvent(platform::Object* sender);
    void openEventInCalendar();
    void openEventLink(const EventDetailsView& details);
    void menuDidClose(platform::Menu& menu) override;
    // Reminders of the events' alarms, from the end of the launch on (the program; not its tools and tests).
    void enableReminders();
    const std::shared_ptr<EventReminders>& reminders() const { return reminders_; }
    const std::shared_ptr<platform::Window>& detailsWindow() const { return detailsWindow_; }

private:
    static const platform::ActionTable<AppDelegate>& actions();
    void installEventsItem();
    // The zones of worldClocks in the menu and the tooltip.
    void showWorldClocks();
    void tickNoLaterThan(platform::Date date);
    // Gives the events item a new list, with the list's plain items for panels that draw the menu.
    // True when the item shows something new.
    bool updateEventsItem();
    void updateEventsView();
    void eventStoreChanged();

    std::shared_ptr<platform::StatusBar> statusBar_;
    std::shared_ptr<platform::StatusItem> statusItem_;
    std::shared_ptr<platform::Menu> menu_;
    std::shared_ptr<platform::MenuItem> calendarItem_;
    std::shared_ptr<platform::MenuItem> eventsItem_;
    // What the two items show: the month grid of the first, the list of the events item's.
    std::shared_ptr<CalendarView> calendarView_;
    std::shared_ptr<UpcomingEventsView> eventsList_;
    // The size the list was made with.
    platform::Size eventsListFrameSize_;
    std::unique_ptr<WorldClocksItem> worldClocks_;
    std::shared_ptr<platform::DateFormatter> dateFormatter_;
    std::shared_ptr<platform::Timer> timer_;
    std::shared_ptr<platform::UserDefaults> prefs_;
    std::uint8_t lastDay_ = 0;
    std::shared_ptr<platform::WindowController> prefsWindowController_;
    std::shared_ptr<platform::Window> detailsWindow_;
    std::shared_ptr<EventReminders> reminders_;
    std::string launcherAppId_;
    // When the events item's list would show something else.
    std::optional<platform::Date> eventsExpiryDate_;
    // A calendar-access question is open and its answer has not reached the main thread yet.
    bool accessRequestPending_ = false;
};
