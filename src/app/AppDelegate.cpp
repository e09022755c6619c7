#include "AppDelegate.h"

#include "TitleSchedule.h"

#include <app/Commands.h>
#include <calendar/CalendarView.h>
#include <calendar/WorldClocksItem.h>
#include <events/EventDetailsView.h>
#include <events/EventMenuItem.h>
#include <events/EventReminders.h>
#include <events/EventView.h>
#include <events/EventsScrollView.h>
#include <events/MeetingLinks.h>
#include <events/UpcomingEventsView.h>
#include <settings/PreferenceKeys.h>
#include <settings/PrefsViewController.h>

#include <platform/core/Application.h>
#include <platform/core/Bundle.h>
#include <platform/core/DistributedNotificationCenter.h>
#include <platform/core/FaultLine.h>
#include <platform/core/LocalizedString.h>
#include <platform/core/MainThread.h>
#include <platform/core/NotificationCenter.h>
#include <platform/core/RunLoop.h>
#include <platform/core/SystemClockWatcher.h>
#include <platform/desktop/LoginItems.h>
#include <platform/desktop/Workspace.h>
#include <platform/graphics/AttributedString.h>
#include <platform/graphics/Font.h>
#include <platform/time/Calendar.h>
#include <platform/ui/Storyboard.h>
#include <platform/ui/Window.h>

#include <algorithm>
#include <cmath>

using namespace platform;

namespace {

// The day icon is always shown as a template. Marked before it is handed to the button, so that the panel
// gets it once and tinted, never untinted first.
std::shared_ptr<Image> markedAsTemplate(std::shared_ptr<Image> icon)
{
    if (icon)
        icon->setTemplate(true);
    return icon;
}

} // namespace

AppDelegate::AppDelegate()
    : statusBar_(StatusBar::systemStatusBar())
    , menu_(std::make_shared<Menu>())
    , calendarItem_(std::make_shared<MenuItem>())
    , eventsItem_(std::make_shared<MenuItem>())
    , worldClocks_(std::make_unique<WorldClocksItem>())
    , dateFormatter_(std::make_shared<DateFormatter>())
    , timer_(std::make_shared<Timer>())
    , prefs_(UserDefaults::standardUserDefaults())
    , launcherAppId_(VELMORA_HELPER_ID)
{
    // No panel of this desktop places items by a priority: the item goes where the panel puts it.
    statusItem_ = statusBar_->statusItemWithLength(StatusItemVariableLength);
    PrefsViewController::registerControllerClass();
}

// The run loop holds a scheduled timer until it is invalidated; without this the title's timer would
// outlive the delegate and keep waking every second.
AppDelegate::~AppDelegate()
{
    if (timer_)
        timer_->invalidate();
    NotificationCenter::defaultCenter().removeObserver(this);
    DistributedNotificationCenter::defaultCenter().removeObserver(this);
}

void AppDelegate::applicationDidFinishLaunching(const Notification&)
{
    // Goes first, because the steps below read settings that a first run has yet to write.
    setupPreferences();
    // Set before the first updateTime, which would otherwise compare against a day not yet known
    // and might draw the icon a second time.
    lastDay_ = getDay(Date::now());
    auto button = statusItem_->button();
    if (button) {
        button->setImage(markedAsTemplate(getNumberedIcon()));
        button->setImagePosition(
            prefs_->boolForKey(settings::showIcon) ? ImagePosition::ImageLeft : ImagePosition::NoImage);
        button->setFrameOrigin(Point { 0, 1 });
    }
    // The pattern must be in place before updateTime makes the first title from it.
    dateFormatter_->setDateFormat(prefs_->stringForKey(settings::dateFormat));
    updateTime();
    setupMenu();
    setupTimer();
    setupHelper();
    NotificationCenter::defaultCenter().addObserver(
        this, EventStoreChangedNotification, std::nullopt, [this](const Notification&) { eventStoreChanged(); });
    // The events item is inserted at a fixed index, so the menu has to be built by now.
    checkAndRequestEventStoreAccess();
    // Null unless enableReminders was called before launching finished.
    if (reminders_)
        reminders_->start();
}

