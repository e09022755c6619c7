// Opening URLs through the desktop: the calendar application, the date and time settings, the desktop's
// opener. Stand-in programs on a private PATH record the arguments they were started with.
#include <support/DetachedRun.h>
#include <support/StderrWatch.h>
#include <support/TestEnvironment.h>
#include <support/Wait.h>

#include <platform/desktop/Workspace.h>

#include <QFile>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>

using namespace platform;
using namespace testing_support;

namespace {

// Sets an environment variable for the life of the object, then puts back the earlier value, or
// removes the variable if there was none. Nested objects for the same name unwind correctly
// because they are destroyed in reverse order.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const std::string& value)
        : name_(name)
    {
        // Copied before setenv, which may invalidate the pointer from getenv.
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
    // Just the pointer is kept, so the name has to outlive the object; string literals do.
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
        // Any other query prints nothing and fails, so the handler is found only when asked for in
        // exactly this way.
        writeFile(bin + "/xdg-mime",
            "#!/bin/sh\n[ \"$1 $2 $3\" = 'query default text/calendar' ] && echo '" + answer + "'\n");
        chmod((bin + "/xdg-mime").c_str(), 0755);
    }

    void installDesktopEntry(const std::string& id, const std::string& exec)
    {
        // The second group has an Exec of its own, to show that the command is taken from the main
        // group.
        writeFile(dataHome + "/applications/" + id,
            "[Desktop Entry]\nType=Application\nName=Fake\nExec=" + exec + "\n\n[Desktop Action New]\nExec=wrong\n");
    }

