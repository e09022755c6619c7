// velmora-render run as its users run it: the instant of --now, and what the menu shows for it.
#include <support/TestEnvironment.h>
#include <support/Wait.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include <string>
#include <sys/stat.h>
#include <unistd.h>

using namespace testing_support;

namespace {

// What one run of the tool leaves behind. The defaults stand for a run that gave nothing: the
// tests expect 0 or 2, so -1 fails every check of the exit code, and lookups in the empty object
// end in empty values instead of a crash.
struct Rendering {
    int exitCode = -1;
    QJsonObject json;
    QString errors;
    QString output;
};

// Runs the tool once and blocks until it ends. The caller's arguments go first and --json with a
// path in a temporary folder goes last, so a test can pass an incomplete or bad command line and
// still have its result read the same way. A process still running when this returns is killed by
// QProcess's destructor.
Rendering render(const QStringList& arguments)
{
    QString output = QString::fromStdString(makeTemporaryFolder("render")) + "/out.json";
    QProcess process;
    process.start(QString::fromUtf8(std::getenv("VELMORA_RENDER_BIN")), QStringList(arguments) << "--json" << output);
    // A run that has not ended by the deadline hangs: its exit code stays -1.
    const bool finished = process.waitForFinished(hangDeadlineMs);
    // waitForFinished() is false as well when the program could not be started, so -1 covers that
    // case too.
    Rendering run { finished ? process.exitCode() : -1, {}, QString::fromUtf8(process.readAllStandardError()),
        QString::fromUtf8(process.readAllStandardOutput()) };
    QFile file(output);
    // A run that was refused may leave no file to open, and json then stays empty; text that is
    // not JSON gives an empty object too.
    if (file.open(QIODevice::ReadOnly))
        run.json = QJsonDocument::fromJson(file.readAll()).object();
    return run;
}

// Finds the month title the calendar shows, such as "Oct 2016", or gives an empty string when
// there is none.
QString calendarTitle(const QJsonObject& json)
{
    // The calendar is found by its place alone: the first subview of the first menu item's view. A
    // missing key or an empty array converts to an empty object or array here, so after a failed
    // run the walk simply finds no title.
    QJsonObject item = json["menu"].toObject()["items"].toArray().first().toObject();
    QJsonObject calendar = item["view"].toObject()["subviews"].toArray().first().toObject();
    for (const auto& subview : calendar["subviews"].toArray()) {
        QJsonObject node = subview.toObject();
        // The title is the one text field with more than one run of text.
        if (node["runs"].toArray().size() > 1)
            return node["text"].toString();
    }
    return {};
}

} // namespace

// The locale may choose the calendar the menu is written in, but never the one --now is read in.
// The Thai title shows 2559, which is 2016 + 543; had 2016 been read as a Buddhist year, the
// instant would lie in the Gregorian year 1473.
TEST(RenderToolTest, TheInstantIsGregorianInEveryLocale)
{
    struct Case {
        const char* locale;
        const char* title;
    } cases[] = {
        { "en_US", "Oct 2016" },
        { "th_TH", "\u0e15.\u0e04. 2559" },
        { "fa_IR", "\u0645\u0647\u0631 \u06f1\u06f3\u06f9\u06f5" },
        { "ja_JP@calendar=japanese", "\u5e73\u621028\u5e7410\u6708" },
    };
    for (const auto& c : cases) {
        Rendering run = render({ "--now", "2016-10-15T12:00:00", "--timezone", "Europe/Berlin", "--locale", c.locale });
        // ASSERT ends the whole test, so the locales after a failed one are not tried. An empty
        // title from a failed run would only blur the cause, which the tool's own error text
        // tells.
        ASSERT_EQ(run.exitCode, 0) << c.locale << ": " << run.errors.toStdString();
        EXPECT_EQ(calendarTitle(run.json).toStdString(), c.title) << c.locale;
    }
}

// The menu says it is mirrored where the interface reads right to left; left to right it says nothing, as before.
TEST(RenderToolTest, TheMenuSaysItsDirectionWhenItIsMirrored)
{
    struct Case {
        const char* locale;
        const char* direction;
    } cases[] = { { "ar_EG", "rightToLeft" }, { "he_IL", "rightToLeft" }, { "fa_IR", "rightToLeft" }, { "en_US", "" },
        { "de_DE", "" } };
    for (const auto& c : cases) {
        Rendering run = render({ "--now", "2016-10-15T12:00:00", "--timezone", "Europe/Berlin", "--locale", c.locale });
        ASSERT_EQ(run.exitCode, 0) << c.locale << ": " << run.errors.toStdString();
        // A key that is left out reads as an empty string, which is what the left-to-right cases
        // expect.
        EXPECT_EQ(run.json["menu"].toObject()["layoutDirection"].toString().toStdString(), c.direction) << c.locale;
    }
}

