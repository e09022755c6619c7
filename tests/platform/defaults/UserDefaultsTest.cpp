/*
 * Exercises the settings store against real files in temporary folders: typed reads, writes, file
 * modes, damaged or unreadable files, observers, and several stores or processes on one file. A
 * test typically prepares the file, opens a store, changes it, and then opens a second store on
 * the same path, because the first one could answer from memory. Messages on stderr are captured
 * and their lines counted, so one message too many fails as surely as one missing. Changes made
 * through another store reach observers only after the event loop has run, hence the waits.
 */
#include <platform/defaults/UserDefaults.h>

#include <support/FilePermissionsObeyed.h>
#include <support/ImmutableEntry.h>
#include <support/StderrWatch.h>
#include <support/TestEnvironment.h>
#include <support/Wait.h>

#include <QDir>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using platform::ChangeDictionary;
using platform::DefaultsValue;
using platform::KeyValueObservingOptionNew;
using platform::NSKeyValueChangeNewKey;
using platform::UserDefaults;
using testing_support::readFile;
using testing_support::writeFile;

// An observer that logs its calls and can run a test's code in the middle of a notification. It
// does not deregister itself, so a test has to remove it from the store before it is destroyed.
struct Recorder : platform::KeyValueObserver {
    struct Call {
        std::optional<std::string> keyPath;
        std::optional<ChangeDictionary> change;
        void* context;
    };
    void observeValueForKeyPath(const std::optional<std::string>& keyPath, const void*,
        const std::optional<ChangeDictionary>& change, void* context) override
    {
        // Logged before the hook runs, so that the hook can already ask lastNewValue() about the
        // call it is in.
        calls.push_back({ keyPath, change, context });
        if (during)
            during();
    }
    // Gives nullopt for three different cases: no call yet, a call without a change dictionary,
    // and a dictionary without the new value. A test that must tell them apart looks at the call
    // itself.
    std::optional<DefaultsValue> lastNewValue() const
    {
        if (calls.empty() || !calls.back().change || !calls.back().change->contains(NSKeyValueChangeNewKey))
            return std::nullopt;
        return calls.back().change->at(NSKeyValueChangeNewKey);
    }
    std::vector<Call> calls;
    std::function<void()> during;
};

mode_t modeOf(const std::string& path)
{
    // Zeroed first, so a path that cannot be examined yields mode 0 and fails the comparisons with
    // 0600 or 0700. stat follows links, so for a link this is the target's mode.
    struct stat info { };
    stat(path.c_str(), &info);
    // Drops the file type and keeps the permission, set-id and sticky bits: 0100600 becomes 0600.
    return info.st_mode & 07777;
}

std::size_t lineCount(const std::string& text)
{
    // Counts line ends, so a message without its closing newline does not count as a line.
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

class UserDefaultsTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Also called again from within a test that needs a fresh folder per case. The settings
        // file itself does not exist yet; a test writes it or lets the store create it.
        folder = testing_support::makeTemporaryFolder("store");
        path = folder + "/settings.json";
    }
    QStringList folderEntries() const
    {
        // Hidden entries and folders are included so that a temporary or lock file left beside the
        // settings shows up.
        return QDir(QString::fromStdString(folder))
            .entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
    }
    std::string folder;
    std::string path;
};

TEST_F(UserDefaultsTest, TypedReadsTakeOnlyValuesOfTheirType)
{
    writeFile(path, R"({"yes": true, "no": false, "text": "EEE h:mm aa", "empty": "", "number": 3,
        "list": ["a", "b"], "mixed": ["a", 1], "object": {"k": 1}, "nothing": null, "textTrue": "true", "one": 1})");
    UserDefaults store(path);
    EXPECT_TRUE(store.boolForKey("yes"));
    // No conversion takes place: the string "true" and the number 1 both read as false, just like
    // a missing key.
    for (const char* key : { "no", "text", "number", "missing", "textTrue", "one", "nothing" })
        EXPECT_FALSE(store.boolForKey(key)) << key;
    EXPECT_EQ(store.stringForKey("text"), "EEE h:mm aa");
    EXPECT_EQ(store.stringForKey("empty"), "");
    for (const char* key : { "yes", "number", "list", "missing", "nothing", "object" })
        EXPECT_EQ(store.stringForKey(key), std::nullopt) << key;
    EXPECT_EQ(store.stringArrayForKey("list"), (std::vector<std::string> { "a", "b" }));
    // One element of another type rejects the whole array; the strings in it are not returned on
    // their own.
    EXPECT_EQ(store.stringArrayForKey("mixed"), std::nullopt);
    EXPECT_EQ(store.objectForKey("number"), DefaultsValue(3.0));
    // A nested object has no typed form to return, so the key reads as absent although the file
    // holds it.
    EXPECT_EQ(store.objectForKey("object"), std::nullopt);
}