void AppDelegate::applicationWillTerminate(const Notification&)
{
    if (reminders_)
        reminders_->stop();
    // The counterpart of the addObserver loop in setupPreferences, over the same keys.
    for (const char* key : settings::observedKeys)
        prefs_->removeObserver(this, key);
}

// Settings

void AppDelegate::setupPreferences()
{
    // This is also entered when setupDone is false or not a flag, and values already stored
    // survive it: with only dateFormat in the store, that pattern stays and the other three keys
    // are filled in.
    if (!prefs_->boolForKey(settings::setupDone)) {
        setFirstRunValue(true, settings::showIcon);
        setFirstRunValue(false, settings::startAtLogin);
        setFirstRunValue(true, settings::showEvents);
        setFirstRunValue(std::string(settings::firstRunDateFormat), settings::dateFormat);
        // A setupDone of another type stays as it is, as its line on stderr says.
        const std::optional<DefaultsValue> done = prefs_->objectForKey(settings::setupDone);
        if (!done || std::holds_alternative<bool>(*done))
            prefs_->setBool(true, settings::setupDone);
    }
    // Observing starts after the first-run values are written, so those writes don't call back
    // into a delegate whose menu is not built.
    for (const char* key : settings::observedKeys)
        prefs_->addObserver(this, key, KeyValueObservingOptionNew, nullptr);
}

// A value the store already holds is the user's, whatever its type: a first-run value goes only where there
// is none.
void AppDelegate::setFirstRunValue(const DefaultsValue& value, const char* key)
{
    if (!prefs_->objectForKey(key))
        prefs_->setObject(value, key);
}

void AppDelegate::observeValueForKeyPath(
    const std::optional<std::string>& keyPath, const void*, const std::optional<ChangeDictionary>& change, void*)
{
    if (!keyPath || !change)
        return;
    auto entry = change->find(NSKeyValueChangeNewKey);
    if (entry == change->end())
        return;
    const DefaultsValue& value = entry->second;
    // A value of another type than the key's (written by hand into the store) changes nothing.
    const bool* flag = std::get_if<bool>(&value);
    if (*keyPath == settings::dateFormat) {
        if (const auto* pattern = std::get_if<std::string>(&value)) {
            dateFormatter_->setDateFormat(*pattern);
            // Shown at the next whole second's tick, which a title without seconds would otherwise skip.
            tickNoLaterThan(TitleSchedule::firstTickFrom(Date::now(), Date::now()));
        }
    } else if (*keyPath == settings::showIcon) {
        if (flag)
            toggleIcon(*flag);
    } else if (*keyPath == settings::startAtLogin) {
        if (flag)
            toggleAutostart(*flag);
    } else if (*keyPath == settings::showEvents) {
        if (flag)
            toggleEV(*flag);
    } else if (*keyPath == settings::firstWeekday) {
        if (calendarView_)
            calendarView_->calendarUpdated();
    } else if (*keyPath == settings::showWeekNumbers) {
        // The column changes the calendar's layout, which is made once per view: a new view takes it.
        if (calendarItem_->view())
            calendarItem_->setView(getCV());
    } else if (*keyPath == settings::holidayRegion) {
        if (calendarView_)
            calendarView_->calendarUpdated();
        if (menu_->indexOfItem(eventsItem_))
            updateEventsView();
    } else if (*keyPath == settings::worldClocks) {
        showWorldClocks();
    } else if (*keyPath == settings::upcomingDays) {
        // Panels that draw the exported menu show the new span without an opening.
        if (menu_->indexOfItem(eventsItem_))
            updateEventsView();
    }
}

