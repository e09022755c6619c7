// velmora-render: runs Velmora's real launch sequence offscreen, with a temporary store, a fixed instant
// and chosen calendars, and writes what the panel, the menu and the preferences window would show as
// JSON and PNG. The user's own settings and calendars are never touched.
#include "RenderCalendarSources.h"
#include "RenderOptions.h"
#include "ViewTreeJson.h"

#include <app/AppDelegate.h>
#include <calendar/CalendarView.h>
#include <events/EventDetailsView.h>
#include <events/EventView.h>
#include <events/UpcomingEventsView.h>
#include <settings/PrefsViewController.h>

#include <platform/core/Application.h>
#include <platform/core/Clock.h>
#include <platform/core/FaultLine.h>
#include <platform/core/FileSystem.h>
#include <platform/core/Locale.h>
#include <platform/core/qt/Translations.h>
#include <platform/defaults/UserDefaults.h>
#include <platform/eventstore/EventStore.h>
#include <platform/statusbar/StatusBar.h>
#include <platform/time/Calendar.h>
#include <platform/time/TimeZone.h>
#include <platform/ui/MenuSnapshot.h>
#include <platform/ui/Window.h>
#include <platform/ui/qt/WidgetAdoption.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QTest>

#include <iostream>

using namespace platform;

namespace {

// A clock that stands still: each reading returns the instant given at construction, counted in
// seconds from the reference date. main installs it only when an instant was chosen.
class FixedClock final : public Clock {
public:
    explicit FixedClock(double seconds)
        : seconds_(seconds)
    {
    }
    double now() const override { return seconds_; }

private:
    double seconds_;
};

// Reports the message and gives back 2, so that main can leave with "return fail(...)" and its
// locals, the temporary folder among them, are still destroyed on the way out.
int fail(const std::string& message)
{
    platform::reportFault(message, "velmora-render");
    return 2;
}

// Replaces the whole file. A write that takes fewer bytes than data holds counts as a failure,
// just like a file that cannot be opened.
bool writeText(const QString& path, const QByteArray& data)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(data) == data.size();
}

void pressButton(CalendarView& calendar, const std::string& name)
{
    // Any name other than "back" and "forward" presses the today button.
    Button& button = name == "back" ? *calendar.backButton()
        : name == "forward"         ? *calendar.forwardButton()
                                    : *calendar.todayButton();
    button.sendAction();
}

// Row n (from 1) of the events list in the menu.
std::shared_ptr<EventView> eventRow(const AppDelegate& delegate, std::size_t n)
{
    auto container = delegate.eventsItem()->view();
    // The list is expected as the first subview of the menu item's container. A missing or empty
    // container, or a first subview of another type, gives null, as it does in calendarViewOf.
    auto list = container && !container->subviews().empty()
        ? std::dynamic_pointer_cast<UpcomingEventsView>(container->subviews().front())
        : nullptr;
    if (!list)
        return nullptr;
    for (const auto& subview : list->subviews()) {
        // n goes down only for subviews that are event rows, as the && stops before --n for the
        // others. With n = 2 and the subviews heading, row, row, it stays 2 at the heading,
        // becomes 1 at the first row and 0 at the second, which is returned.
        if (auto row = std::dynamic_pointer_cast<EventView>(subview); row && --n == 0)
            return row;
    }
    return nullptr;
}

std::shared_ptr<CalendarView> calendarViewOf(const AppDelegate& delegate)
{
    auto container = delegate.calendarItem()->view();
    if (!container || container->subviews().empty())
        return nullptr;
    return std::dynamic_pointer_cast<CalendarView>(container->subviews().front());
}

QString kindName(CalendarSourceKind kind)
{
    switch (kind) {
    case CalendarSourceKind::File:
        return "file";
    case CalendarSourceKind::Folder:
        return "folder";
    case CalendarSourceKind::Eds:
        return "eds";
    case CalendarSourceKind::Url:
        return "url";
    case CalendarSourceKind::Thunderbird:
        return "thunderbird";
    }
    // The switch has no default, so a compiler can warn when a kind is added without a name here;
    // such a kind gets an empty string.
    return {};
}