TEST_F(UserDefaultsTest, WritesPersistAndKeepWhatTheStoreDoesNotKnow)
{
    // Both samples would change if they were parsed and printed again: 2.50 would become 2.5, the
    // inner spacing would go, and a double cannot hold all thirty digits of the number below.
    // Finding them unchanged shows that the raw text was kept.
    const std::string unknownObject = R"({ "nested": [1, 2.50, {"x": null}] })";
    const std::string hugeNumber = "123456789012345678901234567890";
    writeFile(path, "{\"other\": " + unknownObject + ", \"big\": " + hugeNumber + ", \"showIcon\": false}");
    {
        UserDefaults store(path);
        store.setBool(true, "showIcon");
        store.setObject(std::string("EEE \"h\":mm\n\\ é 😀"), "dateFormat");
        store.setObject(std::vector<std::string> { "work", "home" }, "calendars");
        store.setObject(2.5, "ratio");
        store.setObject(3.0, "count");
        // The byte 0xFF cannot occur in UTF-8. It is stored as the replacement character U+FFFD,
        // the bytes EF BF BD expected below, so that the file remains valid text.
        store.setObject(std::string("bad \xff byte"), "broken");
    }
    std::string text = readFile(path);
    EXPECT_NE(text.find(unknownObject), std::string::npos) << text;
    EXPECT_NE(text.find(hugeNumber), std::string::npos) << text;
    // A whole number is written without a fraction: 3.0 becomes 3. The comma in the search text
    // rules out 3.0 and 3.5 alike.
    EXPECT_NE(text.find("\"count\": 3,"), std::string::npos) << text;
    EXPECT_NE(text.find("\"showIcon\": true"), std::string::npos) << text;

    UserDefaults reopened(path);
    EXPECT_TRUE(reopened.boolForKey("showIcon"));
    EXPECT_EQ(reopened.stringForKey("dateFormat"), "EEE \"h\":mm\n\\ é 😀");
    EXPECT_EQ(reopened.stringArrayForKey("calendars"), (std::vector<std::string> { "work", "home" }));
    EXPECT_EQ(reopened.objectForKey("ratio"), DefaultsValue(2.5));
    EXPECT_EQ(reopened.stringForKey("broken"), "bad \xEF\xBF\xBD byte");
    reopened.removeObjectForKey("showIcon");
    // A new store is opened to show that the removal reached the file and not just the memory of
    // the store that made it.
    EXPECT_FALSE(UserDefaults(path).objectForKey("showIcon"));
    EXPECT_NE(readFile(path).find(unknownObject), std::string::npos);
}

TEST_F(UserDefaultsTest, ANumberJsonCannotHoldIsRefusedInOneLine)
{
    UserDefaults store(path);
    testing::internal::CaptureStderr();
    store.setObject(std::nan(""), "ratio");
    store.setObject(INFINITY, "ratio");
    std::string said = testing::internal::GetCapturedStderr();
    // One line for NaN and one for infinity: a refusal is reported at each attempt, even for the
    // same key.
    EXPECT_EQ(lineCount(said), 2u) << said;
    EXPECT_FALSE(store.objectForKey("ratio"));
}

// Points the default location into the temporary folder, so that these tests go through the real
// path lookup without touching the user's own settings.
class DefaultLocationTest : public UserDefaultsTest {
protected:
    void SetUp() override
    {
        // The base must run first, since the variable's new value is built from its folder.
        UserDefaultsTest::SetUp();
        saved = std::getenv("XDG_CONFIG_HOME");
        setenv("XDG_CONFIG_HOME", (folder + "/config").c_str(), 1);
        // Asked for after the variable is set, because the answer depends on it; it replaces the
        // path chosen by the base class.
        path = UserDefaults::defaultStorePath();
    }
    void TearDown() override { setenv("XDG_CONFIG_HOME", saved.c_str(), 1); }
    std::string saved;
};

