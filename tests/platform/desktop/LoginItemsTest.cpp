/*
 * Turns a login item on and off and checks the desktop entry that this writes, updates or removes
 * in an autostart folder. XdgAutostart is given a folder and a helper path; setEnabled changes the
 * file that entryPath names, and the tests read that file back. The last test takes the route
 * through SMLoginItemSetEnabled instead, under the temporary home. Entries are judged by their
 * text, by the DesktopEntry parser and, where installed, by desktop-file-validate and gio.
 */
#include <platform/desktop/LoginItems.h>
#include <platform/desktop/XdgAutostart.h>
#include <platform/desktop/qt/DesktopEntry.h>

#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <filesystem>

#include <support/TestEnvironment.h>
#include <support/Wait.h>

using namespace platform;
using testing_support::makeTemporaryFolder;
using testing_support::readFile;
using testing_support::writeFile;

namespace {

const std::string helperId = VELMORA_HELPER_ID;

// desktop-file-validate's complaints, or nothing when it accepts the entry (or is not installed).
std::string validationErrors(const std::string& path)
{
    const QString validator = QStandardPaths::findExecutable("desktop-file-validate");
    if (validator.isEmpty())
        return {};
    QProcess process;
    process.start(validator, { QString::fromStdString(path) });
    // The output and the exit code below are complete only once the process has ended.
    process.waitForFinished();
    const std::string output = (process.readAllStandardOutput() + process.readAllStandardError()).toStdString();
    // A zero exit still returns the output, so even a mere warning fails a test that expects an
    // empty string. A failing exit puts its code in front, which keeps the result non-empty when
    // the tool printed nothing.
    return process.exitCode() == 0 ? output : "exit " + std::to_string(process.exitCode()) + ": " + output;
}

// The value of a key of the main group, as written.
std::string valueOf(const std::string& entry, const std::string& key)
{
    // The newline ties the key to the start of a line, and the equals sign keeps "Name" from
    // matching "Name[de]=". The first match in the whole text wins, so the main group has to come
    // before other groups with the same key.
    const std::string prefix = "\n" + key + "=";
    const auto start = entry.find(prefix);
    if (start == std::string::npos)
        return {};
    const auto from = start + prefix.size();
    // On a last line without a newline, find gives npos and the huge length is cut at the end of
    // the text.
    return entry.substr(from, entry.find('\n', from) - from);
}

} // namespace

TEST(XdgAutostart, QuotesTheHelpersPathAsDesktopEntriesRequire)
{
    // Two layers of escaping add up: quoting puts a backslash before a quote, dollar, backtick or
    // backslash, then the entry's string format doubles each backslash. So one backslash in the
    // path becomes four, while a newline is just written as \n. A percent sign is doubled, and
    // such a path is started through env.
    const struct {
        const char* path;
        const char* exec;
    } cases[] = {
        { "/usr/libexec/velmora-helper", R"("/usr/libexec/velmora-helper")" },
        { "/home/u/My Apps/velmora-helper", R"("/home/u/My Apps/velmora-helper")" },
        { "/opt/a\"b/h", R"("/opt/a\\"b/h")" },
        { "/opt/$HOME/`id`/h", R"("/opt/\\$HOME/\\`id\\`/h")" },
        { "/opt/back\\slash/h", R"("/opt/back\\\\slash/h")" },
        { "/opt/100%u/h", R"(env "/opt/100%%u/h")" },
        { "/opt/new\nline/h", R"("/opt/new\nline/h")" },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(XdgAutostart::execValue(c.path), c.exec) << c.path;
        // A launcher that follows the format runs exactly that program, with no arguments.
        auto entry = DesktopEntry::fromText(
            QString::fromStdString("[Desktop Entry]\nExec=" + XdgAutostart::execValue(c.path)));
        ASSERT_TRUE(entry) << c.path;
        // The whole path has to come back as one word, whatever spaces or quotes it holds.
        QStringList command { QString::fromStdString(c.path) };
        if (std::string(c.exec).starts_with("env "))
            command.prepend("env");
        EXPECT_EQ(entry->command(), command);
    }
}