// Reads the controls through the controller's weak pointers, so each one is locked before use. A
// text field that is gone leaves its key out of the result, while a checkbox that is gone keeps
// its key with a null value.
QJsonObject describePrefs(const Window& window, const PrefsViewController& controller)
{
    QJsonObject controls;
    if (auto sample = controller.sampleDate.lock())
        controls["sampleDate"] = QJsonObject { { "text", QString::fromStdString(sample->stringValue()) } };
    if (auto field = controller.dateFormat.lock())
        controls["dateFormat"] = QJsonObject { { "text", QString::fromStdString(field->stringValue()) } };
    auto checkbox = [](const std::weak_ptr<Button>& weak) {
        auto box = weak.lock();
        return box
            ? QJsonValue(QJsonObject { { "title", QString::fromStdString(box->title()) }, { "state", box->state() } })
            : QJsonValue();
    };
    controls["iconCheckbox"] = checkbox(controller.iconCheckbox);
    controls["loginCheckbox"] = checkbox(controller.loginCheckbox);
    controls["upcomingCheckbox"] = checkbox(controller.upcomingCheckbox);
    QJsonArray paths;
    for (const auto& path : controller.calendarPathsShown())
        paths.append(QString::fromStdString(path));
    controls["calendarPaths"] = paths;
    QJsonArray calendars;
    for (const CalendarList::Entry& entry : controller.calendars().entries()) {
        const EventCalendar& calendar = *entry.calendar;
        // Only for a Url calendar does the identifier hold an address, so only that kind goes
        // through the masking; other identifiers are written as they are.
        const bool url = calendar.sourceKind() == CalendarSourceKind::Url;
        calendars.append(QJsonObject { // An address's credentials never leave the program unmasked.
            { "id",
                QString::fromStdString(url ? EventStore::maskedCalendarAddress(calendar.calendarIdentifier())
                                           : calendar.calendarIdentifier()) },
            { "name", QString::fromStdString(calendar.title()) }, { "kind", kindName(calendar.sourceKind()) },
            { "color", QString::fromStdString(calendar.color().hexString()) }, { "hidden", entry.hidden } });
    }
    controls["calendars"] = calendars;
    return QJsonObject { { "title", QString::fromStdString(window.title()) },
        { "resizable", (window.styleMask() & StyleMaskResizable) != 0 }, { "controls", controls } };
}

// Replaces the date format the way a user would: the old text is cleared first, then the new text
// goes through the widget key by key, so its own input handling runs for every character. An empty
// text just leaves the field cleared.
void typeInto(PrefsViewController& controller, const std::string& text)
{
    auto field = controller.dateFormat.lock();
    if (!field)
        return;
    QWidget* widget = widgetOf(*field);
    field->setStringValue("");
    // Tells the controller about the emptied field, so that it has handled the empty text before
    // the first key arrives.
    controller.controlTextDidChange(*field);
    if (widget)
        QTest::keyClicks(widget, QString::fromStdString(text));
}

} // namespace