void AppDelegate::setupHelper()
{
    for (const RunningApplication& application : Workspace::sharedWorkspace().runningApplications()) {
        const auto& identifier = application.bundleIdentifier();
        if (!identifier)
            continue;
        if (*identifier == launcherAppId_)
            DistributedNotificationCenter::defaultCenter().postNotificationName(
                HelperKillNotification, Bundle::mainBundle().bundleIdentifier());
    }
    SMLoginItemSetEnabled(launcherAppId_, prefs_->boolForKey(settings::startAtLogin));
}

void AppDelegate::toggleAutostart(bool enabled) { SMLoginItemSetEnabled(launcherAppId_, enabled); }

// Title, day icon and timer

std::uint8_t AppDelegate::getDay(Date date) const
{
    // A formatter of its own, since dateFormatter_ holds the user's pattern for the title.
    DateFormatter formatter;
    formatter.setDateFormat(std::string("d"));
    std::string text = formatter.stringFromDate(date);
    unsigned value = 0;
    // Empty text is not a number, and three digits are the most that a byte can need.
    bool readable = !text.empty() && text.size() <= 3;
    for (char c : text) {
        // Any byte outside 0 to 9 ends the reading, including the first byte of a digit that is
        // not ASCII; the calendar then supplies the day.
        if (c < '0' || c > '9') {
            readable = false;
            break;
        }
        // Builds the number digit by digit: "17" gives 1 and then 1 * 10 + 7 = 17.
        value = value * 10 + static_cast<unsigned>(c - '0');
    }
    if (readable && value <= 255)
        return static_cast<std::uint8_t>(value);
    // Digits that are not ASCII (Arabic, Devanagari, ...): the calendar knows the day all the same.
    return static_cast<std::uint8_t>(Calendar::currentCalendar()->component(CalendarUnit::Day, date));
}

std::shared_ptr<Image> AppDelegate::getNumberedIcon() const
{
    auto resource = Image::imageNamed("calendar");
    if (!resource)
        platform::reportFault("the image resource \"calendar\" is missing; the day icon shows the number only");
    // Without the resource an empty icon of 16 by 16 still gives the number a place to be drawn.
    Size size = resource ? resource->size() : Size { 16, 16 };
    auto icon = std::make_shared<Image>(size);
    TextAttributes attributes;
    attributes.alignment = TextAlignment::Center;
    attributes.font = Font::menuBarFontOfSize(9);
    AttributedString number(std::to_string(getDay(Date::now())), attributes);
    // Drawing goes into the new icon from here until unlockFocus, so the two calls must stay
    // paired.
    icon->lockFocus();
    // Drawn before the number, which would otherwise be covered.
    if (resource)
        resource->drawAtPoint(Point { 0, 0 }, Rect {}, CompositingOperation::SourceOver, 1.0);
    // The rectangle has the icon's full width, so the number is centred across it; the -7 shifts
    // it along y from where an origin of 0 would put it.
    number.drawInRect(Rect { { 0, -7 }, size });
    icon->unlockFocus();
    return icon;
}

void AppDelegate::toggleIcon(bool flag)
{
    // The image itself stays on the button and updateTime keeps it current, so showing it again
    // needs no redraw.
    if (auto button = statusItem_->button())
        button->setImagePosition(flag ? ImagePosition::ImageLeft : ImagePosition::NoImage);
}

void AppDelegate::updateTime()
{
    Date now = Date::now();
    std::string title = dateFormatter_->stringFromDate(now);
    auto button = statusItem_->button();
    if (button) {
        button->setTitle(title);
        button->setAlternateTitle(title);
        button->setToolTip(worldClocks_->toolTipAt(now));
    }
    // Panels that draw the exported menu show the events item's plain items without opening the menu.
    if (eventsExpiryDate_ && now >= *eventsExpiryDate_ && menu_->indexOfItem(eventsItem_))
        updateEventsView();
    std::uint8_t day = getDay(now);
    if (day != lastDay_) {
        lastDay_ = day;
        if (button)
            button->setImage(markedAsTemplate(getNumberedIcon()));
    }
}