TEST_F(DefaultLocationTest, TheStoreLivesUnderXdgConfigHome)
{
    EXPECT_EQ(path, folder + "/config/velmora/settings.json");
    // A relative path is ignored, not resolved against the working directory, and the lookup falls
    // back to .config in the home folder.
    setenv("XDG_CONFIG_HOME", "relative/path", 1);
    EXPECT_EQ(UserDefaults::defaultStorePath(), QDir::homePath().toStdString() + "/.config/velmora/settings.json");
}

TEST_F(DefaultLocationTest, TheFirstWriteCreatesAPrivateFileInAPrivateFolder)
{
    UserDefaults store(path);
    store.setBool(true, "setupDone");
    EXPECT_EQ(modeOf(path), 0600u);
    EXPECT_EQ(modeOf(folder + "/config/velmora"), 0700u);
    // The parent folder did not exist either; what the store creates on the way down is private
    // too, not just the last level.
    EXPECT_EQ(modeOf(folder + "/config"), 0700u);
    // Compared whole, which fixes the layout: four spaces of indentation and a newline at the end.
    EXPECT_EQ(readFile(path), "{\n    \"setupDone\": true\n}\n");
}

TEST_F(DefaultLocationTest, TheStoreIsPrivateUnderAnOpenUmask)
{
    // With a mask of 0 the system takes no bits away, so the modes seen below are exactly those
    // the store asked for. The mask belongs to the process and is put back before anything is
    // checked.
    const mode_t saved = umask(0);
    {
        UserDefaults store(path);
        store.setBool(true, "setupDone");
    }
    umask(saved);
    EXPECT_EQ(modeOf(path), 0600u);
    EXPECT_EQ(modeOf(folder + "/config/velmora"), 0700u);
}

TEST_F(DefaultLocationTest, WrongModesAreRepairedWithoutLosingValues)
{
    const std::string storeFolder = folder + "/config/velmora";
    // Too open, and too closed for the store to read its file or write beside it.
    const std::pair<mode_t, mode_t> cases[]
        = { { 0644, 0755 }, { 0666, 0777 }, { 0400, 0500 }, { 0000, 0300 }, { 0200, 0000 } };
    // A round ends with the folder back at 0700, which is what lets the next round write its file
    // there after a folder mode such as 0000.
    for (const auto& [fileMode, folderMode] : cases) {
        SCOPED_TRACE(testing::Message() << std::oct << "file " << fileMode << ", folder " << folderMode);
        writeFile(path, R"({"dateFormat": "HH:mm", "showIcon": true})");
        // The file comes before the folder: once the folder has lost its search permission, an
        // ordinary user can no longer reach the file to change its mode.
        chmod(path.c_str(), fileMode);
        chmod(storeFolder.c_str(), folderMode);
        testing::internal::CaptureStderr();
        // Opening the store is enough to repair both modes, and it does so silently.
        UserDefaults store(path);
        std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(said, "");
        EXPECT_EQ(modeOf(path), 0600u);
        EXPECT_EQ(modeOf(storeFolder), 0700u);
        EXPECT_EQ(store.stringForKey("dateFormat"), "HH:mm");
        EXPECT_TRUE(store.boolForKey("showIcon"));

        // Changed while running: repaired at the next write, which loses nothing either.
        chmod(storeFolder.c_str(), folderMode);
        store.setBool(false, "showEvents");
        EXPECT_EQ(modeOf(storeFolder), 0700u);
        UserDefaults reopened(path);
        EXPECT_EQ(reopened.stringForKey("dateFormat"), "HH:mm");
        // Tests that the key is present, not its value: the stored value is false, and an optional
        // holding false still counts as true.
        EXPECT_TRUE(reopened.objectForKey("showEvents"));
    }
}

