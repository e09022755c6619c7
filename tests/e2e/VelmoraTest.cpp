// The real velmora on a private session bus and a virtual display, seen as a panel sees it: through a
// StatusNotifierWatcher of the tests' own.
#include <support/BusClient.h>
#include <support/CalendarServer.h>
#ifdef VELMORA_HAVE_EDS
#include <support/EdsTestServer.h>
#endif
#include <support/StatusNotifierItemProbe.h>
#include <support/TestEnvironment.h>
#include <support/TestWatcher.h>
#include <support/Wait.h>

#include <platform/core/Date.h>
#include <platform/core/Locale.h>
#include <platform/time/DateFormatter.h>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPixmap>
#include <QProcess>
#include <QScreen>

#include <gtest/gtest.h>

#include <algorithm>

#include <xcb/xcb.h>

#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>

using namespace testing_support;

namespace {

const QString velmoraService = QStringLiteral("org.velmora.Velmora");

// Blocks until the program ends. A program that cannot start, fails or runs past the deadline is
// not reported; the caller sees only the output so far, often an empty string.
QString run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(hangDeadlineMs);
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

// A position on the screen and a size, as xdotool prints them. A value it does not print stays 0.
struct WindowGeometry {
    int x = 0, y = 0, width = 0, height = 0;
};

// Another client holding the keyboard, as a panel's own menu does while it is open.
class KeyboardHolder {
public:
    KeyboardHolder()
        : connection_(xcb_connect(nullptr, nullptr))
    {
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data;
        window_ = xcb_generate_id(connection_);
        const std::uint32_t overrideRedirect = 1;
        xcb_create_window(connection_, XCB_COPY_FROM_PARENT, window_, screen->root, 0, 0, 1, 1, 0,
            XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, XCB_CW_OVERRIDE_REDIRECT, &overrideRedirect);
        xcb_map_window(connection_, window_);
        xcb_grab_keyboard_reply_t* reply = xcb_grab_keyboard_reply(connection_,
            xcb_grab_keyboard(connection_, 0, window_, XCB_CURRENT_TIME, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC),
            nullptr);
        holds_ = reply && reply->status == XCB_GRAB_STATUS_SUCCESS;
        std::free(reply);
    }
    ~KeyboardHolder() { xcb_disconnect(connection_); }
    KeyboardHolder(const KeyboardHolder&) = delete;
    KeyboardHolder& operator=(const KeyboardHolder&) = delete;