// GLib, which starts the autostart entries of GNOME, MATE and Xfce, is the judge: its gio launch runs the
// entry, and the helper, a script here, leaves a mark of its run.
TEST(XdgAutostart, GLibStartsTheHelperWhateverItsPathHolds)
{
    const QString gio = QStandardPaths::findExecutable("gio");
    if (gio.isEmpty())
        GTEST_SKIP() << "gio (libglib2.0-bin) is not installed";
    const std::string base = makeTemporaryFolder("glib");
    for (const char* folder : { "plain", "100% sure", "50%u and \"quotes\" $HOME `x` back\\slash" }) {
        SCOPED_TRACE(folder);
        const std::string helper = base + "/" + folder + "/velmora-helper";
        const std::string mark = base + "/mark";
        // All rounds share one mark, so a leftover from the round before would pass for a run of
        // this helper.
        std::filesystem::remove(mark);
        // The script writes its argument count to a side file and renames it, so the mark never
        // shows up half written. The mark lies directly in the base folder, which keeps the odd
        // characters of the helper's folder out of the shell text.
        writeFile(helper, "#!/bin/sh\necho \"$#\" > '" + mark + ".new' && mv '" + mark + ".new' '" + mark + "'\n");
        std::filesystem::permissions(helper, std::filesystem::perms::owner_all);
        // The identifier stays the same, so later rounds also replace the Exec of an entry that
        // already exists.
        XdgAutostart autostart(base + "/autostart", helper);
        ASSERT_TRUE(autostart.setEnabled(helperId, true));

        QProcess launch;
        launch.start(gio, { "launch", QString::fromStdString(autostart.entryPath(helperId)) });
        ASSERT_TRUE(launch.waitForFinished());
        EXPECT_EQ(launch.exitCode(), 0) << launch.readAllStandardError().toStdString();
        // The end of gio says nothing about how far the helper has come, hence the wait for its
        // mark.
        EXPECT_TRUE(testing_support::waitUntil([&] { return std::filesystem::exists(mark); }));
        EXPECT_EQ(readFile(mark), "0\n") << "the helper gets no arguments";
    }
}

TEST(XdgAutostart, EnablingWritesAValidEntryThatStartsTheHelper)
{
    // The inner folder is not there yet; enabling has to create it.
    const std::string folder = makeTemporaryFolder("autostart") + "/autostart";
    const std::string helper = makeTemporaryFolder("with space") + "/velmora-helper";
    XdgAutostart autostart(folder, helper);
    ASSERT_TRUE(autostart.setEnabled(helperId, true));

    const std::string path = folder + "/" + helperId + ".desktop";
    EXPECT_EQ(autostart.entryPath(helperId), path);
    const std::string entry = readFile(path);
    // Searching backwards from position 0 can match only at the very start, so this tests for a
    // prefix.
    EXPECT_EQ(entry.rfind("[Desktop Entry]\n", 0), 0u) << entry;
    EXPECT_EQ(valueOf(entry, "Exec"), "\"" + helper + "\"");
    EXPECT_EQ(valueOf(entry, "Type"), "Application");
    EXPECT_EQ(valueOf(entry, "Name"), "Velmora");
    EXPECT_EQ(valueOf(entry, "X-GNOME-Autostart-enabled"), "true");
    EXPECT_EQ(valueOf(entry, "Hidden"), "false");
    EXPECT_EQ(validationErrors(path), "");

    // Enabling again changes nothing.
    ASSERT_TRUE(autostart.setEnabled(helperId, true));
    EXPECT_EQ(readFile(path), entry);

    ASSERT_TRUE(autostart.setEnabled(helperId, false));
    EXPECT_FALSE(std::filesystem::exists(path));
    // Disabling what is already gone counts as success.
    EXPECT_TRUE(autostart.setEnabled(helperId, false));
}