void AppDelegate::setupTimer()
{
    Date now = Date::now();
    double t = now.timeIntervalSinceReferenceDate();
    double delay = std::ceil(t) - t + 0.1;
    std::weak_ptr<AppDelegate> weakSelf = weak_from_this();
    timer_ = std::make_shared<Timer>(
        now.dateByAddingTimeInterval(delay), 1.0,
        [weakSelf] {
            if (auto self = weakSelf.lock()) {
                self->updateTime();
                self->scheduleNextTick();
            }
        },
        Repeats::Yes);
    RunLoop::currentRunLoop().addTimer(timer_, RunLoopMode::Default);
    // The clock set or resumed, another zone or region: the title may change now, whatever it waits for.
    auto tickNow = [this](const Notification&) { tickNoLaterThan(Date::now()); };
    NotificationCenter::defaultCenter().addObserver(this, SystemClockDidChangeNotification, std::nullopt, tickNow);
    for (NotificationName name : { SystemTimeZoneDidChangeNotification, CurrentLocaleDidChangeNotification })
        DistributedNotificationCenter::defaultCenter().addObserver(this, name, std::nullopt, tickNow);
}

// The timer wakes the process only when the title or the events item can change.
void AppDelegate::scheduleNextTick()
{
    Date now = Date::now();
    Date next = TitleSchedule::nextTick(now, dateFormatter_->dateFormat());
    if (eventsExpiryDate_)
        next = std::min(next, TitleSchedule::firstTickFrom(*eventsExpiryDate_, now));
    timer_->setFireDate(next);
}

// A tick that is due already (waiting for the menu to close, or for the timer to see a clock set forward) comes
// at once.
void AppDelegate::tickNoLaterThan(Date date) { timer_->setFireDate(std::min(date, timer_->fireDate())); }

// Status menu and commands

void AppDelegate::setupMenu()
{
    statusItem_->setMenu(menu_);
    menu_->setMinimumWidth(160);
    calendarItem_ = menu_->addItemWithTitle("cal", std::nullopt, "");
    calendarItem_->setView(getCV());
    menu_->addItem(MenuItem::separatorItem());
    menu_->addItem(MenuItem::separatorItem());
    menu_->addItemWithTitle(platform::localizedString("Preferences..."), command::openFmtWindow, "");
    menu_->addItem(MenuItem::separatorItem());
    menu_->addItemWithTitle(platform::localizedString("Open Calendar..."), command::openCalendar, "");
    menu_->addItemWithTitle(platform::localizedString("Date & Time..."), command::openTimeSettings, "");
    menu_->addItem(MenuItem::separatorItem());
    menu_->addItemWithTitle(platform::localizedString("Quit Velmora"), command::quit, "");
    menu_->setDelegate(std::weak_ptr<MenuDelegate>(shared_from_this()));
    showWorldClocks();
}

void AppDelegate::showWorldClocks()
{
    // As wide as the calendar's item.
    const double width = calendarItem_->view() ? calendarItem_->view()->frame().size.width : 160;
    worldClocks_->zonesChanged(*menu_, width, Date::now());
    if (auto button = statusItem_->button())
        button->setToolTip(worldClocks_->toolTipAt(Date::now()));
}

std::shared_ptr<View> AppDelegate::getCV()
{
    auto calendar = CalendarView::initWithFrame(makeRect(5, -2, 150, 150));
    auto container = std::make_shared<View>();
    // 5 points on either side of the calendar, which is a column wider while it shows week numbers, and as
    // high as the calendar, which grows with the desktop's font.
    const Size size = calendar->frame().size;
    container->setFrameSize(Size { size.width + 10, size.height });
    container->addSubview(calendar);
    // The calendar item shows it from now on.
    calendarView_ = calendar;
    return container;
}