    bool holds() const { return holds_; }
    // As the shell does as its menu closes: the keyboard focus goes back to its own window.
    void letGo()
    {
        xcb_ungrab_keyboard(connection_, XCB_CURRENT_TIME);
        xcb_set_input_focus(connection_, XCB_INPUT_FOCUS_POINTER_ROOT, window_, XCB_CURRENT_TIME);
        xcb_flush(connection_);
    }

private:
    xcb_connection_t* connection_;
    xcb_window_t window_;
    bool holds_ = false;
};

class VelmoraTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        config = QString::fromStdString(makeTemporaryFolder("config"));
        data = QString::fromStdString(makeTemporaryFolder("data"));
        QDir().mkpath(config + "/velmora");
        // The watcher has to be up before velmora starts, since launch waits for the registration
        // made with it.
        ASSERT_TRUE(watcher.start());
    }
    void TearDown() override
    {
        // Some tests have already ended velmora, and the one for the login helper never starts it
        // through this member.
        if (velmora.state() != QProcess::NotRunning) {
            velmora.terminate();
            // terminate asks velmora to quit in its own way; it is killed only when it has not
            // ended after 5 seconds.
            if (!velmora.waitForFinished(5000))
                velmora.kill();
        }
        watcher.stop();
    }
    void writeConfig(const QString& name, const QByteArray& content)
    {
        writeFile((config + "/velmora/" + name).toStdString(), content.toStdString());
    }
    // changes: variables set for this launch, or removed where the value is empty.
    void launch(const std::map<QString, QString>& changes = {})
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("XDG_CONFIG_HOME", config);
        environment.insert("XDG_DATA_HOME", data);
        // The test formats the expected texts in its own process, so the language and the time
        // zone of velmora are pinned. LC_ALL outranks the other locale variables.
        environment.insert("LC_ALL", "en_US.UTF-8");
        environment.insert("TZ", "America/New_York");
        // A platform plugin chosen for the tests must not pass on to velmora, whose windows
        // xdotool has to find on the X display.
        environment.remove("QT_QPA_PLATFORM");
        // Applied last, so that a launch can also override or remove what was set above, such as
        // the pinned LC_ALL.
        for (const auto& [name, value] : changes) {
            if (value.isEmpty())
                environment.remove(name);
            else
                environment.insert(name, value);
        }
        velmora.setProcessEnvironment(environment);
        velmora.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        velmora.start(qEnvironmentVariable("VELMORA_BIN"), {});
        // A failed ASSERT leaves only launch; the test that called it goes on.
        ASSERT_TRUE(velmora.waitForStarted(hangDeadlineMs));
        ASSERT_TRUE(watcher.waitForRegistrationOf(velmoraService)) << "velmora did not register its item";
        // The item is in the panel before the launch sequence ends; the first title marks its end.
        auto item = probe();
        // The label is empty until the launch has ended, so a test that continues after this finds
        // the settings loaded and the title set.
        ASSERT_TRUE(waitUntil([&] { return !item.label().isEmpty(); }));
    }
    StatusNotifierItemProbe probe()
    {
        // Waits for velmora's registration and not for just any. If none comes, value() throws, as
        // there is nothing to probe.
        const auto registration = watcher.waitForRegistrationOf(velmoraService).value();
        return StatusNotifierItemProbe(client, registration.service, registration.path);
    }
    // The windows of velmora that are on screen, as the X server knows them.
    std::vector<WindowGeometry> visibleWindows()
    {
        std::vector<WindowGeometry> windows;
        // The pattern "." matches every window with a name, so the process id and the visibility
        // make the choice. With no match the output is empty and so is the list.
        QString ids = run("xdotool", { "search", "--onlyvisible", "--pid", QString::number(velmora.processId()), "." });
        for (const QString& id : ids.split('\n', Qt::SkipEmptyParts)) {
            QString shell = run("xdotool", { "getwindowgeometry", "--shell", id });
            WindowGeometry geometry;
            for (const QString& line : shell.split('\n')) {
                auto pair = line.split('=');
                // The lines have the form X=200. Anything that does not split into a name and one
                // value is passed over.
                if (pair.size() != 2)
                    continue;
                int value = pair[1].toInt();
                if (pair[0] == "X")
                    geometry.x = value;
                else if (pair[0] == "Y")
                    geometry.y = value;
                else if (pair[0] == "WIDTH")
                    geometry.width = value;
                else if (pair[0] == "HEIGHT")
                    geometry.height = value;
            }
            // A window that closes between the two xdotool calls prints no geometry and is added
            // with zeros. The size limit in openMenu passes over it.
            windows.push_back(geometry);
        }
        return windows;
    }
    // As a panel calls Activate for a click at (x, y): the pointer is there.
    std::optional<WindowGeometry> openMenu(int x, int y)
    {
        run("xdotool", { "mousemove", QString::number(x), QString::number(y) });
        auto reply = probe().call("Activate", { x, y });
        EXPECT_NE(reply.type(), QDBusMessage::ErrorMessage) << reply.errorMessage().toStdString();
        std::optional<WindowGeometry> menu;
        // The limits tell the menu with its calendar from smaller windows; if several fit, the
        // last one counts. The result of the wait is not used: after a timeout the returned
        // optional is empty, and the tests assert on it.
        waitUntil([&] {
            for (const auto& window : visibleWindows())
                if (window.width >= 160 && window.height >= 150)
                    menu = window;
            return menu.has_value();
        });
        // Mapped is not yet drawn: the menu is on screen once its pixels are more than its background.
        if (menu)
            waitUntil([&] { return isDrawn(grab(*menu)); });
        return menu;
    }
    static QImage grab(const WindowGeometry& g)
    {
        // Window 0 stands for the whole screen, so the picture holds whatever is visible in that
        // rectangle, including the pointer's effects and anything that covers the menu.
        return QGuiApplication::primaryScreen()->grabWindow(0, g.x, g.y, g.width, g.height).toImage();
    }
    static bool isDrawn(const QImage& image)
    {
        // One pixel that differs from the top left one is enough. An area of a single colour
        // counts as not drawn, and so does an empty image, whose loops never run.
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixel(x, y) != image.pixel(0, 0))
                    return true;
        return false;
    }

    // Whether the process has mapped a file of that name (a library or one of velmora's modules).
    bool maps(const QString& name)
    {
        QFile maps(QString("/proc/%1/maps").arg(velmora.processId()));
        if (!maps.open(QIODevice::ReadOnly))
            return false;
        for (const QByteArray& line : maps.readAll().split('\n'))
            if (line.contains(("/" + name).toUtf8()))
                return true;
        return false;
    }

    QString config, data;
    TestWatcher watcher;
    BusClient client { "velmora-e2e-panel" };
    QProcess velmora;
};

