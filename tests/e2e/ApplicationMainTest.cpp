// applicationMain as the program runs it: each case starts this test executable again as a child that
// runs applicationMain with a delegate reporting on standard output, on the private session bus that
// the parent shares (the parent plays the panel, the portal or a first instance).
#include <support/BusClient.h>
#include <support/QtPrinters.h>
#include <support/StatusNotifierItemProbe.h>
#include <support/TestEnvironment.h>
#include <support/TestWatcher.h>
#include <support/Wait.h>

#include <platform/core/Application.h>
#include <platform/core/DistributedNotificationCenter.h>
#include <platform/defaults/UserDefaults.h>
#include <platform/main/ApplicationMain.h>
#include <platform/statusbar/StatusBar.h>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusVariant>
#include <QProcess>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

using namespace platform;
using namespace testing_support;

namespace {

// Its presence tells a run of this executable that it is the child; its value names the scenario.
const char* scenarioVariable = "VELMORA_APPLICATION_MAIN_SCENARIO";

// Output to a pipe is buffered in blocks. Without the flush the parent would wait in vain for a
// line of a running child, and the child's std::_Exit could lose the last ones.
void report(const std::string& line)
{
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

// The child's delegate. "quit" ends at launch; "panel" puts an item in the panel and runs until a
// signal ends it; "appearance" reports the system appearance at each change and ends after the second.
class ReportingDelegate final : public ApplicationDelegate {
public:
    explicit ReportingDelegate(std::string scenario)
        : scenario_(std::move(scenario))
    {
    }

    void applicationDidFinishLaunching(const Notification&) override
    {
        report("launched");
        // The text carries an escape and a bell character, which the parent expects to find masked
        // on standard error. The scenario then ends like "quit".
        if (scenario_ == "qt warning")
            qWarning("a peer said \x1b]0;owned\x07");
        if (scenario_ == "quit" || scenario_ == "qt warning")
            Application::sharedApplication().terminate(nullptr);
        if (scenario_ == "panel") {
            // Kept in a member, so the item lives on after this method returns.
            item_ = StatusBar::systemStatusBar()->statusItemWithLength(-1);
            item_->button()->setTitle("Child Clock");
        }
        if (scenario_ == "appearance") {
            // The desktop's answer may come before the launch or after it: each new style is reported once.
            DistributedNotificationCenter::defaultCenter().addObserver(this,
                NotificationName("AppleInterfaceThemeChangedNotification"), std::nullopt,
                [this](const Notification&) { reportStyle(); });
            reportStyle();
        }
    }

    void applicationWillTerminate(const Notification&) override
    {
        // The observer's lambda holds this, so it must not outlive the delegate. The call is made
        // in every scenario, also where no observer was added.
        DistributedNotificationCenter::defaultCenter().removeObserver(this);
        report("will terminate");
    }

private:
    // Called once at launch and at each notification; a style equal to the last one is dropped.
    // With "none" as the start, a child that first sees Dark and then no style reports
    // "style=Dark" and "style=none", and the second change ends it. A launch without a style
    // reports nothing and counts nothing.
    void reportStyle()
    {
        std::string style = UserDefaults::standardUserDefaults()->stringForKey("AppleInterfaceStyle").value_or("none");
        if (style == style_)
            return;
        style_ = style;
        report("style=" + style);
        if (++changes_ == 2)
            Application::sharedApplication().terminate(nullptr);
    }

    std::string scenario_;
    std::shared_ptr<StatusItem> item_;
    std::string style_ = "none";
    int changes_ = 0;
};

// In an ordinary run of the tests the variable is missing and this case is skipped. In the child
// it never returns to the test framework.
TEST(ApplicationMainChild, Run)
{
    const char* scenario = std::getenv(scenarioVariable);
    if (!scenario)
        GTEST_SKIP() << "runs only as the child of the other cases";
    char name[] = "velmora";
    char* arguments[] = { name, nullptr };
    // The delegate is made through a callback, so its report shows whether applicationMain got
    // that far; a second instance leaves without it.
    int status = applicationMain(1, arguments, [&] {
        report("delegate created");
        return std::make_shared<ReportingDelegate>(scenario);
    });
    report("exit " + std::to_string(status));
    // Ends the process at once with applicationMain's status, so the parent reads that as the exit
    // code and not the test framework's result.
    std::_Exit(status);
}

// A child run of applicationMain; the parent's event loop keeps running while it waits, because the
// child may call objects that the parent serves.
class Child {
public:
    Child(const std::string& scenario, const QProcessEnvironment& extra = {})
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(scenarioVariable, QString::fromStdString(scenario));
        // Inserted last, so a case's own values replace the inherited ones.
        environment.insert(extra);
        process_.setProcessEnvironment(environment);
        process_.start(QCoreApplication::applicationFilePath(), { "--gtest_filter=ApplicationMainChild.Run" });
    }
    // A failed ASSERT leaves the case early; the child must not go on running after it, holding
    // the bus name or its place in the panel.
    ~Child()
    {
        if (process_.state() != QProcess::NotRunning) {
            process_.kill();
            process_.waitForFinished();
        }
    }

    bool waitForLine(const QString& line)
    {
        return waitUntil([&] { return lines().contains(line); });
    }
    bool waitForExit()
    {
        return waitUntil([&] { return process_.state() == QProcess::NotRunning; });
    }
    // Each read gives only the bytes new since the last one, so they are gathered in out_ and the
    // whole is split again. A character cut between two reads is thus decoded correctly once its
    // rest arrives. The last entry may be an unfinished line.
    QStringList lines()
    {
        out_ += process_.readAllStandardOutput();
        return QString::fromUtf8(out_).split('\n');
    }
    QStringList errorLines()
    {
        err_ += process_.readAllStandardError();
        return QString::fromUtf8(err_).split('\n').filter(QRegularExpression("^velmora: "));
    }
    // What the delegate and applicationMain said, in order, without the test framework's lines.
    QStringList reports()
    {
        QStringList result;
        for (const QString& line : lines()) {
            // Google Test starts its progress lines with a bracket and its filter notice with
            // "Note:", so a report must not begin with either.
            if (!line.isEmpty() && !line.startsWith('[') && !line.startsWith("Note:"))
                result.append(line);
        }
        return result;
    }
    // Meaningful only after waitForExit has returned true.
    int exitCode() const { return process_.exitCode(); }
    void terminate() { process_.terminate(); }

private:
    QProcess process_;
    QByteArray out_;
    QByteArray err_;
};

TEST(ApplicationMain, LaunchesThenTerminatesWhenAsked)
{
    Child child("quit");
    ASSERT_TRUE(child.waitForExit());
    EXPECT_EQ(child.reports(), (QStringList { "delegate created", "launched", "will terminate", "exit 0" }));
    EXPECT_EQ(child.exitCode(), 0);
}

TEST(ApplicationMain, ASecondInstanceSaysSoAndLeaves)
{
    BusClient first(QStringLiteral("first-instance"));
    // The parent takes the name before the child starts, so the child finds it owned. No "delegate
    // created" is expected: the child leaves before it asks for a delegate, and with status 0.
    ASSERT_TRUE(first.connection().registerService("org.velmora.Velmora"));
    Child child("panel");
    ASSERT_TRUE(child.waitForExit());
    EXPECT_EQ(child.reports(), (QStringList { "Velmora is already running", "exit 0" }));
    EXPECT_EQ(child.exitCode(), 0);
}

// The item is registered under the application id, which the running instance owns; SIGTERM ends it
// as a quit does.
TEST(ApplicationMain, PutsItsItemInThePanelAndEndsOnSigterm)
{
    TestWatcher watcher;
    // The watcher must be on the bus before the child starts, so that the child finds it when it
    // registers its item.
    ASSERT_TRUE(watcher.start());
    Child child("panel");
    ASSERT_TRUE(watcher.waitForRegistrations(1));
    EXPECT_EQ(watcher.registrations().back().service, "org.velmora.Velmora");
    BusClient panel(QStringLiteral("panel"));
    StatusNotifierItemProbe item(panel, "org.velmora.Velmora");
    EXPECT_TRUE(waitUntil([&] { return item.label() == "Child Clock"; }));

    child.terminate();
    ASSERT_TRUE(child.waitForExit());
    EXPECT_EQ(child.reports(), (QStringList { "delegate created", "launched", "will terminate", "exit 0" }));
    EXPECT_EQ(child.exitCode(), 0);
}

TEST(ApplicationMain, WithoutASessionBusRunsAndSaysSoOnce)
{
    QProcessEnvironment noBus;
    // An address that leads nowhere makes the connection fail. With the variable merely unset, a
    // D-Bus library may look for a bus elsewhere.
    noBus.insert("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/velmora-test-bus");
    Child child("quit", noBus);
    ASSERT_TRUE(child.waitForExit());
    EXPECT_EQ(child.reports(), (QStringList { "delegate created", "launched", "will terminate", "exit 0" }));
    QStringList errors = child.errorLines();
    ASSERT_EQ(errors.size(), 1) << errors.join('\n').toStdString();
    EXPECT_TRUE(errors[0].contains("no session bus"));
}

TEST(ApplicationMain, QtsWarningsAreFaultLinesWithControlCharactersMasked)
{
    Child child("qt warning");
    ASSERT_TRUE(child.waitForExit());
    // The escape and the bell each become one question mark; the printable characters between them
    // stay.
    EXPECT_EQ(child.errorLines(), QStringList { "velmora: a peer said ?]0;owned?" });
}

TEST(ApplicationMain, WithoutASessionBusASecondInstanceSaysSoAndLeaves)
{
    QProcessEnvironment noBus;
    noBus.insert("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/velmora-test-bus");
    // All three children share this fresh folder, so they can meet each other but not a program
    // already running in the user's own session.
    noBus.insert("XDG_RUNTIME_DIR", QString::fromStdString(makeTemporaryFolder("runtime")));
    Child first("panel", noBus);
    // The second child starts only once the first has launched; otherwise either could be the one
    // to leave.
    ASSERT_TRUE(first.waitForLine("launched"));
    Child second("quit", noBus);
    ASSERT_TRUE(second.waitForExit());
    EXPECT_EQ(second.reports(), (QStringList { "Velmora is already running", "exit 0" }));
    first.terminate();
    ASSERT_TRUE(first.waitForExit());
    // A third run launches normally, which shows that the first leaves nothing behind that would
    // still count as a running instance.
    Child alone("quit", noBus);
    ASSERT_TRUE(alone.waitForExit());
    EXPECT_EQ(alone.reports(), (QStringList { "delegate created", "launched", "will terminate", "exit 0" }));
}

// The settings portal of a desktop, as Debian 12's answers: Read gives the value inside two variants.
class FakePortal final : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")
public:
    explicit FakePortal(uint colorScheme)
        : colorScheme_(colorScheme)
    {
        // The object is registered before the name, so whoever sees the name appear can already
        // call it.
        bus_.connection().registerObject("/org/freedesktop/portal/desktop", this, QDBusConnection::ExportAllSlots);
        bus_.connection().registerService("org.freedesktop.portal.Desktop");
    }
    void change(uint colorScheme)
    {
        // The new value is stored before the signal goes out, so a Read made in answer to it gets
        // the new value too. The signal wraps the value in one variant, where Read uses two.
        colorScheme_ = colorScheme;
        QDBusMessage signal = QDBusMessage::createSignal(
            "/org/freedesktop/portal/desktop", "org.freedesktop.portal.Settings", "SettingChanged");
        signal << QString("org.freedesktop.appearance") << QString("color-scheme")
               << QVariant::fromValue(QDBusVariant(colorScheme_));
        bus_.connection().send(signal);
    }

public Q_SLOTS:
    QDBusVariant Read(const QString& group, const QString& key)
    {
        // Any other setting is answered with 0 in the same double wrapping.
        if (group != "org.freedesktop.appearance" || key != "color-scheme")
            return QDBusVariant(QVariant::fromValue(QDBusVariant(0u)));
        return QDBusVariant(QVariant::fromValue(QDBusVariant(colorScheme_)));
    }

private:
    BusClient bus_ { QStringLiteral("portal") };
    uint colorScheme_;
};

TEST(ApplicationMain, FollowsTheDesktopsAppearance)
{
    // The portal stands before the child starts, and the parent serves its Read calls while it
    // waits. The change waits for "style=Dark": sent sooner, the child might see only the 0, never
    // count two changes and never end.
    FakePortal portal(1);
    Child child("appearance");
    ASSERT_TRUE(child.waitForLine("style=Dark"));
    portal.change(0);
    ASSERT_TRUE(child.waitForExit()) << child.reports().join(',').toStdString();
    EXPECT_EQ(child.reports(),
        (QStringList { "delegate created", "launched", "style=Dark", "style=none", "will terminate", "exit 0" }));
}

} // namespace

#include "ApplicationMainTest.moc"