void AppDelegate::menuWillOpen(Menu&)
{
    if (calendarView_)
        calendarView_->menuWillOpen();
    // Access allowed since the launch (Allow access… in the preferences) brings the events item.
    if (EventStore::authorizationStatusForEntityType(EntityType::Event) == AuthorizationStatus::Authorized)
        installEventsItem();
    worldClocks_->updateClocks(Date::now());
    updateEventsView();
}

void AppDelegate::updateEventsView()
{
    if (EventStore::authorizationStatusForEntityType(EntityType::Event) != AuthorizationStatus::Authorized)
        return;
    if (updateEventsItem() && eventsItem_->view())
        eventsItem_->view()->display();
}

// The calendars are read in the background: the menu shows what they hold as soon as it is known, open
// or closed, as panels that draw the exported menu show the events item's plain items without opening it.
void AppDelegate::eventStoreChanged()
{
    if (calendarView_)
        calendarView_->eventsChanged();
    if (menu_->indexOfItem(eventsItem_))
        updateEventsView();
}

void AppDelegate::openFmtWindow()
{
    auto storyboard = Storyboard::storyboardWithName("Main", &Bundle::mainBundle());
    if (!storyboard)
        return;
    auto controller = std::dynamic_pointer_cast<PrefsViewController>(
        storyboard->instantiateControllerWithIdentifier("prefsViewController"));
    // Null if the identifier gives no controller or one of another class.
    if (!controller)
        return;
    auto window = Window::windowWithContentViewController(controller);
    window->setTitle(platform::localizedString("Velmora Preferences"));
    window->makeKeyAndOrderFront(this);
    // Clears the one bit for resizing and leaves the rest of the style as the window had it.
    window->setStyleMask(window->styleMask() & ~static_cast<unsigned>(StyleMaskResizable));
    // The member keeps the window controller after this function returns; a later call puts a new
    // one in its place.
    prefsWindowController_ = std::make_shared<WindowController>(window);
    prefsWindowController_->showWindow(this);
    Application::sharedApplication().activateIgnoringOtherApps(true);
}

void AppDelegate::openCalendar() { Workspace::sharedWorkspace().openURL(URL::URLWithString(CalendarApplicationURL)); }

void AppDelegate::openTimeSettings()
{
    Workspace::sharedWorkspace().openURL(URL::fileURLWithPath(DateAndTimeSettingsPath));
}

void AppDelegate::quit() { Application::sharedApplication().terminate(this); }

void AppDelegate::openMenu() { statusItem_->popUpStatusItemMenu(menu_); }

const ActionTable<AppDelegate>& AppDelegate::actions()
{
    static const ActionTable<AppDelegate> table {
        { command::openFmtWindow, &AppDelegate::openFmtWindow },
        { command::openCalendar, &AppDelegate::openCalendar },
        { command::openTimeSettings, &AppDelegate::openTimeSettings },
        { command::quit, &AppDelegate::quit },
        { command::openMenu, &AppDelegate::openMenu },
        { command::showEventsOfDay, &AppDelegate::showEventsOfDay },
        { command::showEventDetails, &AppDelegate::showEventDetails },
        { command::joinEvent, &AppDelegate::joinEvent },
        { command::openEventInCalendar, &AppDelegate::openEventInCalendar },
        { command::openEventLink, &AppDelegate::openEventLink },
    };
    return table;
}

bool AppDelegate::tryToPerform(const Selector& action, Object* sender)
{
    return actions().perform(*this, action, sender);
}

bool AppDelegate::respondsToSelector(const Selector& action) const { return actions().responds(action); }

// Calendar access and the events item

// The events item is absent or at index 2: two preferences windows can turn showEvents on twice in a row.
void AppDelegate::installEventsItem()
{
    if (!prefs_->boolForKey(settings::showEvents) || menu_->indexOfItem(eventsItem_))
        return;
    eventsItem_ = std::make_shared<MenuItem>();
    updateEventsItem();
    // After the calendar, the world clocks while they show, and a separator.
    menu_->insertItem(eventsItem_, worldClocks_->isShownIn(*menu_) ? 3 : 2);
}