TEST_F(UserDefaultsTest, AFileThatIsNotAJsonObjectIsMovedAsideNotLost)
{
    // Includes input that is valid up to a point, such as an object followed by more text, and an
    // empty file. The 100,000 open brackets would exhaust the stack of a parser that recursed
    // without a limit.
    const std::string contents[] = { "{not json", "[1, 2]", "\"text\"", "", "{\"a\": 1} trailing", "{\"a\": tru}",
        "{\"a\": 1,}", std::string(100000, '[') };
    for (const auto& content : contents) {
        // A new folder for each content, so that exactly one moved-aside file can be expected
        // below.
        SetUp();
        writeFile(path, content);
        testing::internal::CaptureStderr();
        UserDefaults store(path);
        std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(lineCount(said), 1u) << said;
        // Nothing is salvaged from the readable part: for the object with trailing text, "a" is
        // absent as well.
        EXPECT_FALSE(store.objectForKey("a"));

        // The folder is listed after this write, so the check covers both the rescue of the old
        // contents and the new file taking its place.
        store.setBool(true, "setupDone");
        QStringList corrupt = QDir(QString::fromStdString(folder)).entryList({ "settings.json.corrupt-*" });
        ASSERT_EQ(corrupt.size(), 1) << content.substr(0, 20);
        EXPECT_EQ(readFile(folder + "/" + corrupt.front().toStdString()), content);
        EXPECT_TRUE(UserDefaults(path).boolForKey("setupDone"));
    }
}

// What is not a regular file of a sane size is never waited for, read whole or written over: a folder, a
// FIFO (whose open would block for good), a link to /dev/zero (endless), a device, a file past 16 MiB.
TEST_F(UserDefaultsTest, AStoreThatCannotBeReadIsReportedOnceAndLeftAsItIs)
{
    // One kind of obstacle: "make" puts it at the path, and "unchanged" tells afterwards whether
    // it is still there and has not been replaced.
    struct Case {
        const char* name;
        std::function<void(const std::string&)> make;
        std::function<bool(const std::string&)> unchanged;
    };
    auto isLinkTo = [](const char* target) {
        return [target](const std::string& path) {
            return QFileInfo(QString::fromStdString(path)).symLinkTarget() == target;
        };
    };
    const Case cases[] = {
        { "folder", [](const std::string& path) { QDir().mkpath(QString::fromStdString(path) + "/inside"); },
            [](const std::string& path) { return QFileInfo(QString::fromStdString(path) + "/inside").isDir(); } },
        { "fifo", [](const std::string& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); },
            [](const std::string& path) {
                struct stat info { };
                // lstat looks at the entry without opening it; opening the FIFO to inspect it
                // could block the test itself.
                return ::lstat(path.c_str(), &info) == 0 && S_ISFIFO(info.st_mode);
            } },
        { "zero", [](const std::string& path) { ASSERT_EQ(::symlink("/dev/zero", path.c_str()), 0); },
            isLinkTo("/dev/zero") },
        { "device", [](const std::string& path) { ASSERT_EQ(::symlink("/dev/null", path.c_str()), 0); },
            isLinkTo("/dev/null") },
        { "huge",
            [](const std::string& path) {
                writeFile(path, "{}");
                // Extends the two bytes to 16,777,217, one byte past the limit. The added range is
                // a hole, so the file is large in size but takes hardly any disk space.
                ASSERT_EQ(::truncate(path.c_str(), 16 * 1024 * 1024 + 1), 0);
            },
            [](const std::string& path) {
                return QFileInfo(QString::fromStdString(path)).size() == 16 * 1024 * 1024 + 1;
            } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file
            = testing_support::makeTemporaryFolder(std::string("unreadable-") + c.name) + "/settings.json";
        c.make(file);
        testing::internal::CaptureStderr();
        {
            UserDefaults store(file);
            store.setBool(true, "showIcon");
            store.setBool(false, "showEvents");
            // A value that could not be saved is still held in memory and served for as long as
            // this store lives.
            EXPECT_TRUE(store.boolForKey("showIcon"));
        }
        const std::string said = testing::internal::GetCapturedStderr();
        // The single line covers the opening and both writes together.
        EXPECT_EQ(lineCount(said), 1u) << said;
        EXPECT_TRUE(c.unchanged(file));
    }
}