int main(int argc, char** argv)
{
    std::string error;
    RenderOptions options = RenderOptions::parse(argc, argv, error);
    if (!error.empty())
        return fail(error + " (" + RenderOptions::usage() + ")");
    if (options.help) {
        std::cout << RenderOptions::usage() << '\n';
        return 0;
    }
    // A FIFO, a device or a link to one is refused at once, never waited for or read without end.
    FileSystem::Contents seed;
    // The store is read before the environment is changed and the temporary home is made, so an
    // unreadable one ends the run with nothing set up.
    if (options.store) {
        seed = FileSystem::readFile(*options.store, UserDefaults::storeSizeLimit);
        if (!seed.text)
            return fail("cannot read the store " + *options.store + " (" + seed.problem + ")");
    }

    // Qt picks its platform plugin while QApplication is constructed, so this has to come first;
    // no display is then needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    // Set before any widget exists, so the menu and windows are laid out with this font from the
    // start.
    if (options.font) {
        QFont font(QString::fromStdString(options.font->family));
        font.setPointSizeF(options.font->pointSize);
        QApplication::setFont(font);
    }

    // Everything Velmora writes goes into a temporary home.
    QTemporaryDir home;
    if (!home.isValid())
        return fail("cannot make a temporary folder");
    QString config = home.path() + "/config";
    QDir().mkpath(config + "/velmora");
    // The folders are redirected before the defaults, the calendars or the delegate are used, so
    // later lookups of these variables lead into the temporary home.
    qputenv("XDG_CONFIG_HOME", config.toUtf8());
    qputenv("XDG_DATA_HOME", (home.path() + "/data").toUtf8());
    qputenv("XDG_CACHE_HOME", (home.path() + "/cache").toUtf8());
    QString storePath = config + "/velmora/settings.json";
    // Without a given store there is no text, no settings file is written, and the launch starts
    // from an absent one.
    if (seed.text) {
        if (const auto problem = FileSystem::replaceFile(storePath.toStdString(), *seed.text, FileAccess::OwnerOnly))
            return fail("cannot copy the store (" + *problem + ")");
    }
    // Must precede the first use of the standard defaults, which are read below to look for
    // subscribed calendars.
    UserDefaults::setStandardStorePath(storePath.toStdString());

    // Comes before the chosen instant is worked out, because a time without an offset depends on
    // the zone in force.
    if (options.timeZone) {
        if (!TimeZone::isKnownTimeZone(*options.timeZone))
            return fail("unknown time zone " + *options.timeZone);
        TimeZone::overrideCurrentTimeZone(*options.timeZone);
    }
    if (options.locale)
        Locale::overrideCurrentLocale(*options.locale);
    // The interface's texts in the language of --locale (else of the environment), as velmora shows them.
    Translations::install();
    UserDefaults::setSystemValue(
        "AppleInterfaceStyle", options.dark ? std::optional<std::string>("Dark") : std::nullopt);

    if (options.now) {
        // ISO 8601 dates are Gregorian whatever the locale's calendar is; an offset names the instant outright,
        // even in the hour that the clocks go back.
        const auto& n = *options.now;
        // With an offset, the fields are first read as if they were UTC and the offset is then
        // taken off. For 12:30 at +02:00, utcOffsetMinutes is 120, so 12:30 UTC is moved by -7200
        // seconds to 10:30 UTC. Without an offset no zone is named and the shift is zero.
        auto calendar = Calendar::gregorianCalendar(
            n.utcOffsetMinutes ? std::optional<std::string>("UTC") : std::optional<std::string>());
        DateComponents components {
            .year = n.year, .month = n.month, .day = n.day, .hour = n.hour, .minute = n.minute, .second = n.second
        };
        auto date = calendar->dateFromComponents(components);
        if (!date)
            return fail("cannot place the instant in the time zone");
        *date = date->dateByAddingTimeInterval(-60.0 * n.utcOffsetMinutes.value_or(0));
        Clock::install(std::make_shared<FixedClock>(date->timeIntervalSinceReferenceDate()));
    }

    EventStore::overrideCalendarPaths(options.calendars);
    // Tells whether the copied store has the key at all; a list that is present but empty counts
    // as well.
    const bool subscribed = UserDefaults::standardUserDefaults()->stringArrayForKey("calendarURLs").has_value();
    // An explicit choice wins. Otherwise access is denied only when there is no calendar path, no
    // eds option and no stored list of addresses; any one of them makes it granted.
    std::string access
        = options.access.value_or(options.calendars.empty() && !options.eds && !subscribed ? "denied" : "granted");
    // The undetermined state is expressed by leaving the record out, so nothing is written for it.
    if (access != "undetermined") {
        QString record = config + "/velmora/calendar-access";
        writeText(record, QByteArray::fromStdString(access));
        QFile::setPermissions(record, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }

    // Declared after the temporary home, so it is destroyed before that folder is removed.
    RenderCalendarSources sources;
    if (!sources.install(options.eds, error))
        return fail(error);
    // The wait ends before the delegate is created, so the launch does not race the calendars'
    // loading.
    sources.waitForCalendars();

    StatusBar::setSystemStatusBar(std::make_shared<StatusBar>());
    auto delegate = std::make_shared<AppDelegate>();
    Application::sharedApplication().setDelegate(delegate);
    // Called by hand, since the application's event loop is never started here; events are handled
    // only where processEvents is called.
    delegate->applicationDidFinishLaunching(
        Notification { "NSApplicationDidFinishLaunchingNotification", std::nullopt });

    delegate->menu()->openOffscreen();
    // The order matters: buttons first, then the wheel, then the day, which is looked up in
    // whatever the calendar shows by then. A day of the next month can thus be clicked after a
    // "forward" press.
    if (auto calendar = calendarViewOf(*delegate)) {
        for (const auto& press : options.presses)
            pressButton(*calendar, press);
        if (options.wheel != 0)
            calendar->scrollWheel(ScrollEvent { 0, options.wheel });
        if (options.clickDay) {
            const auto& d = *options.clickDay;
            // Noon keeps clear of the day's edges, where a clock change at midnight can leave
            // 00:00 without an instant.
            auto day = Calendar::currentCalendar()->dateFromComponents(
                DateComponents { d.year, d.month, d.day, 12, 0, 0, std::nullopt });
            auto cell = day ? calendar->dayCellOfDate(*day) : nullptr;
            if (!cell)
                return fail("the calendar does not show the day given to --click-day");
            cell->sendAction();
        }
    }
    std::shared_ptr<EventDetailsView> details;
    if (options.clickEvent) {
        // Looked up after the day click, so the row number refers to the list as that click left
        // it.
        auto row = eventRow(*delegate, static_cast<std::size_t>(*options.clickEvent));
        if (!row)
            return fail("the events list has no row " + std::to_string(*options.clickEvent));
        row->titleField()->sendAction();
        // Lets events posted by the click be handled before the details window is asked for.
        QCoreApplication::processEvents();
        if (auto shown = delegate->detailsWindow())
            details = std::dynamic_pointer_cast<EventDetailsView>(shown->contentViewController()->view());
        if (!details)
            return fail("the details window could not be opened");
    }

    std::shared_ptr<Window> window;
    std::shared_ptr<PrefsViewController> controller;
    if (options.prefs) {
        delegate->openFmtWindow();
        if (delegate->prefsWindowController())
            window = delegate->prefsWindowController()->window();
        if (window)
            controller = std::dynamic_pointer_cast<PrefsViewController>(window->contentViewController());
        if (!controller)
            return fail("the preferences window could not be opened");
        // Typing happens only with the preferences window open, and before the output, so both
        // JSON and PNG show its result.
        if (options.type)
            typeInto(*controller, *options.type);
    }

    if (options.json) {
        QJsonObject root;
        root["statusItem"] = ViewTreeJson::statusItem(*delegate->statusItem());
        root["menu"] = ViewTreeJson::menu(*delegate->menu());
        // The "prefs" and "details" keys are present only when those windows were opened; the
        // status item and the menu are always described.
        if (window && controller)
            root["prefs"] = describePrefs(*window, *controller);
        if (details)
            root["details"] = ViewTreeJson::details(*details);
        if (!writeText(QString::fromStdString(*options.json), QJsonDocument(root).toJson()))
            return fail("cannot write " + *options.json);
    }
    if (options.png) {
        // One picture is written: the preferences window if it is open, else the menu, together
        // with the details window when an event was clicked. The JSON, by contrast, can hold all
        // of them.
        bool written = window ? window->writePng(*options.png, options.scale)
                              : writeMenuPng(*delegate->menu(), *options.png, options.scale,
                                  details ? delegate->detailsWindow().get() : nullptr);
        if (!written)
            return fail("cannot write " + *options.png);
    }
    delegate->closeEventDetails();
    // This reference would otherwise keep the details view alive after its window was closed.
    details.reset();
    delegate->menu()->cancelTracking();
    // A closed window is let go from the event loop.
    QCoreApplication::processEvents();
    // Menus and views are widgets: they go while the application object still exists.
    Application::sharedApplication().setDelegate(nullptr);
    // The local references go before the status bar is cleared, and the delegate was already
    // detached from the application above, so nothing here holds these objects when QApplication
    // is destroyed at the end of main.
    window.reset();
    controller.reset();
    delegate.reset();
    StatusBar::setSystemStatusBar(nullptr);
    return 0;
}