bool AppDelegate::updateEventsItem()
{
    const std::optional<bool> reloaded = reloadEventsList();
    if (!reloaded) {
        eventsItem_->setView(getEV());
        eventsItem_->setPlainItems(eventsList_->plainItems());
    }
    eventsExpiryDate_ = eventsList_->expiryDate();
    if (eventsExpiryDate_)
        tickNoLaterThan(TitleSchedule::firstTickFrom(*eventsExpiryDate_, Date::now()));
    return reloaded.value_or(true);
}

void AppDelegate::checkAndRequestEventStoreAccess()
{
    switch (EventStore::authorizationStatusForEntityType(EntityType::Event)) {
    case AuthorizationStatus::Authorized:
        installEventsItem();
        break;
    case AuthorizationStatus::NotDetermined: {
        // One question at a time, so that one answer acts once; the answer reads showEvents when it comes.
        if (accessRequestPending_)
            break;
        // Set before the request is made, as nothing here rules out an answer during the call.
        accessRequestPending_ = true;
        auto store = std::make_shared<EventStore>();
        std::weak_ptr<AppDelegate> weakSelf = weak_from_this();
        // The callback holds the store, which keeps it alive until the question is answered; the
        // delegate is held weakly, so an open question doesn't prolong its life.
        store->requestAccessToEntityType(
            EntityType::Event, [weakSelf, store](bool granted, const std::optional<EventError>& error) {
                // The answer may come from another thread; the menu is only touched on the main thread.
                performOnMainThread([weakSelf, granted, error] {
                    // An answer that comes after the delegate is gone is dropped.
                    if (auto self = weakSelf.lock()) {
                        // Cleared for a refusal as well, or no later attempt could ask again.
                        self->accessRequestPending_ = false;
                        self->setupEventView(granted, error);
                    }
                });
            });
        break;
    }
    // No question is asked again here; turning on showEvents then leaves the menu without an
    // events item.
    case AuthorizationStatus::Restricted:
    case AuthorizationStatus::Denied:
        break;
    }
}

void AppDelegate::setupEventView(bool granted, const std::optional<EventError>&)
{
    if (granted)
        installEventsItem();
}

void AppDelegate::toggleEV(bool show)
{
    // Turning the events on goes through the access check, so the first question may be asked here
    // instead of at launch. Turning them off keeps the eventsItem_ pointer, which is why other
    // methods ask the menu whether it holds the item.
    if (show)
        checkAndRequestEventStoreAccess();
    else
        menu_->removeItem(eventsItem_);
}

// As wide as the calendar's grid, and as tall as the calendar, which both grow with the desktop's font.
Size AppDelegate::eventsListSize() const
{
    return Size { calendarView_ ? calendarView_->gridWidth() : 150, 150 * Font::desktopScale() };
}

// The list shown shows what it shows now in place, keeping the views of the lines that stay: an opening rebuilds
// nothing that did not change. Whether anything shown changed; none when the item needs a new view: there is no
// list yet, it scrolls (every opening shows its top), or it takes another size.
std::optional<bool> AppDelegate::reloadEventsList()
{
    if (!eventsList_ || !eventsItem_->view() || eventsList_->growsBeyondFrame()
        || eventsListFrameSize_ != eventsListSize())
        return std::nullopt;
    const double height = eventsList_->desiredHeight();
    if (!eventsList_->reload(calendarView_ ? calendarView_->selectedDate() : std::nullopt)
        && !eventsList_->growsBeyondFrame())
        return false;
    if (eventsList_->growsBeyondFrame() || eventsList_->desiredHeight() != height)
        eventsItem_->setView(eventsContainer());
    eventsItem_->setPlainItems(eventsList_->plainItems());
    return true;
}