// A folder that nothing may change, as on a read-only mount: the mode repair and the write fail at every
// write. Each fault is said once, and again only when it has gone and come back.
TEST_F(UserDefaultsTest, AFolderThatCannotBeChangedGivesOneLinePerChangeOfState)
{
    const std::string store = UserDefaults::defaultStorePath();
    const std::string own = store.substr(0, store.rfind('/'));
    // Starts from an empty folder, so that nothing left by earlier use of the default store
    // affects the messages.
    QDir(QString::fromStdString(own)).removeRecursively();
    writeFile(store, "{}");
    // 0755 is deliberately wrong: it gives the store a mode to repair, and so a first fault to
    // report once the folder is frozen.
    ASSERT_EQ(::chmod(own.c_str(), 0755), 0);
    auto frozen = std::make_unique<testing_support::ImmutableEntry>(own);
    if (!frozen->made())
        GTEST_SKIP() << "this file system or user cannot mark a folder immutable";

    testing::internal::CaptureStderr();
    UserDefaults defaults(store);
    for (const char* key : { "showIcon", "startAtLogin", "showEvents", "dateFormat", "setupDone" })
        defaults.setBool(true, key);
    // With the folder changeable again, the next write succeeds and repairs the mode as well. That
    // ends both faults, so a later failure counts as new.
    frozen->lift();
    defaults.setBool(false, "showIcon");
    frozen = std::make_unique<testing_support::ImmutableEntry>(own);
    defaults.setBool(true, "showIcon");
    defaults.setBool(false, "showIcon");
    const std::string said = testing::internal::GetCapturedStderr();
    frozen.reset();

    const std::string denied = std::strerror(EPERM);
    // The five writes give one mode line and one write line between them. After the second freeze
    // the mode is already 0700, so only the write fails anew, and its two attempts add a single
    // line.
    EXPECT_EQ(said,
        "velmora: cannot set the mode of " + own + " to 0700: " + denied
            + "\n"
              "velmora: cannot write the settings file "
            + store + ": " + denied
            + "\n"
              "velmora: cannot write the settings file "
            + store + ": " + denied + "\n");
    EXPECT_FALSE(UserDefaults(store).boolForKey("showIcon"));
}

// Swapped in while the program runs, a FIFO is seen at the next write and read without waiting for a writer.
TEST_F(UserDefaultsTest, AFifoSwappedInWhileRunningIsNeverWaitedFor)
{
    UserDefaults store(path);
    store.setBool(true, "showIcon");
    const std::string fifo = folder + "/fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // The rename puts the FIFO in the file's place in one step, so the path is never missing in
    // between.
    ASSERT_EQ(std::rename(fifo.c_str(), path.c_str()), 0);
    testing::internal::CaptureStderr();
    store.setBool(false, "showEvents");
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(lineCount(said), 1u) << said;
    // The value comes from what the store had in memory, as the FIFO has nothing to give.
    EXPECT_TRUE(store.boolForKey("showIcon"));
    struct stat info { };
    EXPECT_TRUE(::lstat(path.c_str(), &info) == 0 && S_ISFIFO(info.st_mode));
}

// 200,000 keys (3 MB): read, written and read again whole. A duplicate-key search per key made this
// quadratic: most of an hour in a test build, against seconds; the only deadline is that of a hang.
TEST_F(UserDefaultsTest, AStoreOfManyKeysIsReadAndWrittenWhole)
{
    constexpr int keys = 200000;
    std::string text = "{";
    for (int i = 0; i < keys; ++i)
        text += "\"k" + std::to_string(i) + "\": " + std::to_string(i) + ",";
    // Repeats a key already written with the number 7. The last occurrence wins, and it must still
    // win after the store has written the file again.
    text += "\"k7\": \"last\"}";
    writeFile(path, text);
    UserDefaults store(path);
    EXPECT_EQ(store.objectForKey("k" + std::to_string(keys - 1)), DefaultsValue(double(keys - 1)));
    EXPECT_EQ(store.stringForKey("k7"), "last");
    store.setBool(true, "showIcon");
    UserDefaults again(path);
    EXPECT_EQ(again.objectForKey("k0"), DefaultsValue(0.0));
    EXPECT_EQ(again.stringForKey("k7"), "last");
    EXPECT_TRUE(again.boolForKey("showIcon"));
}

