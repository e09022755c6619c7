/*
 * Drives the preferences window: it fills the controls from the settings store when the view
 * loads, and writes to the store as they send their actions. The storyboard hands the controls
 * over by outlet name, viewDidLoad() fills them, and commands reach the handlers through the table
 * in actions(). The calendar, world clock and holiday region lists are left to helpers that share
 * prefs_. A repeating timer and the text delegate both redraw the sample date through
 * dateFormatter_, so a pattern is previewed before it is stored. Controls are held weakly and
 * locked at each use, so a missing one is skipped.
 */
#include "PrefsViewController.h"

#include "DefaultOnSwitch.h"
#include "FirstWeekday.h"
#include "PreferenceKeys.h"
#include "WholeNumberSetting.h"
#include <app/Commands.h>

#include <platform/core/Date.h>
#include <platform/core/FaultLine.h>
#include <platform/core/LocalizedString.h>
#include <platform/core/MainThread.h>
#include <platform/core/NotificationCenter.h>
#include <platform/core/RunLoop.h>
#include <platform/desktop/Workspace.h>
#include <platform/eventstore/EventStore.h>
#include <platform/time/Calendar.h>
#include <platform/ui/OpenPanel.h>
#include <platform/ui/Storyboard.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>

using namespace platform;

namespace {

constexpr const char* calendarPathsKey = settings::calendarPaths;

// Whether a stored path (a leading "~" is the home folder) names something that exists.
bool pathExists(const std::string& path)
{
    std::string expanded = path;
    const char* home = std::getenv("HOME");
    // Only the user's own home is expanded: with HOME as /home/a, "~/cal" becomes "/home/a/cal",
    // while "~b/cal" stays as it is.
    if (home && (path == "~" || path.rfind("~/", 0) == 0))
        expanded = home + path.substr(1);
    // With an error code, exists() answers false for a path it cannot examine instead of throwing.
    std::error_code error;
    return std::filesystem::exists(expanded, error);
}

} // namespace

// prefs_ is handed to the three list helpers, so it has to be declared before them: members are
// initialised in the order of declaration, not in the order written here.
PrefsViewController::PrefsViewController()
    : prefs_(UserDefaults::standardUserDefaults())
    , dateFormatter_(std::make_shared<DateFormatter>())
    , timer_(std::make_shared<Timer>())
    , calendars_(prefs_)
    , worldClocks_(prefs_)
    , holidayRegions_(prefs_)
{
}

PrefsViewController::~PrefsViewController()
{
    // The observer added in viewDidLoad() captures a bare this, so it must be gone before the
    // object is.
    NotificationCenter::defaultCenter().removeObserver(this);
    if (timer_)
        timer_->invalidate();
}

// Registers a factory and a connector under the class name; the connector gets one outlet at a
// time and tells by the outlet's name which member receives the control.
void PrefsViewController::registerControllerClass()
{
    Storyboard::ControllerClass controllerClass;
    controllerClass.make = [] { return std::make_shared<PrefsViewController>(); };
    controllerClass.connect
        = [](ViewController& controller, const std::string& outlet, const std::shared_ptr<View>& control) {
              // Relies on make above producing only this class, as static_cast checks nothing.
              auto& self = static_cast<PrefsViewController&>(controller);
              // A control of another type casts to null, which leaves the outlet's weak pointer
              // empty, and the code that locks it later then skips it.
              auto field = std::dynamic_pointer_cast<TextField>(control);
              auto button = std::dynamic_pointer_cast<Button>(control);
              if (outlet == "sampleDate" && field)
                  self.sampleDate = field;
              else if (outlet == "dateFormat" && field)
                  self.dateFormat = field;
              else if (outlet == "iconCheckbox" && button)
                  self.iconCheckbox = button;
              else if (outlet == "loginCheckbox" && button)
                  self.loginCheckbox = button;
              else if (outlet == "upcomingCheckbox" && button)
                  self.upcomingCheckbox = button;
              else if (outlet == "calendarPaths")
                  self.calendarPaths = std::dynamic_pointer_cast<ListView>(control);
              else if (outlet == "calendarList")
                  self.calendarList = std::dynamic_pointer_cast<ListView>(control);
              else if (outlet == "worldClockList")
                  self.worldClockList = std::dynamic_pointer_cast<ListView>(control);
              else if (outlet == "firstWeekdayPopUp")
                  self.firstWeekdayPopUp = std::dynamic_pointer_cast<PopUpButton>(control);
              else if (outlet == "holidayRegionPopUp")
                  self.holidayRegionPopUp = std::dynamic_pointer_cast<PopUpButton>(control);
              else if (outlet == "upcomingDaysPopUp")
                  self.upcomingDaysPopUp = std::dynamic_pointer_cast<PopUpButton>(control);
              else if (outlet == "weekNumbersCheckbox" && button)
                  self.weekNumbersCheckbox = button;
              else if (outlet == "localeFormatsCheckbox" && button)
                  self.localeFormatsCheckbox = button;
              else if (outlet == "marksCheckbox" && button)
                  self.marksCheckbox = button;
              else if (outlet == "remindersCheckbox" && button)
                  self.remindersCheckbox = button;
              else if (outlet == "allowAccessButton" && button)
                  self.allowAccessButton = button;
          };
    Storyboard::registerControllerClass("PrefsViewController", controllerClass);
}