std::shared_ptr<View> AppDelegate::getEV()
{
    const Size size = eventsListSize();
    eventsListFrameSize_ = size;
    auto day = calendarView_ ? calendarView_->selectedDate() : std::nullopt;
    auto list = day ? UpcomingEventsView::initWithFrameForDay(makeRect(5, 0, size.width, size.height), *day)
                    : UpcomingEventsView::initWithFrame(makeRect(5, 0, size.width, size.height));
    list->setNeedsDisplay(true);
    // The events item shows it from now on.
    eventsList_ = list;
    return eventsContainer();
}

// The events item's view around the list: its rows' height, or a scrolling view where it may go on further.
std::shared_ptr<View> AppDelegate::eventsContainer()
{
    const double width = eventsListFrameSize_.width;
    const double most = eventsListFrameSize_.height;
    const double height = eventsList_->desiredHeight();
    if (eventsList_->growsBeyondFrame())
        return std::make_shared<EventsScrollView>(eventsList_, width + 10, menu_->availableHeightForItem(eventsItem_),
            height, EventView::getRequiredHeight(nullptr));
    auto container = std::make_shared<View>();
    eventsList_->setFrame(makeRect(5, height - most, width, most));
    container->setFrame(makeRect(0, 0, width + 10, height));
    container->addSubview(eventsList_);
    return container;
}

// The day chosen in the calendar changed: the events item shows that day, or the upcoming events again.
void AppDelegate::showEventsOfDay()
{
    if (menu_->indexOfItem(eventsItem_))
        updateEventsView();
}

// Event details, Join

void AppDelegate::showEventDetails(const EventView& row)
{
    // Closes the details of another event first, so that at most one such window is open.
    closeEventDetails();
    auto controller = std::make_shared<ViewController>();
    controller->setView(EventDetailsView::initWithEvent(row.event()));
    detailsWindow_ = Window::windowWithContentViewController(controller);
    detailsWindow_->popUpBesideView(row);
}

void AppDelegate::closeEventDetails()
{
    // Nothing may be open, as other commands and the closing of the menu call this without
    // checking.
    if (detailsWindow_)
        detailsWindow_->close();
    detailsWindow_.reset();
}

void AppDelegate::joinEvent(Object* sender)
{
    // Holding the event here keeps it alive while the window or menu that showed it is closed
    // below.
    std::shared_ptr<Event> event;
    if (auto row = dynamic_cast<EventView*>(sender))
        event = row->event();
    else if (auto details = dynamic_cast<EventDetailsView*>(sender))
        event = details->event();
    else if (auto item = dynamic_cast<EventMenuItem*>(sender))
        event = item->event();
    // A sender of any other type leaves the event null, and then there is no link either.
    auto link = event ? MeetingLinks::meetingLinkOf(*event) : std::nullopt;
    if (!link)
        return;
    // Reached only with a link to open; without one the details and the menu stay as they are.
    closeEventDetails();
    menu_->cancelTracking();
    Workspace::sharedWorkspace().openURL(URL::URLWithString(*link));
}

void AppDelegate::openEventInCalendar()
{
    closeEventDetails();
    menu_->cancelTracking();
    openCalendar();
}

void AppDelegate::openEventLink(const EventDetailsView& details)
{
    // Copied before the window closes, because releasing the window may destroy the view that
    // details refers to.
    const std::string link = details.clickedLink();
    closeEventDetails();
    menu_->cancelTracking();
    Workspace::sharedWorkspace().openURL(URL::URLWithString(link));
}

// The details window was opened beside a row of the menu, so it doesn't stay when the menu goes.
void AppDelegate::menuDidClose(Menu&) { closeEventDetails(); }

void AppDelegate::enableReminders()
{
    // Only creates the reminders; applicationDidFinishLaunching starts them, so this has to be
    // called before it runs.
    reminders_ = EventReminders::remindersWithAcknowledgements(prefs_, std::make_shared<AlarmAcknowledgements>());
}