// Dotfiles kept in a repository: the store writes through the link, and the link stays.
TEST_F(UserDefaultsTest, WritesGoThroughASymbolicLinkToTheStore)
{
    const std::string dotfiles = testing_support::makeTemporaryFolder("dotfiles");
    writeFile(dotfiles + "/settings.json", "{\"dateFormat\": \"HH:mm\"}");
    ASSERT_EQ(::symlink((dotfiles + "/settings.json").c_str(), path.c_str()), 0);
    {
        UserDefaults store(path);
        store.setBool(true, "showIcon");
    }
    // Replacing the path itself with a new file would have turned the link into a regular file and
    // left the real one outdated.
    EXPECT_EQ(QFileInfo(QString::fromStdString(path)).symLinkTarget().toStdString(), dotfiles + "/settings.json");
    EXPECT_TRUE(UserDefaults(dotfiles + "/settings.json").boolForKey("showIcon"));
    EXPECT_EQ(UserDefaults(path).stringForKey("dateFormat"), "HH:mm");
    // The target's folder is where a temporary file would be left behind, so it is listed, not the
    // folder of the link.
    EXPECT_EQ(
        QDir(QString::fromStdString(dotfiles)).entryList(QDir::Files | QDir::Hidden), QStringList { "settings.json" });

    // Where the target's folder cannot be written: one line, and nothing written anywhere.
    ASSERT_EQ(::chmod(dotfiles.c_str(), 0500), 0);
    testing::internal::CaptureStderr();
    {
        testing_support::FilePermissionsObeyed obeyed;
        UserDefaults store(path);
        store.setBool(false, "showIcon");
        store.setBool(true, "showEvents");
        // The store in memory has the new value, false, while the file still says true, as the
        // check after the block confirms.
        EXPECT_FALSE(store.boolForKey("showIcon"));
    }
    const std::string said = testing::internal::GetCapturedStderr();
    ::chmod(dotfiles.c_str(), 0700);
    EXPECT_EQ(lineCount(said), 1u) << said;
    EXPECT_TRUE(UserDefaults(path).boolForKey("showIcon"));
    EXPECT_TRUE(QFileInfo(QString::fromStdString(path)).isSymLink());
}

TEST_F(UserDefaultsTest, ObserversAreCalledAfterEachWriteOfTheirKey)
{
    UserDefaults store(path);
    Recorder recorder, plain;
    int context = 0;
    store.addObserver(&recorder, "showIcon", KeyValueObservingOptionNew, &context);
    store.addObserver(&plain, "showIcon", 0, nullptr);
    // Run inside the callback, this shows that the store already returns the new value when
    // observers are told of it.
    recorder.during = [&] { EXPECT_EQ(store.objectForKey("showIcon"), recorder.lastNewValue()); };

    store.setBool(false, "showIcon");
    store.setBool(false, "showIcon");
    store.setBool(true, "showEvents");
    // Two calls for two writes of false: an equal value notifies again. The write of the other key
    // adds none.
    ASSERT_EQ(recorder.calls.size(), 2u);
    EXPECT_EQ(recorder.calls[0].keyPath, "showIcon");
    EXPECT_EQ(recorder.calls[0].context, &context);
    EXPECT_EQ(recorder.lastNewValue(), DefaultsValue(false));
    ASSERT_EQ(plain.calls.size(), 2u);
    // Without the option for new values the dictionary is there but empty, which differs from
    // having no dictionary.
    EXPECT_EQ(plain.calls[0].change, ChangeDictionary {});

    recorder.during = nullptr;
    store.removeObjectForKey("showIcon");
    ASSERT_EQ(recorder.calls.size(), 3u);
    // Checked on the call itself, since lastNewValue() would return nullopt for a missing
    // dictionary too. A removal is reported as a change that carries no new value.
    ASSERT_TRUE(recorder.calls[2].change);
    EXPECT_FALSE(recorder.calls[2].change->contains(NSKeyValueChangeNewKey));

    store.removeObserver(&recorder, "showIcon");
    store.removeObserver(&plain, "showIcon");
    store.setBool(true, "showIcon");
    EXPECT_EQ(recorder.calls.size(), 3u);
    EXPECT_EQ(plain.calls.size(), 3u);
}