// Formats the time offset seconds from now with the pattern that velmora uses when none is stored,
// giving texts such as "Fri 2:05 PM".
std::string expectedLabel(double offset)
{
    platform::DateFormatter formatter;
    formatter.setDateFormat(std::string("EEE h:mm aa"));
    return formatter.stringFromDate(platform::Date::now().dateByAddingTimeInterval(offset));
}

} // namespace

TEST_F(VelmoraTest, RegistersWithTheCurrentTimeAndAgainWhenThePanelRestarts)
{
    writeConfig("calendar-access", "denied");
    launch();
    auto item = probe();
    std::string label = item.label().toStdString();
    // The minute may change between reading the label and formatting the expected one. A label
    // read at 2:05:59 and compared at 2:06:00 still matches the text for one second earlier.
    EXPECT_TRUE(label == expectedLabel(0) || label == expectedLabel(-1)) << label;
    EXPECT_FALSE(item.iconPixmaps().isEmpty());
    EXPECT_EQ(item.property("Title").toString(), "Velmora");

    // velmora keeps running throughout, so each new registration comes from the same process
    // noticing that the watcher is back.
    for (int restart = 0; restart < 3; ++restart) {
        watcher.stop();
        ASSERT_TRUE(watcher.start());
        ASSERT_TRUE(watcher.waitForRegistrationOf(velmoraService)) << "restart " << restart;
        EXPECT_FALSE(probe().label().isEmpty());
    }
}

TEST_F(VelmoraTest, ACorruptStoreIsMovedAsideNotLost)
{
    writeConfig("calendar-access", "denied");
    writeConfig("settings.json", "{\"dateFormat\": \"HH:mm\", broken");
    launch();
    QDir folder(config + "/velmora");
    // The part of the name after "corrupt-" is left open. Exactly one match is expected, so the
    // file is set aside once.
    QStringList aside = folder.entryList({ "settings.json.corrupt-*" });
    ASSERT_EQ(aside.size(), 1);
    // The file set aside must hold the same bytes, so that the user can still recover the settings
    // by hand.
    EXPECT_EQ(readFile((config + "/velmora/" + aside[0]).toStdString()), "{\"dateFormat\": \"HH:mm\", broken");
    auto stored = QJsonDocument::fromJson(
        QByteArray::fromStdString(readFile((config + "/velmora/settings.json").toStdString())));
    EXPECT_TRUE(stored.isObject());
    // The readable start of the broken file asked for HH:mm. The new store must hold the default
    // pattern, not a piece rescued from the old one.
    EXPECT_EQ(stored.object().value("dateFormat").toString(), "EEE h:mm aa");
}

