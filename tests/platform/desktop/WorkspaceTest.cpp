// Opening URLs through the desktop: the calendar application, the date and time settings, the desktop's
// opener. Stand-in programs on a private PATH record the arguments they were started with.
#include <support/DetachedRun.h>
#include <support/TestEnvironment.h>
#include <support/Wait.h>

#include <platform/desktop/Workspace.h>

#include <QFile>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>

using namespace platform;
using namespace testing_support;

namespace {

class ScopedVariable {
public:
    ScopedVariable(const char* name, const std::string& value)
        : name_(name)
    {
        if (const char* old = std::getenv(name))
            old_ = old;
        setenv(name, value.c_str(), 1);
    }
    ~ScopedVariable()
    {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

class WorkspaceTest : public ::testing::Test {
protected:
    // A program that writes its arguments, one a line, to <records>/<name> when it has them all.
    void install(const std::string& name)
    {
        std::string record = records + "/" + name;
        std::string script = "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" + record
            + ".part' && /bin/mv '" + record + ".part' '" + record + "'\n";
        writeFile(bin + "/" + name, script);
        chmod((bin + "/" + name).c_str(), 0755);
    }

    // xdg-mime that names this entry as the handler of text/calendar.
    void installMimeQuery(const std::string& answer)
    {
        writeFile(bin + "/xdg-mime",
            "#!/bin/sh\n[ \"$1 $2 $3\" = 'query default text/calendar' ] && echo '" + answer + "'\n");
        chmod((bin + "/xdg-mime").c_str(), 0755);
    }

    void installDesktopEntry(const std::string& id, const std::string& exec)
    {
        writeFile(dataHome + "/applications/" + id,
            "[Desktop Entry]\nType=Application\nName=Fake\nExec=" + exec + "\n\n[Desktop Action New]\nExec=wrong\n");
    }

    // The arguments the program was started with; nullopt when it was not started.
    std::optional<std::vector<std::string>> startedWith(const std::string& name)
    {
        QString path = QString::fromStdString(records + "/" + name);
        if (!waitUntil([&] { return QFile::exists(path); }))
            return std::nullopt;
        std::vector<std::string> arguments;
        std::string text = readFile(path.toStdString());
        for (std::size_t start = 0, end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
            arguments.push_back(text.substr(start, end - start));
        return arguments;
    }

    // Whether a program was started by the calls so far: each start has returned once the program ran.
    bool wasStarted(const std::string& name)
    {
        return testing_support::hasRun(
            bin + "/" + name, [&] { return QFile::exists(QString::fromStdString(records + "/" + name)); });
    }

    Workspace& workspace = Workspace::sharedWorkspace();
    std::string bin = makeTemporaryFolder("bin");
    std::string records = makeTemporaryFolder("records");
    std::string dataHome = makeTemporaryFolder("data");
    ScopedVariable path { "PATH", bin };
    ScopedVariable dataHomeVariable { "XDG_DATA_HOME", dataHome };
    ScopedVariable dataDirs { "XDG_DATA_DIRS", makeTemporaryFolder("no-system-data") };
    ScopedVariable desktop { "XDG_CURRENT_DESKTOP", "GNOME" };
};

const URL calendarURL = URL::URLWithString("ical://");
const URL dateAndTimeURL = URL::fileURLWithPath("/System/Library/PreferencePanes/DateAndTime.prefPane");

TEST_F(WorkspaceTest, TheCalendarIsTheDefaultHandlerOfCalendarFiles)
{
    install("fakecal");
    install("gnome-calendar");
    installMimeQuery("fake-cal.desktop");
    installDesktopEntry("fake-cal.desktop", "fakecal --mode \"two words\" --file=%f %U %%done");

    EXPECT_TRUE(workspace.openURL(calendarURL));
    EXPECT_EQ(startedWith("fakecal"), (std::vector<std::string> { "--mode", "two words", "--file=", "%done" }));
    EXPECT_FALSE(wasStarted("gnome-calendar"));
}

TEST_F(WorkspaceTest, WithoutAUsableHandlerTheFirstKnownCalendarProgramOpens)
{
    install("evolution");
    install("thunderbird");
    for (const std::string answer : { "", "../../evil.desktop", "missing.desktop" }) {
        installMimeQuery(answer);
        EXPECT_TRUE(workspace.openURL(calendarURL)) << answer;
        EXPECT_EQ(startedWith("evolution"), (std::vector<std::string> { "--component=calendar" })) << answer;
        std::remove((records + "/evolution").c_str());
    }
    EXPECT_FALSE(wasStarted("thunderbird"));
}

TEST_F(WorkspaceTest, NoCalendarProgramMeansNothingStarted)
{
    installMimeQuery("");
    EXPECT_FALSE(workspace.openURL(calendarURL));
}

TEST_F(WorkspaceTest, DateAndTimeOpensTheSettingsOfTheRunningDesktop)
{
    install("gnome-control-center");
    install("systemsettings");
    install("time-admin");
    struct Case {
        std::string desktop;
        std::string program;
        std::vector<std::string> arguments;
    };
    for (const Case& expected : std::vector<Case> {
             { "ubuntu:GNOME", "gnome-control-center", { "datetime" } },
             { "KDE", "systemsettings", { "kcm_clock" } },
             { "XFCE", "time-admin", {} },
             { "Sway", "gnome-control-center", { "datetime" } },
         }) {
        ScopedVariable desktop("XDG_CURRENT_DESKTOP", expected.desktop);
        EXPECT_TRUE(workspace.openURL(dateAndTimeURL)) << expected.desktop;
        EXPECT_EQ(startedWith(expected.program), expected.arguments) << expected.desktop;
        std::remove((records + "/" + expected.program).c_str());
    }
}

TEST_F(WorkspaceTest, DateAndTimeWithoutSettingsProgramStartsNothing)
{
    install("xdg-open");
    EXPECT_FALSE(workspace.openURL(dateAndTimeURL));
    EXPECT_FALSE(wasStarted("xdg-open"));
}

// The URL is one argument of the opener, whatever it holds; schemes that would run something are
// refused.
TEST_F(WorkspaceTest, WebAndFileURLsGoToTheDesktopOpenerAsOneArgument)
{
    install("xdg-open");
    struct Case {
        URL url;
        std::string argument;
    };
    for (const Case& expected : std::vector<Case> {
             { URL::URLWithString("https://www.unicode.org/reports/tr35/tr35-10.html#Date_Format_Patterns"),
                 "https://www.unicode.org/reports/tr35/tr35-10.html#Date_Format_Patterns" },
             { URL::URLWithString("http://example.org/a b;touch x"), "http://example.org/a%20b;touch%20x" },
             // Well-formed: exactly as written, escapes and all.
             { URL::URLWithString("https://teams.microsoft.com/l/meetup-join/19%3ameeting_Y2Q%40thread.v2/"
                                  "0?context=%7b%22Tid%22%3a%221%22%7d"),
                 "https://teams.microsoft.com/l/meetup-join/19%3ameeting_Y2Q%40thread.v2/"
                 "0?context=%7b%22Tid%22%3a%221%22%7d" },
             { URL::fileURLWithPath("/tmp/a file $(id).txt"), "file:///tmp/a%20file%20$(id).txt" },
         }) {
        EXPECT_TRUE(workspace.openURL(expected.url)) << expected.argument;
        EXPECT_EQ(startedWith("xdg-open"), (std::vector<std::string> { expected.argument }));
        std::remove((records + "/xdg-open").c_str());
    }
    for (const char* refused : { "javascript:alert(1)", "ftp://example.org/", "--help", "", "not a url at all" })
        EXPECT_FALSE(workspace.openURL(URL::URLWithString(refused))) << refused;
    EXPECT_FALSE(wasStarted("xdg-open"));
}

TEST_F(WorkspaceTest, NoOpenerMeansNothingStarted)
{
    EXPECT_FALSE(workspace.openURL(URL::URLWithString("https://example.org/")));
}

} // namespace