void PrefsViewController::viewDidLoad()
{
    ViewController::viewDidLoad();
    std::optional<std::string> pattern = prefs_->stringForKey(settings::dateFormat);
    auto field = dateFormat.lock();
    if (field)
        field->setStringValue(pattern.value_or(""));
    // The formatter gets the optional as it is, so it can tell an absent pattern from an empty
    // one, though the field shows both as empty.
    dateFormatter_->setDateFormat(pattern);
    dateFormatter_->setLenient(false);
    if (auto sample = sampleDate.lock())
        sample->setStringValue(dateFormatter_->stringFromDate(Date::now()));
    // State 1 is ticked; checkboxPressed() reads it back the same way.
    auto setState = [this](const std::weak_ptr<Button>& checkbox, const char* key) {
        if (auto box = checkbox.lock())
            box->setState(prefs_->boolForKey(key) ? 1 : 0);
    };
    setState(iconCheckbox, settings::showIcon);
    setState(loginCheckbox, settings::startAtLogin);
    setState(upcomingCheckbox, settings::showEvents);
    setState(weekNumbersCheckbox, settings::showWeekNumbers);
    setState(localeFormatsCheckbox, settings::localeEventFormats);
    // On unless switched off.
    for (const auto& [checkbox, key] : { std::pair { marksCheckbox, settings::showEventMarks },
             std::pair { remindersCheckbox, settings::showReminders } }) {
        if (auto box = checkbox.lock())
            box->setState(settings::isSwitchedOn(*prefs_, key) ? 1 : 0);
    }
    showFirstWeekday();
    showUpcomingDays();
    holidayRegions_.show(holidayRegionPopUp);
    // shared_from_this() needs the controller to be owned by a shared_ptr already, which make in
    // registerControllerClass() sees to.
    if (field)
        field->setDelegate(std::static_pointer_cast<PrefsViewController>(shared_from_this()));
    showCalendarPaths();
    showCalendars();
    worldClocks_.show(worldClockList);
    // Calendars found while the window is open (a server that answers late) join the list.
    NotificationCenter::defaultCenter().addObserver(
        this, EventStoreChangedNotification, std::nullopt, [this](const Notification&) { showCalendars(); });
    setupTimer();
}

// Previews the typed pattern without storing it; storePattern() does that on the field's action or
// when the window goes away.
void PrefsViewController::controlTextDidChange(TextField& field)
{
    dateFormatter_->setDateFormat(field.stringValue());
    if (auto sample = sampleDate.lock())
        sample->setStringValue(dateFormatter_->stringFromDate(Date::now()));
}