TEST_F(VelmoraTest, AChangedPatternInTheStoreReachesThePanel)
{
    writeConfig("calendar-access", "denied");
    launch();
    auto item = probe();
    // Starts from the store velmora wrote itself, so that only the pattern differs afterwards.
    QJsonObject store = QJsonDocument::fromJson(
        QByteArray::fromStdString(readFile((config + "/velmora/settings.json").toStdString())))
                            .object();
    // The quoted part is literal text and yyyy the year, which gives a label such as "VELMORA
    // 2024" that the default pattern could not produce.
    store["dateFormat"] = "'VELMORA' yyyy";
    writeConfig("settings.json.new", QJsonDocument(store).toJson());
    // As an editor saves: a new file renamed over the old one.
    ASSERT_EQ(std::rename((config + "/velmora/settings.json.new").toUtf8().constData(),
                  (config + "/velmora/settings.json").toUtf8().constData()),
        0);
    EXPECT_TRUE(waitUntil([&] { return item.label().startsWith("VELMORA "); })) << item.label().toStdString();
}

TEST_F(VelmoraTest, ActivateOpensTheMenuWithTheCalendarAndItNavigates)
{
    writeConfig("calendar-access", "denied");
    launch();
    auto menu = openMenu(200, 30);
    ASSERT_TRUE(menu) << "no popup appeared";
    // The popup has to open near the click, with its left edge within 40 pixels of it.
    EXPECT_NEAR(menu->x, 200, 40);
    // Kept for two comparisons: the click must change this picture, and reopening the menu must
    // bring it back.
    QImage current = grab(*menu);

    // The forward button sits at the calendar's top right: 5 points in, 150 wide, 13 high.
    run("xdotool", { "mousemove", QString::number(menu->x + 150), QString::number(menu->y + 16), "click", "1" });
    EXPECT_TRUE(waitUntil([&] { return grab(*menu) != current; }))
        << "a click on the forward button shows another month";

    run("xdotool", { "key", "Escape" });
    // The old popup must be gone first, or openMenu would take it for the new one.
    ASSERT_TRUE(waitUntil([&] { return visibleWindows().empty(); }));
    // Opened at the same point as before, so the pointer rests in the same place and both pictures
    // can match pixel for pixel.
    auto reopened = openMenu(200, 30);
    ASSERT_TRUE(reopened);
    EXPECT_TRUE(waitUntil([&] { return grab(*reopened) == current; })) << "each opening shows the current month";
    run("xdotool", { "key", "Escape" });
}

// A panel's own menu may hold the keyboard still as its entry opens Velmora's (GNOME Shell's does, on a busy
// machine): once it lets go, the menu has the keyboard. Keys pressed before then reach nobody, so Escape goes
// again while the menu shows.
TEST_F(VelmoraTest, TheMenuTakesTheKeyboardOnceAnotherClientLetsItGo)
{
    writeConfig("calendar-access", "denied");
    launch();
    KeyboardHolder panelMenu;
    ASSERT_TRUE(panelMenu.holds());
    ASSERT_TRUE(openMenu(200, 30)) << "no popup appeared";
    panelMenu.letGo();
    EXPECT_TRUE(waitUntil([&] {
        if (visibleWindows().empty())
            return true;
        run("xdotool", { "key", "Escape" });
        return false;
    })) << "Escape did not close the menu";
}

TEST_F(VelmoraTest, TheMenuShowsTheEventsOfAGrantedCalendarFolder)
{
    writeConfig("calendar-access", "denied");
    launch();
    // The first run only measures the menu's height without events, against which the second run
    // is compared.
    auto without = openMenu(200, 30);
    ASSERT_TRUE(without);
    run("xdotool", { "key", "Escape" });
    velmora.terminate();
    velmora.waitForFinished(hangDeadlineMs);
    // A restarted watcher makes launch wait for the second run's registration and not be satisfied
    // by the first one's.
    watcher.stop();
    ASSERT_TRUE(watcher.start());

    platform::DateFormatter day;
    day.setDateFormat(std::string("yyyyMMdd"));
    std::string today = day.stringFromDate(platform::Date::now());
    // The event lasts from 23:59 to midnight today, so it is still ahead at nearly any time the
    // test runs. The start has no zone suffix and is therefore local time. iCalendar requires
    // lines to end in CRLF.
    writeFile((data + "/velmora/calendars/work/standup.ics").toStdString(),
        "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nBEGIN:VEVENT\r\nUID:e2e\r\nDTSTART:" + today
            + "T235900\r\nDURATION:PT1M\r\nSUMMARY:End of day\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n");
    writeConfig("calendar-access", "granted");
    launch();
    auto with = openMenu(200, 30);
    ASSERT_TRUE(with);
    // The calendars are read in the background: the open menu grows once their events are known.
    EXPECT_TRUE(waitUntil([&] {
        // The windows are asked for anew in each round, because the geometry in with is the one
        // from the opening and does not grow.
        const auto windows = visibleWindows();
        return std::any_of(windows.begin(), windows.end(),
            [&](const WindowGeometry& window) { return window.height > without->height; });
    })) << "the events item adds a header and a row";
    run("xdotool", { "key", "Escape" });
}