TEST_F(UserDefaultsTest, AnObserverRemovedDuringANotificationIsNotCalled)
{
    UserDefaults store(path);
    Recorder first;
    auto second = std::make_unique<Recorder>();
    store.addObserver(&first, "dateFormat", KeyValueObservingOptionNew, nullptr);
    store.addObserver(second.get(), "dateFormat", KeyValueObservingOptionNew, nullptr);
    // The first observer destroys the second while the same notification is under way, then
    // removes itself in the middle of its own call. A store that went on through a list copied
    // beforehand, without checking it again, would call a deleted object.
    first.during = [&] {
        store.removeObserver(second.get(), "dateFormat");
        second.reset();
        store.removeObserver(&first, "dateFormat");
    };
    store.setObject(std::string("d"), "dateFormat");
    EXPECT_EQ(first.calls.size(), 1u);
    // Both registrations are gone by now, so this write must reach nobody.
    store.setObject(std::string("dd"), "dateFormat");
    EXPECT_EQ(first.calls.size(), 1u);
}

TEST_F(UserDefaultsTest, ChangesByAnotherProcessReachTheObserversOfChangedKeys)
{
    UserDefaults first(path);
    UserDefaults second(path);
    Recorder recorder;
    first.addObserver(&recorder, "dateFormat", KeyValueObservingOptionNew, nullptr);

    second.setObject(std::string("HH:mm"), "dateFormat");
    // Nothing arrives during the other store's write; the change is noticed when the event loop
    // runs, in the wait below.
    EXPECT_TRUE(recorder.calls.empty());
    ASSERT_TRUE(testing_support::waitUntil([&] { return !recorder.calls.empty(); }));
    EXPECT_EQ(recorder.lastNewValue(), DefaultsValue(std::string("HH:mm")));
    EXPECT_EQ(first.stringForKey("dateFormat"), "HH:mm");

    // A change of another key reaches the store but not this observer.
    second.setBool(true, "showIcon");
    // Waiting for the value first proves that the change has been taken in, so the unchanged call
    // count means "not notified" and not "too early".
    ASSERT_TRUE(testing_support::waitUntil([&] { return first.boolForKey("showIcon"); }));
    EXPECT_EQ(recorder.calls.size(), 1u);

    // An editor writing the file in place.
    writeFile(path, R"({"dateFormat": "d", "showIcon": true})");
    ASSERT_TRUE(testing_support::waitUntil([&] { return recorder.calls.size() == 2; }));
    EXPECT_EQ(recorder.lastNewValue(), DefaultsValue(std::string("d")));
    first.removeObserver(&recorder, "dateFormat");
}

TEST_F(UserDefaultsTest, AFileBrokenWhileRunningKeepsTheValuesReadBefore)
{
    UserDefaults store(path);
    store.setObject(std::string("HH:mm"), "dateFormat");
    // The output has to be read while the test is still waiting, which a capture that is read once
    // at its end would not allow.
    testing_support::StderrWatch watch;
    writeFile(path, "{\"dateFormat\": ");
    // The store says it has read the broken file.
    ASSERT_TRUE(testing_support::waitUntil([&] { return watch.contains("is not a JSON object"); }));
    EXPECT_EQ(store.stringForKey("dateFormat"), "HH:mm");
    // Noticing the damage leaves the file alone, so an editor's half-finished work is not moved
    // away. The next write by the store does that.
    EXPECT_EQ(readFile(path), "{\"dateFormat\": ");

    store.setBool(true, "showIcon");
    std::string said = watch.text();
    EXPECT_LE(lineCount(said), 2u) << said;
    UserDefaults reopened(path);
    // This key was no longer readable in the broken file; it came back from the values the store
    // had kept in memory.
    EXPECT_EQ(reopened.stringForKey("dateFormat"), "HH:mm");
    EXPECT_TRUE(reopened.boolForKey("showIcon"));
    EXPECT_EQ(QDir(QString::fromStdString(folder)).entryList({ "settings.json.corrupt-*" }).size(), 1);
}

TEST_F(UserDefaultsTest, TwoStoresOnOneFileNeverLoseEachOthersKeys)
{
    UserDefaults first(path);
    UserDefaults second(path);
    // Neither has seen the other's write through the event loop before writing its own.
    first.setBool(true, "one");
    // The second store has to read the file again before writing; writing just what it knew from
    // its opening would drop "one".
    second.setBool(true, "two");
    first.setBool(true, "three");
    UserDefaults reader(path);
    for (const char* key : { "one", "two", "three" })
        EXPECT_TRUE(reader.boolForKey(key)) << key;
    // The first store picked up "two" while writing "three", without the event loop having run.
    EXPECT_TRUE(first.boolForKey("two"));
}