TEST(XdgAutostart, KeepsWhatTheUserAddedToTheEntry)
{
    const std::string folder = makeTemporaryFolder("autostart");
    XdgAutostart autostart(folder, "/usr/libexec/velmora-helper");
    const std::string path = autostart.entryPath(helperId);
    writeFile(path,
        "# mine\n"
        "[Desktop Entry]\n"
        "Exec=/old/velmora-helper --old\n"
        "Name[de]=Velmora\n"
        "X-GNOME-Autostart-Delay=10\n"
        "Hidden=true\n"
        "\n"
        "[X-Extra]\n"
        "Exec=kept\n");
    ASSERT_TRUE(autostart.setEnabled(helperId, true));
    // The seven keys the program sets come first, in a fixed order, and replace the old Exec and
    // Hidden. Name[de] is a key of its own and stays, as do the delay, the comment and the Exec of
    // the other group.
    EXPECT_EQ(readFile(path),
        "# mine\n"
        "[Desktop Entry]\n"
        "Type=Application\n"
        "Name=Velmora\n"
        "Exec=\"/usr/libexec/velmora-helper\"\n"
        "Terminal=false\n"
        "NoDisplay=true\n"
        "Hidden=false\n"
        "X-GNOME-Autostart-enabled=true\n"
        "Name[de]=Velmora\n"
        "X-GNOME-Autostart-Delay=10\n"
        "\n"
        "[X-Extra]\n"
        "Exec=kept\n");
    EXPECT_EQ(validationErrors(path), "");

    // An entry without the main group gets it first, before the other groups.
    writeFile(path, "# note\n[X-Extra]\nA=1\n");
    ASSERT_TRUE(autostart.setEnabled(helperId, true));
    const std::string entry = readFile(path);
    // Comments above the first group stay at the top, so the new group goes in after the note.
    EXPECT_EQ(entry.rfind("# note\n[Desktop Entry]\nType=Application\n", 0), 0u) << entry;
    EXPECT_NE(entry.find("X-GNOME-Autostart-enabled=true\n[X-Extra]\nA=1\n"), std::string::npos) << entry;
}

TEST(XdgAutostart, AFolderThatCannotBeWrittenFailsWithOneLine)
{
    // A file where the folder should be: not even root can create the folder.
    const std::string blocked = makeTemporaryFolder("blocked") + "/file";
    writeFile(blocked, "");
    XdgAutostart autostart(blocked + "/autostart", "/usr/libexec/velmora-helper");
    testing::internal::CaptureStderr();
    EXPECT_FALSE(autostart.setEnabled(helperId, true));
    std::string errors = testing::internal::GetCapturedStderr();
    // One newline means one message: the failure is reported once, not again at each level.
    EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
    EXPECT_NE(errors.find(helperId + ".desktop"), std::string::npos) << errors;

    // An entry that cannot be removed: something else by its name.
    const std::string folder = makeTemporaryFolder("autostart");
    XdgAutostart other(folder, "/usr/libexec/velmora-helper");
    // A file below the entry's path makes that path a folder with content, which a plain file
    // removal cannot delete.
    writeFile(other.entryPath(helperId) + "/inside", "");
    testing::internal::CaptureStderr();
    EXPECT_FALSE(other.setEnabled(helperId, false));
    errors = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
}

TEST(XdgAutostart, IdentifiersThatAreNoFileNameAreRefused)
{
    XdgAutostart autostart(makeTemporaryFolder("autostart"), "/usr/libexec/velmora-helper");
    // The identifier becomes a file name: one with a slash would land in another folder, and an
    // empty one or one with a leading dot would give a hidden file.
    for (const char* identifier : { "", "../escape", "a/b", ".hidden" }) {
        // Captured and dropped, to keep expected complaints out of the test output.
        testing::internal::CaptureStderr();
        EXPECT_FALSE(autostart.setEnabled(identifier, true)) << identifier;
        testing::internal::GetCapturedStderr();
    }
}

TEST(LoginItems, TurnsTheHelpersAutostartEntryOnAndOff)
{
    const std::string path = testing_support::temporaryHome() + "/config/autostart/" + helperId + ".desktop";
    ASSERT_TRUE(SMLoginItemSetEnabled(helperId, true));
    const std::string entry = readFile(path);
    ASSERT_FALSE(entry.empty());
    // The helper of this build: the test runs before anything is installed.
    const std::string exec = valueOf(entry, "Exec");
    // With fewer than two characters the length below would wrap around.
    ASSERT_GE(exec.size(), 2u);
    // Strips the surrounding quotes; what is left is the real path as long as it holds nothing
    // that needs escaping.
    const std::string helper = exec.substr(1, exec.size() - 2);
    EXPECT_TRUE(std::filesystem::is_regular_file(helper)) << helper;
    EXPECT_EQ(std::filesystem::path(helper).filename(), "velmora-helper");
    EXPECT_EQ(validationErrors(path), "");

    ASSERT_TRUE(SMLoginItemSetEnabled(helperId, false));
    EXPECT_FALSE(std::filesystem::exists(path));
}