// The bus would start any service installed on the machine (Evolution Data Server, the portal, notification
// servers): Velmora with its calendars read has started none of them.
TEST_F(VelmoraTest, StartsNoServiceOfTheSessionThatNobodyUses)
{
    writeFile((data + "/velmora/calendars/work/standup.ics").toStdString(),
        "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nBEGIN:VEVENT\r\nUID:e2e\r\nDTSTART:20170307T090000Z\r\n"
        "DURATION:PT1M\r\nSUMMARY:Standup\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n");
    writeConfig("calendar-access", "granted");
    launch();
    ASSERT_TRUE(openMenu(200, 30));
    run("xdotool", { "key", "Escape" });
    QDBusConnectionInterface* bus = QDBusConnection::sessionBus().interface();
    const QStringList activatable = bus->activatableServiceNames();
    ASSERT_FALSE(activatable.isEmpty()) << "a bus that can start nothing proves nothing";
    for (const QString& name : bus->registeredServiceNames().value())
        EXPECT_FALSE(activatable.contains(name) && name != "org.freedesktop.DBus")
            << name.toStdString() << " was started";
    // Nor has it loaded the libraries of the calendars it does not read.
    for (const char* library :
        { "eds.so", "libecal-2.0.so", "network.so", "libQt6Network.so", "thunderbird.so", "libsqlite3.so" })
        EXPECT_FALSE(maps(library)) << library << " is loaded";
}

// Subscriptions load Qt's network stack, Thunderbird's calendars SQLite and Evolution Data Server's calendars
// libecal, once the settings, the home folder or the session call for them, and not before.
TEST_F(VelmoraTest, LoadsTheLibrariesOfASourceOnceItIsUsed)
{
    CalendarServer server;
    ASSERT_FALSE(server.port().empty());
    server.serve("team.ics",
        "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nBEGIN:VEVENT\r\nUID:team\r\nDTSTART:20170307T090000Z\r\n"
        "DURATION:PT1H\r\nSUMMARY:Team\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n");
    writeConfig("settings.json", QByteArray("{\"calendarURLs\": [\"") + server.address("/team.ics").c_str() + "\"]}");
    writeConfig("calendar-access", "granted");
    // Thunderbird has run for this user.
    const QString home = QString::fromStdString(makeTemporaryFolder("home"));
    QDir().mkpath(home + "/.thunderbird");
    launch({ { "HOME", home } });
    EXPECT_EQ(server.nextRequest(), "GET /team.ics 200") << "the subscription was not fetched";
    EXPECT_TRUE(maps("network.so"));
    EXPECT_TRUE(maps("libQt6Network.so"));
    EXPECT_TRUE(waitUntil([&] { return maps("thunderbird.so") && maps("libsqlite3.so"); }));
    EXPECT_FALSE(maps("eds.so")) << "no Evolution Data Server runs, and the user has no sources of its own";
    EXPECT_FALSE(maps("libecal-2.0.so"));
#ifdef VELMORA_HAVE_EDS
    if (!EdsTestServer::installed())
        GTEST_SKIP() << "Evolution Data Server is not installed (scripts/install-deps installs it)";
    // Started later by the desktop (GNOME Calendar, Evolution).
    EdsTestServer eds;
    ASSERT_TRUE(eds.ready());
    eds.addCalendar("Later", "#336699");
    EXPECT_TRUE(waitUntil([&] { return maps("eds.so") && maps("libecal-2.0.so"); }));
#endif
}