// One handler serves all seven checkboxes and tells them apart by title, so a title here must
// equal the one the interface shows, or the press stores nothing.
void PrefsViewController::checkboxPressed(Object* sender)
{
    auto* box = dynamic_cast<Button*>(sender);
    if (!box)
        return;
    std::string title = box->title();
    const char* key = nullptr;
    // The titles as the interface file shows them, in the user's language.
    if (title == platform::localizedString("Show icon"))
        key = settings::showIcon;
    else if (title == platform::localizedString("Start at login"))
        key = settings::startAtLogin;
    else if (title == platform::localizedString("Show upcoming events"))
        key = settings::showEvents;
    else if (title == platform::localizedString("Show week numbers"))
        key = settings::showWeekNumbers;
    else if (title == platform::localizedString("Events in the region's date and time formats"))
        key = settings::localeEventFormats;
    else if (title == platform::localizedString("Show marks on days with events"))
        key = settings::showEventMarks;
    else if (title == platform::localizedString("Show reminders of events"))
        key = settings::showReminders;
    // An unticked box stores false rather than removing the key: the two switches that are on by
    // default go off only by a stored false.
    if (key)
        prefs_->setBool(box->state() == 1, key);
}

void PrefsViewController::storePattern()
{
    if (auto field = dateFormat.lock())
        prefs_->setObject(field->stringValue(), settings::dateFormat);
}

void PrefsViewController::dateFormatChanged(Object*) { storePattern(); }

void PrefsViewController::viewWillDisappear()
{
    // Stored here as well, for text typed but not yet confirmed by the field's action.
    storePattern();
    // A closed window leaves no timer behind.
    timer_->invalidate();
}

// The region's first weekday, named, then the seven weekdays from Sunday, in the user's language.
void PrefsViewController::showFirstWeekday()
{
    auto popUp = firstWeekdayPopUp.lock();
    if (!popUp)
        return;
    auto calendar = Calendar::currentCalendar();
    std::vector<std::string> names = calendar->weekdaySymbols();
    std::string region = platform::localizedString("Region default (%1)");
    // A firstWeekday() of 2 becomes index 1, Monday in names; a 0 would wrap to a huge index,
    // which the size check below turns away.
    auto regional = static_cast<std::size_t>(calendar->firstWeekday() - 1);
    if (auto at = region.find("%1"); at != std::string::npos && regional < names.size())
        region.replace(at, 2, names[regional]);
    std::vector<std::string> titles { region };
    titles.insert(titles.end(), names.begin(), names.end());
    popUp->removeAllItems();
    popUp->addItemsWithTitles(titles);
    // The index is the stored value itself: 0 is the region's item, 1 Sunday and 7 Saturday, so
    // the order of the items and the stored numbers must stay in step.
    popUp->selectItemAtIndex(static_cast<std::size_t>(FirstWeekday::storedValue(*prefs_)));
}

// Stores the item's index unshifted, the reverse of showFirstWeekday(); without a selection the
// preference is left alone.
void PrefsViewController::firstWeekdayChanged(Object*)
{
    auto popUp = firstWeekdayPopUp.lock();
    if (auto index = popUp ? popUp->indexOfSelectedItem() : std::nullopt)
        prefs_->setObject(static_cast<double>(*index), settings::firstWeekday);
}

// 1 to 31; while the preference is absent the seven days the list covers then, unstored until picked.
void PrefsViewController::showUpcomingDays()
{
    auto popUp = upcomingDaysPopUp.lock();
    if (!popUp)
        return;
    std::vector<std::string> titles;
    // In the locale's digits.
    auto calendar = Calendar::currentCalendar();
    for (int days = 1; days <= settings::upcomingDaysMost; ++days)
        titles.push_back(calendar->localizedNumber(days));
    popUp->removeAllItems();
    popUp->addItemsWithTitles(titles);
    int shown = WholeNumberSetting::storedValue(*prefs_, settings::upcomingDays, 1, settings::upcomingDaysMost)
                    .value_or(settings::upcomingDaysWhileAbsent);
    // Days start at 1 but indexes at 0: the seven of an absent preference selects index 6, and
    // upcomingDaysChanged() adds the 1 back.
    popUp->selectItemAtIndex(static_cast<std::size_t>(shown - 1));
}

void PrefsViewController::upcomingDaysChanged(Object*)
{
    auto popUp = upcomingDaysPopUp.lock();
    if (auto index = popUp ? popUp->indexOfSelectedItem() : std::nullopt)
        prefs_->setObject(static_cast<double>(*index + 1), settings::upcomingDays);
}

void PrefsViewController::holidayRegionChanged(Object*) { holidayRegions_.regionPicked(holidayRegionPopUp); }