    // The arguments the program was started with, once it has ended (so that a later look at what runs sees
    // only later starts); nullopt when it was not started.
    std::optional<std::vector<std::string>> startedWith(const std::string& name)
    {
        QString path = QString::fromStdString(records + "/" + name);
        if (!waitUntil([&] { return QFile::exists(path) && !isRunning(bin + "/" + name); }))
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
    // Members are set up in this order, so the folders have to stand before the variables that use
    // them. On the way out the variables are restored first.
    std::string bin = makeTemporaryFolder("bin");
    std::string records = makeTemporaryFolder("records");
    std::string dataHome = makeTemporaryFolder("data");
    ScopedVariable path { "PATH", bin };
    ScopedVariable dataHomeVariable { "XDG_DATA_HOME", dataHome };
    // An empty folder hides the applications installed on the machine.
    ScopedVariable dataDirs { "XDG_DATA_DIRS", makeTemporaryFolder("no-system-data") };
    ScopedVariable desktop { "XDG_CURRENT_DESKTOP", "GNOME" };
};

const URL calendarURL = URL::URLWithString("ical://");
// A file URL by form, yet it stands for the settings and is not passed to the desktop's opener.
const URL dateAndTimeURL = URL::fileURLWithPath("/System/Library/PreferencePanes/DateAndTime.prefPane");

// Which calendar program opens, by desktop and by what is installed: the desktop's own, then the handler of
// calendar files when it is an application that opens without a file, then the known programs in order.
TEST_F(WorkspaceTest, TheCalendarProgramOfEachDesktop)
{
    struct Case {
        std::string desktop;
        std::vector<std::string> installed;
        std::string handler; // the Exec line of text/calendar's handler; empty: none
        std::string started;
        std::vector<std::string> arguments;
    };
    const std::string anyHandler = "fakecal --mode \"two words\" %%done";
    for (const Case& expected : std::vector<Case> {
             { "ubuntu:GNOME", { "gnome-calendar", "korganizer", "evolution" }, anyHandler, "gnome-calendar", {} },
             { "KDE", { "gnome-calendar", "korganizer" }, anyHandler, "korganizer", {} },
             { "KDE", { "merkuro-calendar", "gnome-calendar" }, "", "merkuro-calendar", {} },
             { "XFCE", { "orage", "evolution" }, anyHandler, "orage", {} },
             { "XFCE", { "evolution", "gnome-calendar" }, "", "evolution", { "--component=calendar" } },
             { "MATE", { "orage", "evolution" }, "", "evolution", { "--component=calendar" } },
             { "MATE", { "thunderbird" }, "", "thunderbird", { "-calendar" } },
             // A visible handler that opens without a file comes before the known programs.
             { "MATE", { "fakecal", "thunderbird" }, anyHandler, "fakecal", { "--mode", "two words", "%done" } },
             { "Sway", { "fakecal", "gnome-calendar" }, anyHandler, "fakecal", { "--mode", "two words", "%done" } },
             // KOrganizer's entry for one file, and a hidden entry, are passed over.
             { "Sway", { "korganizer" }, "korganizer --view %u", "korganizer", {} },
             { "Sway", { "fakecal", "evolution" }, "fakecal %F", "evolution", { "--component=calendar" } },
             { "Sway", { "fakecal", "evolution" }, anyHandler + "\nNoDisplay=true", "evolution",
                 { "--component=calendar" } },
             { "Sway", { "evolution", "thunderbird", "orage" }, "", "evolution", { "--component=calendar" } },
         }) {
        const std::string label = expected.desktop + " " + expected.handler;
        ScopedVariable desktop("XDG_CURRENT_DESKTOP", expected.desktop);
        for (const std::string& program : expected.installed)
            install(program);
        installMimeQuery(expected.handler.empty() ? "" : "fake-cal.desktop");
        if (!expected.handler.empty())
            installDesktopEntry("fake-cal.desktop", expected.handler);
        EXPECT_TRUE(workspace.openURL(calendarURL)) << label;
        EXPECT_EQ(startedWith(expected.started), expected.arguments) << label;
        for (const std::string& program : expected.installed) {
            EXPECT_EQ(wasStarted(program), program == expected.started) << label << ": " << program;
            std::remove((records + "/" + program).c_str());
            std::remove((bin + "/" + program).c_str());
        }
    }
}

TEST_F(WorkspaceTest, WithoutAUsableHandlerTheFirstKnownCalendarProgramOpens)
{
    install("evolution");
    install("thunderbird");
    // No handler at all, an identifier that leads out of the applications folder, and one without
    // an entry: each falls back to the known programs.
    for (const std::string answer : { "", "../../evil.desktop", "missing.desktop" }) {
        installMimeQuery(answer);
        EXPECT_TRUE(workspace.openURL(calendarURL)) << answer;
        EXPECT_EQ(startedWith("evolution"), (std::vector<std::string> { "--component=calendar" })) << answer;
        // Otherwise the next round would find this record and pass without a start.
        std::remove((records + "/evolution").c_str());
    }
    // Also installed, but evolution is preferred to it.
    EXPECT_FALSE(wasStarted("thunderbird"));
}

// Nothing to open with: the user is told what to install, for the desktop that runs.
TEST_F(WorkspaceTest, NothingToOpenWithSaysWhatToInstall)
{
    installMimeQuery("");
    struct Case {
        std::string desktop;
        URL url;
        std::string line;
    };
    for (const Case& expected : std::vector<Case> {
             { "GNOME", calendarURL, "velmora: no calendar program: install the package gnome-calendar" },
             { "KDE", calendarURL, "velmora: no calendar program: install the package korganizer" },
             { "XFCE", calendarURL, "velmora: no calendar program: install the package orage" },
             { "MATE", dateAndTimeURL, "velmora: no date and time settings: install the package gnome-system-tools" },
             { "KDE", dateAndTimeURL, "velmora: no date and time settings: install the package systemsettings" },
             { "GNOME", URL::URLWithString("https://example.org/"),
                 "velmora: cannot open the link: install the package xdg-utils" },
         }) {
        ScopedVariable desktop("XDG_CURRENT_DESKTOP", expected.desktop);
        StderrWatch stderrWatch;
        EXPECT_FALSE(workspace.openURL(expected.url)) << expected.line;
        EXPECT_NE(stderrWatch.text().find(expected.line + "\n"), std::string::npos) << stderrWatch.text();
    }
}

TEST_F(WorkspaceTest, DateAndTimeOpensTheSettingsOfTheRunningDesktop)
{
    struct Case {
        std::string desktop;
        std::vector<std::string> installed;
        std::string program;
        std::vector<std::string> arguments;
    };
    const std::vector<std::string> all { "gnome-control-center", "systemsettings", "mate-time-admin", "time-admin" };
    for (const Case& expected : std::vector<Case> {
             { "ubuntu:GNOME", all, "gnome-control-center", { "datetime" } },
             { "KDE", all, "systemsettings", { "kcm_clock" } },
             { "MATE", all, "mate-time-admin", {} },
             { "MATE", { "gnome-control-center", "time-admin" }, "time-admin", {} },
             { "XFCE", all, "time-admin", {} },
             { "Sway", all, "gnome-control-center", { "datetime" } },
             { "Sway", { "time-admin" }, "time-admin", {} },
         }) {
        ScopedVariable desktop("XDG_CURRENT_DESKTOP", expected.desktop);
        for (const std::string& program : expected.installed)
            install(program);
        EXPECT_TRUE(workspace.openURL(dateAndTimeURL)) << expected.desktop;
        EXPECT_EQ(startedWith(expected.program), expected.arguments) << expected.desktop;
        for (const std::string& program : expected.installed) {
            EXPECT_EQ(wasStarted(program), program == expected.program) << expected.desktop << ": " << program;
            std::remove((records + "/" + program).c_str());
            std::remove((bin + "/" + program).c_str());
        }
    }
}

// On MATE and Xfce, GNOME's and KDE's settings are not theirs: nothing opens.
TEST_F(WorkspaceTest, DateAndTimeWithoutTheDesktopsSettingsStartsNothing)
{
    install("xdg-open");
    install("gnome-control-center");
    install("systemsettings");
    for (const char* name : { "MATE", "XFCE" }) {
        ScopedVariable desktop("XDG_CURRENT_DESKTOP", name);
        EXPECT_FALSE(workspace.openURL(dateAndTimeURL)) << name;
    }
    for (const char* program : { "xdg-open", "gnome-control-center", "systemsettings" })
        EXPECT_FALSE(wasStarted(program)) << program;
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
    // Each refusal says so in one line, without the link (it is the event's text).
    const std::vector<std::string> refused { "javascript:alert(1)", "ftp://example.org/", "--help", "",
        "not a url at all", "https://evil.example\uFF0F.zoom.us/j/1",
        "https://zoom.us/j/" + std::string(Workspace::longestURL, '1') };
    for (const std::string& address : refused) {
        StderrWatch stderrWatch;
        EXPECT_FALSE(workspace.openURL(URL::URLWithString(address))) << address;
        const std::string& lines = stderrWatch.text();
        EXPECT_EQ(std::count(lines.begin(), lines.end(), '\n'), 1) << address << ": " << lines;
        EXPECT_EQ(lines.rfind("velmora: cannot open the link: ", 0), 0u) << lines;
    }
    EXPECT_FALSE(wasStarted("xdg-open"));
}

} // namespace