TEST_F(VelmoraTest, TheLoginHelperStartsVelmoraAndQuitsWhenAskedOnce)
{
    writeConfig("calendar-access", "denied");
    BusClient listener("helper-listener");
    // Subscribed before the helper starts, since the bus does not keep signals for those who
    // listen later.
    listener.watchSignal(
        QString(), "/org/velmora/DistributedNotifications", "org.velmora.DistributedNotifications", "Posted");

    QProcess helper;
    // The velmora that the helper starts inherits these variables, so it uses this test's folders
    // as well. VELMORA_BIN is passed on so that the helper starts the program under test.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("XDG_CONFIG_HOME", config);
    environment.insert("XDG_DATA_HOME", data);
    environment.insert("VELMORA_BIN", qEnvironmentVariable("VELMORA_BIN"));
    environment.remove("QT_QPA_PLATFORM");
    helper.setProcessEnvironment(environment);
    helper.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    helper.start(qEnvironmentVariable("VELMORA_HELPER_BIN"), {});
    ASSERT_TRUE(helper.waitForStarted(hangDeadlineMs));
    ASSERT_TRUE(watcher.waitForRegistrationOf(velmoraService)) << "the helper did not start velmora";
    EXPECT_TRUE(waitUntil([&] { return helper.state() == QProcess::NotRunning; })) << "the helper stayed";
    EXPECT_EQ(helper.exitCode(), 0);
    // Counted once the helper has ended, so both a missing request and a repeated one would show.
    EXPECT_EQ(listener.signalCount("Posted"), 1) << "one quit request for the one running helper";
    EXPECT_EQ(listener.lastSignalArguments("Posted").value(0).toString(), "VelmoraHelperKillNotification");

    // The velmora the helper started is not ours to wait for: end it through its bus name.
    QDBusMessage owner = client.call("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
        "GetConnectionUnixProcessID", { QString("org.velmora.Velmora") });
    // Has to stop the test on an error reply: its argument would convert to 0, and kill with
    // process id 0 signals the caller's whole process group, the tests included.
    ASSERT_EQ(owner.type(), QDBusMessage::ReplyMessage);
    ::kill(static_cast<pid_t>(owner.arguments().value(0).toUInt()), SIGTERM);
}