TEST(RenderToolTest, AnOffsetNamesTheInstantInTheRepeatedHour)
{
    // 1:30 happened twice in New York on 6 November 2016: first in summer time, then in standard time.
    QString store = QString::fromStdString(makeTemporaryFolder("store")) + "/settings.json";
    // The zone's abbreviation, from zzz, is the one part of the title that tells the two 1:30s
    // apart.
    writeFile(store.toStdString(), R"({"setupDone": true, "dateFormat": "yyyy-MM-dd HH:mm zzz"})");
    // 01:30 at -04:00 is 05:30 UTC, the same instant as the +00 case; 01:30 at -0500 is 06:30 UTC,
    // the same as the Z case. Each pair must give one title though its offsets are spelt
    // differently. Noon has no offset, so it is a wall time in New York, after the clocks went
    // back: EST.
    struct Case {
        const char* now;
        const char* title;
    } cases[] = {
        { "2016-11-06T01:30:00-04:00", "2016-11-06 01:30 EDT" },
        { "2016-11-06T01:30:00-0500", "2016-11-06 01:30 EST" },
        { "2016-11-06T06:30:00Z", "2016-11-06 01:30 EST" },
        { "2016-11-06T05:30:00+00", "2016-11-06 01:30 EDT" },
        { "2016-11-06T12:00:00", "2016-11-06 12:00 EST" },
    };
    for (const auto& c : cases) {
        Rendering run
            = render({ "--now", c.now, "--timezone", "America/New_York", "--locale", "en_US", "--store", store });
        ASSERT_EQ(run.exitCode, 0) << c.now << ": " << run.errors.toStdString();
        EXPECT_EQ(run.json["statusItem"].toObject()["title"].toString().toStdString(), c.title) << c.now;
    }
}

TEST(RenderToolTest, AnythingElseIsRefusedInOneLine)
{
    // Each value breaks one rule of the parser: a space for the T, no seconds, an offset above 18
    // hours, an offset of one digit, a space before Z, a character after the offset, and month 13.
    for (const char* now : { "2016-10-15 12:00:00", "2016-10-15T12:00", "2016-10-15T12:00:00+25:00",
             "2016-10-15T12:00:00+1", "2016-10-15T12:00:00 Z", "2016-10-15T12:00:00+01:00x", "2016-13-15T12:00:00" }) {
        Rendering run = render({ "--now", now });
        EXPECT_EQ(run.exitCode, 2) << now;
        // One newline means the message stands alone, with no usage text or second error after it.
        EXPECT_EQ(run.errors.count('\n'), 1) << now << ": " << run.errors.toStdString();
        EXPECT_TRUE(run.errors.startsWith("velmora-render: --now takes an ISO 8601")) << run.errors.toStdString();
    }
}

// A store is refused before its content can hold up the run. A tool that simply opened and read
// these paths would block on the first and never reach the end of the second; render() would then
// report -1 at its deadline, not 2.
TEST(RenderToolTest, AStoreThatIsNoRegularFileEndsTheRunInOneLine)
{
    const std::string folder = makeTemporaryFolder("stores");
    // Opening a FIFO for reading waits for a writer, and none ever comes. Both set-up calls are
    // asserted because a failed one would leave a missing file, which is refused with the same
    // words, and the case would pass without testing anything of its own.
    ASSERT_EQ(mkfifo((folder + "/fifo.json").c_str(), 0600), 0);
    ASSERT_EQ(symlink("/dev/zero", (folder + "/zero.json").c_str()), 0);
    for (const char* name : { "fifo.json", "zero.json", "missing.json" }) {
        const std::string store = folder + "/" + name;
        Rendering run = render({ "--now", "2016-10-15T12:00:00", "--store", QString::fromStdString(store) });
        EXPECT_EQ(run.exitCode, 2) << name;
        EXPECT_EQ(run.errors.count('\n'), 1) << name << ": " << run.errors.toStdString();
        EXPECT_TRUE(run.errors.startsWith(QString::fromStdString("velmora-render: cannot read the store " + store)))
            << run.errors.toStdString();
    }
}

TEST(RenderToolTest, HelpPrintsTheUsage)
{
    // render() still adds --json after --help, but parsing stops at --help, so the rest is never
    // looked at.
    Rendering run = render({ "--help" });
    EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
    EXPECT_TRUE(run.output.startsWith("usage: velmora-render [--help] [--now ")) << run.output.toStdString();
    EXPECT_EQ(run.output.count('\n'), 1);
    EXPECT_EQ(run.errors, "");
}

TEST(RenderToolTest, TheWheelTurnsTheMonthsAfterThePresses)
{
    // Counted from October 2016: 3 months on is January 2017 and 10 back is December 2015, both
    // across a year's end. In the last case the press leads to November and the wheel back to
    // October.
    struct Case {
        QStringList extra;
        const char* title;
    } cases[] = {
        { { "--wheel", "3" }, "Jan 2017" },
        { { "--wheel", "-10" }, "Dec 2015" },
        { { "--press", "forward", "--wheel", "-1" }, "Oct 2016" },
    };
    for (const auto& c : cases) {
        Rendering run = render(QStringList { "--now", "2016-10-15T12:00:00", "--locale", "en_US" } + c.extra);
        ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
        EXPECT_EQ(calendarTitle(run.json).toStdString(), c.title) << c.extra.join(' ').toStdString();
    }
    Rendering bad = render({ "--wheel", "two" });
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_TRUE(bad.errors.startsWith("velmora-render: --wheel takes a number")) << bad.errors.toStdString();
}