void PrefsViewController::addWorldClock(Object*) { worldClocks_.add(worldClockList); }

void PrefsViewController::removeWorldClock(Object*) { worldClocks_.removeSelected(worldClockList); }

void PrefsViewController::helpButtonPressed(Object*)
{
    Workspace::sharedWorkspace().openURL(URL::URLWithString(helpPage));
}

void PrefsViewController::setupTimer()
{
    Date now = Date::now();
    double t = now.timeIntervalSinceReferenceDate();
    // Weak, as timer_ holds the closure and the controller holds timer_: a strong pointer would
    // close the circle and keep both alive.
    std::weak_ptr<ViewController> weakSelf = weak_from_this();
    // First fires 0.1 s after the next whole second, then every second: at t = 10.3, ceil gives
    // 11, so the delay is 0.7 + 0.1 = 0.8 s. The margin puts the firing past the change of second,
    // so that the text drawn is that of the new one.
    timer_ = std::make_shared<Timer>(
        now.dateByAddingTimeInterval(std::ceil(t) - t + 0.1), 1.0,
        [weakSelf] {
            if (auto self = std::static_pointer_cast<PrefsViewController>(weakSelf.lock()))
                self->updateTime();
        },
        Repeats::Yes);
    RunLoop::currentRunLoop().addTimer(timer_, RunLoopMode::Default);
}

void PrefsViewController::updateTime()
{
    if (auto sample = sampleDate.lock())
        sample->setStringValue(dateFormatter_->stringFromDate(Date::now()));
}

// The defaults stand in only while the store returns no list. The first add or removal of a path
// stores them along with the change, since both edit what is returned here.
std::vector<std::string> PrefsViewController::calendarPathsShown() const
{
    return prefs_->stringArrayForKey(calendarPathsKey).value_or(EventStore::defaultCalendarPaths());
}

// Paths first, then addresses: removeCalendar() depends on this order to turn a row into an entry
// of one list or the other.
void PrefsViewController::showCalendarPaths()
{
    auto list = calendarPaths.lock();
    if (!list)
        return;
    std::vector<ListItem> items;
    // A path that names nothing now is marked but stays listed, so that it can still be removed.
    for (const auto& path : calendarPathsShown())
        items.push_back(ListItem { .text = path, .marked = !pathExists(path) });
    // Masked for display only; the store keeps the full address.
    for (const auto& address : calendarURLsShown())
        items.push_back(ListItem { .text = EventStore::maskedCalendarAddress(address) });
    list->setItems(items);
}

std::vector<std::string> PrefsViewController::calendarURLsShown() const
{
    return prefs_->stringArrayForKey(settings::calendarURLs).value_or(std::vector<std::string> {});
}

void PrefsViewController::addCalendarURL(Object*)
{
    auto address = OpenPanel::enterText(platform::localizedString("Add Calendar URL"),
        platform::localizedString("Address of the calendar (https, http or webcal):"));
    if (!address)
        return;
    if (!EventStore::isCalendarAddress(*address)) {
        // The message carries the masked form, so that the full address does not go wherever
        // faults are reported.
        reportFault("not a calendar address (https, http or webcal): " + EventStore::maskedCalendarAddress(*address));
        return;
    }
    auto addresses = calendarURLsShown();
    // An address already listed is not added twice, but the list is still stored and shown anew.
    if (std::find(addresses.begin(), addresses.end(), *address) == addresses.end())
        addresses.push_back(*address);
    prefs_->setObject(addresses, settings::calendarURLs);
    showCalendarPaths();
    // Listing the calendars has the store take up the new address and fetch it at once.
    showCalendars();
}

// Also sets the access button, which is visible only while access is denied, so this has to run
// after a request for access is answered.
void PrefsViewController::showCalendars()
{
    calendars_.show(calendarList);
    if (auto button = allowAccessButton.lock())
        button->setHidden(
            EventStore::authorizationStatusForEntityType(EntityType::Event) != AuthorizationStatus::Denied);
}