TEST_F(UserDefaultsTest, TwoProcessesWritingAtOnceNeverLoseEachOthersKeys)
{
    constexpr int writes = 200;
    UserDefaults parentStore(path);
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(ready[0]);
        UserDefaults childStore(path);
        // Closing the child's write end is the start signal; no byte is sent. It comes after the
        // child's store is open.
        close(ready[1]);
        // Each also writes a key both share, and removes its keys of the round before last, so that the two keep
        // merging changes of the other into writes of their own.
        for (int index = 0; index < writes; ++index) {
            childStore.setBool(true, "child" + std::to_string(index));
            childStore.setObject(std::string("child"), "shared");
            // Round 2 removes "child0-gone" and round 199 removes "child197-gone", so those of
            // rounds 198 and 199 remain. A merge that brought back removed keys would leave more.
            if (index >= 2)
                childStore.removeObjectForKey("child" + std::to_string(index - 2) + "-gone");
            childStore.setBool(true, "child" + std::to_string(index) + "-gone");
        }
        // Leaves without running destructors or the test framework's exit code, which belong to
        // the parent. The writes must therefore already be in the file when the setters return.
        _exit(0);
    }
    // Both start writing once both stores are open.
    close(ready[1]);
    char ignored;
    // Returns 0 once no write end is open any more. The parent has to close its own copy first, or
    // this read would wait for good.
    ASSERT_EQ(read(ready[0], &ignored, 1), 0);
    close(ready[0]);
    for (int index = 0; index < writes; ++index) {
        parentStore.setBool(true, "parent" + std::to_string(index));
        parentStore.setObject(std::string("parent"), "shared");
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    UserDefaults reader(path);
    for (int index = 0; index < writes; ++index) {
        EXPECT_TRUE(reader.boolForKey("child" + std::to_string(index))) << index;
        EXPECT_TRUE(reader.boolForKey("parent" + std::to_string(index))) << index;
        // With 200 writes, true is expected for 198 and 199 and false for the rest.
        EXPECT_EQ(reader.boolForKey("child" + std::to_string(index) + "-gone"), index >= writes - 2) << index;
    }
    // Both processes write this key and the last one wins; which one that is depends on timing, so
    // either value is accepted.
    EXPECT_TRUE(reader.stringForKey("shared") == "child" || reader.stringForKey("shared") == "parent");
    EXPECT_EQ(folderEntries(), QStringList { "settings.json" });
}

TEST_F(UserDefaultsTest, SystemKeysAreReadableButNeverStored)
{
    UserDefaults store(path);
    // Set on the class, not on one store, so the store already open and one opened later both see
    // it.
    UserDefaults::setSystemValue("AppleInterfaceStyle", "Dark");
    EXPECT_EQ(store.stringForKey("AppleInterfaceStyle"), "Dark");
    EXPECT_EQ(UserDefaults(path).objectForKey("AppleInterfaceStyle"), DefaultsValue(std::string("Dark")));
    // Forces the file to be written while the system value is set; otherwise its absence from the
    // file would prove nothing.
    store.setBool(true, "showIcon");
    EXPECT_EQ(readFile(path).find("AppleInterfaceStyle"), std::string::npos);
    // Takes the value back for the whole process, so that later tests do not find it.
    UserDefaults::setSystemValue("AppleInterfaceStyle", std::nullopt);
    EXPECT_EQ(store.stringForKey("AppleInterfaceStyle"), std::nullopt);
}

TEST_F(UserDefaultsTest, TheStandardStoreCanBePointedElsewhere)
{
    UserDefaults::setStandardStorePath(path);
    auto standard = UserDefaults::standardUserDefaults();
    EXPECT_EQ(standard->path(), path);
    // Repeated calls must hand out the same store, not a new one on the same path, so that
    // observers and values are shared across the program.
    EXPECT_EQ(UserDefaults::standardUserDefaults(), standard);
    UserDefaults::setStandardStorePath("");
    EXPECT_EQ(UserDefaults::standardUserDefaults()->path(), UserDefaults::defaultStorePath());
    UserDefaults::setStandardStorePath("");
}

} // namespace