TEST_F(VelmoraTest, SurvivesTheLossOfItsSessionBus)
{
    writeConfig("calendar-access", "denied");
    // A bus of this test's own, which it can end while velmora is connected to it.
    QProcess bus;
    // With --nofork the daemon stays the process that QProcess started, so killing it really ends
    // the bus. The address is printed to standard output, from where it is read below.
    bus.start("dbus-daemon", { "--session", "--nofork", "--print-address=1" });
    ASSERT_TRUE(bus.waitForStarted(hangDeadlineMs));
    // Waits for a whole line, as a partial read would give a truncated address.
    ASSERT_TRUE(waitUntil([&] { return bus.canReadLine(); }));
    QString address = QString::fromUtf8(bus.readLine()).trimmed();

    // launch cannot be used here: it waits for a registration on the tests' bus, while this
    // velmora is connected to the other one.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("XDG_CONFIG_HOME", config);
    environment.insert("XDG_DATA_HOME", data);
    environment.insert("DBUS_SESSION_BUS_ADDRESS", address);
    environment.remove("QT_QPA_PLATFORM");
    velmora.setProcessEnvironment(environment);
    velmora.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    velmora.start(qEnvironmentVariable("VELMORA_BIN"), {});
    ASSERT_TRUE(velmora.waitForStarted(hangDeadlineMs));
    // The launch has ended once the item on that bus shows a title.
    QDBusConnection own = QDBusConnection::connectToBus(address, "velmora-e2e-own-bus");
    ASSERT_TRUE(own.isConnected());
    // Until velmora is on the bus, the call returns an error that converts to an empty string, so
    // the wait below simply tries again.
    auto label = [&] {
        QDBusMessage get = QDBusMessage::createMethodCall(
            "org.velmora.Velmora", "/StatusNotifierItem", "org.freedesktop.DBus.Properties", "Get");
        get << QString("org.kde.StatusNotifierItem") << QString("XAyatanaLabel");
        QDBusMessage reply = own.call(get);
        return reply.arguments().value(0).value<QDBusVariant>().variant().toString();
    };
    ASSERT_TRUE(waitUntil([&] { return !label().isEmpty(); }));
    // The test's own connection is closed while the bus still runs, so that only velmora is hit by
    // the loss.
    QDBusConnection::disconnectFromBus("velmora-e2e-own-bus");

    bus.kill();
    ASSERT_TRUE(bus.waitForFinished(hangDeadlineMs));
    ASSERT_EQ(velmora.state(), QProcess::Running) << "velmora ended with its bus";
    velmora.terminate();
    ASSERT_TRUE(velmora.waitForFinished(hangDeadlineMs));
    // Losing the bus must not spoil the later exit either: a crash or an error code on the way out
    // fails here.
    EXPECT_EQ(velmora.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(velmora.exitCode(), 0);
}

// The desktop's region changed while velmora runs (a new locale.conf renamed over the old, as localed writes it):
// the panel's label follows at its next tick, with no restart, and the menu's direction with the region's script.
TEST_F(VelmoraTest, AChangedRegionReachesThePanelWithoutARestart)
{
    writeConfig("calendar-access", "denied");
    writeConfig("settings.json", R"({"setupDone": true, "showIcon": true, "showEvents": false, "dateFormat": "MMMM"})");
    QString etc = QString::fromStdString(makeTemporaryFolder("etc"));
    writeFile((etc + "/locale.conf").toStdString(), "LANG=en_US.UTF-8\n");
    launch({ { "LC_ALL", "" }, { "LC_TIME", "" }, { "LANG", "en_US.UTF-8" }, { "VELMORA_SYSCONFDIR", etc } });
    auto item = probe();
    auto month = [](const char* locale) {
        platform::Locale::overrideCurrentLocale(std::string(locale));
        platform::DateFormatter formatter;
        formatter.setDateFormat(std::string("MMMM"));
        std::string name = formatter.stringFromDate(platform::Date::now());
        platform::Locale::overrideCurrentLocale(std::nullopt);
        return QString::fromStdString(name);
    };
    EXPECT_EQ(item.label(), month("en_US"));
    writeFile((etc + "/locale.conf.new").toStdString(), "LANG=de_DE.UTF-8\n");
    ASSERT_EQ(
        std::rename((etc + "/locale.conf.new").toUtf8().constData(), (etc + "/locale.conf").toUtf8().constData()), 0);
    EXPECT_TRUE(waitUntil([&] { return item.label() == month("de_DE"); })) << item.label().toStdString();

    // A region written right to left mirrors the menu from then on, as it does from the start.
    const QString menuPath = item.property(QStringLiteral("Menu")).value<QDBusObjectPath>().path();
    const QString service = watcher.waitForRegistrationOf(velmoraService).value().service;
    auto direction = [&] {
        QDBusMessage reply = client.getProperty(
            service, menuPath, QStringLiteral("com.canonical.dbusmenu"), QStringLiteral("TextDirection"));
        return reply.arguments().isEmpty() ? QString()
                                           : reply.arguments().first().value<QDBusVariant>().variant().toString();
    };
    EXPECT_EQ(direction(), "ltr");
    writeFile((etc + "/locale.conf.new").toStdString(), "LANG=ar_EG.UTF-8\n");
    ASSERT_EQ(
        std::rename((etc + "/locale.conf.new").toUtf8().constData(), (etc + "/locale.conf").toUtf8().constData()), 0);
    EXPECT_TRUE(waitUntil([&] { return direction() == "rtl"; })) << direction().toStdString();
}
