#pragma once

#include "CalendarList.h"
#include "HolidayRegionList.h"
#include "WorldClockList.h"

#include <platform/core/ActionTable.h>
#include <platform/core/Timer.h>
#include <platform/defaults/UserDefaults.h>
#include <platform/time/DateFormatter.h>
#include <platform/ui/Button.h>
#include <platform/ui/ListView.h>
#include <platform/ui/PopUpButton.h>
#include <platform/ui/TextField.h>
#include <platform/ui/TextFieldDelegate.h>
#include <platform/ui/ViewController.h>

#include <memory>
#include <string>
#include <vector>

// The preferences window's controller. It acts on the program only through the settings store: the
// program follows each write through its observers.
class PrefsViewController final : public platform::ViewController, public platform::TextFieldDelegate {
public:
    PrefsViewController();
    ~PrefsViewController() override;

    // Makes the class known to the interface files under its name.
    static void registerControllerClass();

    void viewDidLoad() override;
    void controlTextDidChange(platform::TextField& field) override;
    void checkboxPressed(platform::Object* sender);
    void dateFormatChanged(platform::Object* sender);
    void helpButtonPressed(platform::Object* sender);
    // Stores the picked first weekday: the region's (0) or Sunday (1) to Saturday (7).
    void firstWeekdayChanged(platform::Object* sender);
    // Stores the picked holiday region, or none.
    void holidayRegionChanged(platform::Object* sender);
    // Stores the picked length of the upcoming events' span, 1 to 31 days.
    void upcomingDaysChanged(platform::Object* sender);
    void setupTimer();
    void updateTime();
    void viewWillDisappear() override;

    // The calendars section: the store's calendarPaths, or the default folder while the key is absent.
    void addCalendarFolder(platform::Object* sender);
    void addCalendarFile(platform::Object* sender);
    void removeCalendar(platform::Object* sender);
    std::vector<std::string> calendarPathsShown() const;
    // Subscriptions by address ("calendarURLs"), listed after the paths with their credentials masked.
    void addCalendarURL(platform::Object* sender);
    std::vector<std::string> calendarURLsShown() const;
    // A calendar of the list of every calendar found was switched on or off.
    void calendarSwitched(platform::Object* sender);
    // After a refusal, the list says so and "Allow access…" asks again.
    void allowCalendarAccess(platform::Object* sender);
    const CalendarList& calendars() const { return calendars_; }
    // The world clocks: Add… asks for a place, Remove takes out the selected one.
    void addWorldClock(platform::Object* sender);
    void removeWorldClock(platform::Object* sender);
    WorldClockList& worldClocks() { return worldClocks_; }

    bool tryToPerform(const platform::Selector& action, platform::Object* sender) override;
    bool respondsToSelector(const platform::Selector& action) const override;

    std::weak_ptr<platform::TextField> sampleDate;
    std::weak_ptr<platform::TextField> dateFormat;
    std::weak_ptr<platform::Button> iconCheckbox;
    std::weak_ptr<platform::Button> loginCheckbox;
    std::weak_ptr<platform::Button> upcomingCheckbox;
    std::weak_ptr<platform::ListView> calendarPaths;
    std::weak_ptr<platform::ListView> calendarList;
    std::weak_ptr<platform::ListView> worldClockList;
    std::weak_ptr<platform::PopUpButton> firstWeekdayPopUp;
    std::weak_ptr<platform::PopUpButton> upcomingDaysPopUp;
    std::weak_ptr<platform::PopUpButton> holidayRegionPopUp;
    std::weak_ptr<platform::Button> weekNumbersCheckbox;
    std::weak_ptr<platform::Button> localeFormatsCheckbox;
    std::weak_ptr<platform::Button> marksCheckbox;
    std::weak_ptr<platform::Button> remindersCheckbox;
    std::weak_ptr<platform::Button> allowAccessButton;

    const std::shared_ptr<platform::UserDefaults>& prefs() const { return prefs_; }
    const std::shared_ptr<platform::Timer>& timer() const { return timer_; }

    static constexpr const char* helpPage = "https://www.unicode.org/reports/tr35/tr35-10.html#Date_Format_Patterns";

private:
    static const platform::ActionTable<PrefsViewController>& actions();
    void storePattern();
    void showFirstWeekday();
    void showUpcomingDays();
    void showCalendarPaths();
    void showCalendars();
    void storeCalendarPaths(const std::vector<std::string>& paths);

    std::shared_ptr<platform::UserDefaults> prefs_;
    std::shared_ptr<platform::DateFormatter> dateFormatter_;
    std::shared_ptr<platform::Timer> timer_;
    CalendarList calendars_;
    WorldClockList worldClocks_;
    HolidayRegionList holidayRegions_;
};