// With holidayRegion, every day cell says its holiday or null; without it, the cells have no such key.
TEST(RenderToolTest, DayCellsNameTheirHolidaysWhileARegionIsChosen)
{
    QString store = QString::fromStdString(makeTemporaryFolder("store")) + "/settings.json";
    writeFile(store.toStdString(), R"({"setupDone": true, "holidayRegion": "GB-SCT"})");
    auto holidays = [](const Rendering& run) {
        QJsonObject item = run.json["menu"].toObject()["items"].toArray().first().toObject();
        QJsonObject calendar = item["view"].toObject()["subviews"].toArray().first().toObject();
        QStringList found;
        int keyed = 0;
        for (const auto& subview : calendar["subviews"].toArray()) {
            // contains() is true for a null holiday too, so this counts the cells that have the
            // key, named or not.
            keyed += subview.toObject().contains("holiday");
            if (subview.toObject()["holiday"].isString())
                found << subview.toObject()["text"].toString() + " " + subview.toObject()["holiday"].toString();
        }
        return std::pair(keyed, found);
    };
    Rendering run = render({ "--now", "2027-01-04T12:00:00", "--locale", "en_US", "--store", store });
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    auto [keyed, found] = holidays(run);
    // The grid is six weeks of seven days, and the days of the neighbouring months have the key as
    // well.
    EXPECT_EQ(keyed, 42);
    // In the order of the cells, so 28 is 28 December 2026, ahead of 1 January. Boxing Day fell on
    // a Saturday that year and 2 January 2027 on a Saturday too, which is why both have an
    // observed day on the Monday after.
    EXPECT_EQ(found,
        (QStringList {
            "28 Boxing Day (Observed)", "1 New Year's Day", "2 New Year Holiday", "4 New Year Holiday (Observed)" }));
    Rendering plain = render({ "--now", "2027-01-04T12:00:00", "--locale", "en_US" });
    EXPECT_EQ(holidays(plain).first, 0);
}

// Each view a screen reader names says that name: the calendar by its month, every cell by its date, the buttons,
// the week numbers, the events list and its rows; the weekday initials and the short title, kept from screen
// readers, say none.
TEST(RenderToolTest, ViewsSayTheNamesAScreenReaderHears)
{
    QString store = QString::fromStdString(makeTemporaryFolder("store")) + "/settings.json";
    // Week numbers and events are switched on here because the names expected below include a week
    // number, the events list and one of its rows.
    writeFile(store.toStdString(), R"({"setupDone": true, "showEvents": true, "showWeekNumbers": true})");
    const QString calendars = QString::fromUtf8(std::getenv("VELMORA_SOURCE_DIR")) + "/docs/demo-calendars";
    Rendering run = render({ "--now", "2026-12-18T09:00:00", "--timezone", "Europe/Berlin", "--locale", "en_US",
        "--store", store, "--calendars", calendars });
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    QStringList named;
    int unnamedFields = 0;
    // A std::function, since the lambda has to call itself by name.
    std::function<void(const QJsonObject&)> walk = [&](const QJsonObject& node) {
        if (node.contains("accessibleName"))
            named << node["class"].toString() + " " + node["accessibleName"].toString();
        else if (node["class"] == "TextField")
            ++unnamedFields;
        // The week numbers hang beside the subviews in the JSON, not among them, so a walk of the
        // subviews alone would miss them. A node without the key gives an empty array.
        for (const char* key : { "subviews", "weekNumbers" })
            for (const auto& child : node[key].toArray())
                walk(child.toObject());
    };
    for (const auto& item : run.json["menu"].toObject()["items"].toArray())
        walk(item.toObject()["view"].toObject());
    for (const char* name : { "CalendarView December 2026", "TextField Friday, December 18, 2026, today",
             "TextField Sunday, November 29, 2026, outside this month", "Button Previous month", "Button Today",
             "Button Next month", "TextField 51", "UpcomingEventsView Upcoming events",
             "EventView Team stand-up, 9:30AM, Room 2.14" })
        EXPECT_TRUE(named.contains(name)) << name << " among " << named.join(" | ").toStdString();
    // filter() matches parts of a string and contains() the whole, so only a bare "S" fails this,
    // not "TextField Sunday, November 29".
    EXPECT_FALSE(named.filter("TextField S").contains("TextField S")) << "the weekday initials say no name";
    EXPECT_TRUE(named.filter("Dec 2026").isEmpty()) << "the short title says no name";
    EXPECT_GE(unnamedFields, 8) << "seven initials and the title";
}