void PrefsViewController::allowCalendarAccess(Object*)
{
    auto store = std::make_shared<EventStore>();
    std::weak_ptr<ViewController> weakSelf = weak_from_this();
    // The handler captures store to keep it alive until the answer comes, as the local pointer is
    // gone once this method returns.
    store->requestAccessAgainToEntityType(EntityType::Event, [weakSelf, store](bool, const std::optional<EventError>&) {
        // The answer may come from another thread; the window is only touched on the main thread.
        performOnMainThread([weakSelf] {
            // Locked only here, on the main thread, so that a controller gone in the meantime is
            // skipped.
            if (auto self = std::static_pointer_cast<PrefsViewController>(weakSelf.lock()))
                self->showCalendars();
        });
    });
}

void PrefsViewController::calendarSwitched(Object* sender)
{
    if (auto* list = dynamic_cast<ListView*>(sender))
        calendars_.calendarSwitched(*list);
}

void PrefsViewController::storeCalendarPaths(const std::vector<std::string>& paths)
{
    prefs_->setObject(paths, calendarPathsKey);
    showCalendarPaths();
}

void PrefsViewController::addCalendarFolder(Object*)
{
    // Without a choice the store is left untouched; a folder already listed is not doubled.
    if (auto folder = OpenPanel::chooseFolder(platform::localizedString("Add Calendar Folder"))) {
        auto paths = calendarPathsShown();
        if (std::find(paths.begin(), paths.end(), *folder) == paths.end())
            paths.push_back(*folder);
        storeCalendarPaths(paths);
    }
}

void PrefsViewController::addCalendarFile(Object*)
{
    if (auto file = OpenPanel::chooseFile(platform::localizedString("Add Calendar File"), "*.ics")) {
        auto paths = calendarPathsShown();
        if (std::find(paths.begin(), paths.end(), *file) == paths.end())
            paths.push_back(*file);
        storeCalendarPaths(paths);
    }
}

void PrefsViewController::removeCalendar(Object*)
{
    auto list = calendarPaths.lock();
    if (!list)
        return;
    auto index = list->selectedIndex();
    auto paths = calendarPathsShown();
    auto addresses = calendarURLsShown();
    if (!index || *index >= paths.size() + addresses.size())
        return;
    if (*index < paths.size()) {
        paths.erase(paths.begin() + static_cast<std::ptrdiff_t>(*index));
        storeCalendarPaths(paths);
        return;
    }
    // Address rows follow the path rows: with two paths, row 3 is address 3 - 2 = 1, the second
    // one.
    addresses.erase(addresses.begin() + static_cast<std::ptrdiff_t>(*index - paths.size()));
    prefs_->setObject(addresses, settings::calendarURLs);
    showCalendarPaths();
}

// Built once, on the first call, and shared by all controllers, as it holds member pointers and no
// object.
const ActionTable<PrefsViewController>& PrefsViewController::actions()
{
    static const ActionTable<PrefsViewController> table {
        { command::addCalendarFolder, &PrefsViewController::addCalendarFolder },
        { command::addCalendarFile, &PrefsViewController::addCalendarFile },
        { command::removeCalendar, &PrefsViewController::removeCalendar },
        { command::addCalendarURL, &PrefsViewController::addCalendarURL },
        { command::calendarSwitched, &PrefsViewController::calendarSwitched },
        { command::allowCalendarAccess, &PrefsViewController::allowCalendarAccess },
        { command::checkboxPressed, &PrefsViewController::checkboxPressed },
        { command::dateFormatChanged, &PrefsViewController::dateFormatChanged },
        { command::helpButtonPressed, &PrefsViewController::helpButtonPressed },
        { command::firstWeekdayChanged, &PrefsViewController::firstWeekdayChanged },
        { command::upcomingDaysChanged, &PrefsViewController::upcomingDaysChanged },
        { command::holidayRegionChanged, &PrefsViewController::holidayRegionChanged },
        { command::addWorldClock, &PrefsViewController::addWorldClock },
        { command::removeWorldClock, &PrefsViewController::removeWorldClock },
    };
    return table;
}

// Asks the same table as respondsToSelector(), so a new command needs only a row there for both to
// know it.
bool PrefsViewController::tryToPerform(const Selector& action, Object* sender)
{
    return actions().perform(*this, action, sender);
}

bool PrefsViewController::respondsToSelector(const Selector& action) const { return actions().responds(action); }
