// Whole reads, atomic replacement and private folders: what the settings, the access record, the calendars
// and the autostart entry all rely on.
#include <platform/core/FileSystem.h>

#include <support/FilePermissionsObeyed.h>
#include <support/TestEnvironment.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

using platform::FileAccess;
using platform::FileSystem;
using testing_support::readFile;
using testing_support::writeFile;

namespace {

// Permission bits with the setuid, setgid and sticky bits, without the file type. A failed stat
// gives 0, so a missing file fails a comparison with 0600 instead of passing unseen. Links are
// followed: for a link this is the mode of its target.
mode_t modeOf(const std::string& path)
{
    struct stat status { };
    return ::stat(path.c_str(), &status) == 0 ? status.st_mode & 07777 : 0;
}

// The text stored in a link, unresolved. The result is empty when readlink fails, as it does for a
// regular file or a missing path, so comparing with "" shows that a path is not a link.
std::string linkOf(const std::string& path)
{
    char buffer[4096];
    const ssize_t length = ::readlink(path.c_str(), buffer, sizeof buffer);
    // readlink writes no terminating null, so the length it returns has to bound the string.
    return length < 0 ? std::string() : std::string(buffer, static_cast<std::size_t>(length));
}

// The names in a folder as a set, since readdir gives them in no fixed order. Comparing the whole
// set also catches a temporary file left behind.
std::set<std::string> entriesOf(const std::string& folder)
{
    std::set<std::string> names;
    if (DIR* entries = ::opendir(folder.c_str())) {
        while (const dirent* entry = ::readdir(entries)) {
            if (std::string(entry->d_name) != "." && std::string(entry->d_name) != "..")
                names.insert(entry->d_name);
        }
        ::closedir(entries);
    }
    return names;
}

// A file of this size that takes no room on the disk.
void makeSparseFile(const std::string& path, off_t size)
{
    const int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(descriptor, 0);
    // Growing an empty file by ftruncate leaves a hole that reads as zeros.
    ASSERT_EQ(::ftruncate(descriptor, size), 0);
    ::close(descriptor);
}

TEST(FileSystem, ReadsRegularFilesWholeAndRefusesEverythingElseWithoutBlocking)
{
    const std::string folder = testing_support::makeTemporaryFolder("read");
    const std::int64_t limit = 1024;
    writeFile(folder + "/plain", "BEGIN:VCALENDAR\n");
    writeFile(folder + "/at-limit", std::string(limit, 'x'));
    // 1025 bytes, one more than the limit; with the 1024 bytes of at-limit this pins the limit as
    // inclusive.
    makeSparseFile(folder + "/past-limit", limit + 1);
    // Nothing ever opens this pipe for writing, so a plain blocking open for reading would hang
    // the test here.
    ASSERT_EQ(::mkfifo((folder + "/fifo").c_str(), 0600), 0);
    // The link leads to a device without an end: reading until end of file would not finish.
    ASSERT_EQ(::symlink("/dev/zero", (folder + "/zero").c_str()), 0);
    ASSERT_EQ(::symlink("plain", (folder + "/link").c_str()), 0);
    ASSERT_EQ(::mkdir((folder + "/folder").c_str(), 0700), 0);

    // A refused file has no text at all, not a shortened one, and an errno value; 0 stands for
    // success.
    struct Case {
        std::string name;
        std::optional<std::string> text;
        int error;
    };
    const Case cases[] = {
        { "plain", "BEGIN:VCALENDAR\n", 0 },
        { "link", "BEGIN:VCALENDAR\n", 0 },
        { "at-limit", std::string(limit, 'x'), 0 },
        { "past-limit", std::nullopt, EFBIG },
        { "fifo", std::nullopt, EINVAL },
        { "zero", std::nullopt, EINVAL },
        { "folder", std::nullopt, EINVAL },
        { "missing", std::nullopt, ENOENT },
    };
    for (const Case& c : cases) {
        const FileSystem::Contents contents = FileSystem::readFile(folder + "/" + c.name, limit);
        EXPECT_EQ(contents.text, c.text) << c.name;
        EXPECT_EQ(contents.error, c.error) << c.name;
        EXPECT_EQ(contents.problem.empty(), c.error == 0) << c.name;
        // Only the missing file has no stamp. Files that exist but are refused, such as the one
        // that is too large, still carry one.
        EXPECT_EQ(contents.stamp.has_value(), c.error != ENOENT) << c.name;
    }
    // The message names a limit of 1024 in bytes and a limit of 0 in MiB. The second call also
    // shows that 0 does not mean unlimited: the 1025 bytes are still refused.
    EXPECT_EQ(FileSystem::readFile(folder + "/past-limit", limit).problem, "larger than 1024 bytes");
    EXPECT_EQ(FileSystem::readFile(folder + "/past-limit", 0).problem, "larger than 0 MiB");
}

// Files of the proc file system say they are empty: what they hold is read all the same, to the limit.
TEST(FileSystem, ReadsAFileLongerThanItsStatedSizeToTheLimit)
{
    const FileSystem::Contents status = FileSystem::readFile("/proc/self/status", 1024 * 1024);
    ASSERT_TRUE(status.text) << status.problem;
    // Searching backwards from position 0 can match only at the start, so this checks a prefix.
    EXPECT_EQ(status.text->rfind("Name:", 0), 0u);
    // The stated size of 0 is within 16, so the refusal can come only from counting the bytes
    // really read.
    EXPECT_EQ(FileSystem::readFile("/proc/self/status", 16).error, EFBIG);
}

TEST(FileSystem, ReplacesAFileAtomicallyWithTheModeAsked)
{
    const std::string folder = testing_support::makeTemporaryFolder("replace");
    // With the umask cleared no permission bits are masked away, so a file created with too wide a
    // mode would show. The umask belongs to the whole process and is put back right after the
    // calls.
    const mode_t saved = ::umask(0);
    // replaceFile returns the failure as optional text, so an empty result means success.
    EXPECT_FALSE(FileSystem::replaceFile(folder + "/private", "one", FileAccess::OwnerOnly));
    EXPECT_FALSE(FileSystem::replaceFile(folder + "/shared", "two", FileAccess::Everyone));
    ::umask(saved);
    EXPECT_EQ(modeOf(folder + "/private"), 0600u);
    EXPECT_EQ(modeOf(folder + "/shared"), 0644u);
    EXPECT_FALSE(FileSystem::replaceFile(folder + "/private", "three", FileAccess::OwnerOnly));
    EXPECT_EQ(readFile(folder + "/private"), "three");
    // Replacing an existing file and creating new ones both leave no temporary beside them.
    EXPECT_EQ(entriesOf(folder), (std::set<std::string> { "private", "shared" }));
}

// Dotfiles kept in a repository: the link stays a link, and its target is replaced in its own folder.
TEST(FileSystem, ReplacesTheTargetOfASymbolicLinkInTheTargetsFolder)
{
    const std::string folder = testing_support::makeTemporaryFolder("links");
    writeFile(folder + "/dotfiles/velmora/settings.json", "old");
    ASSERT_EQ(::mkdir((folder + "/config").c_str(), 0700), 0);
    // A relative link is resolved from the folder that holds it, here config, not from the working
    // directory.
    ASSERT_EQ(::symlink("../dotfiles/velmora/settings.json", (folder + "/config/relative").c_str()), 0);
    // Two steps to the file: chain leads to relative, which leads to settings.json. Both links
    // must survive the write.
    ASSERT_EQ(::symlink("relative", (folder + "/config/chain").c_str()), 0);
    ASSERT_EQ(::symlink((folder + "/dotfiles/new.json").c_str(), (folder + "/config/dangling").c_str()), 0);

    EXPECT_FALSE(FileSystem::replaceFile(folder + "/config/chain", "new", FileAccess::OwnerOnly));
    EXPECT_EQ(linkOf(folder + "/config/chain"), "relative");
    EXPECT_EQ(linkOf(folder + "/config/relative"), "../dotfiles/velmora/settings.json");
    EXPECT_EQ(readFile(folder + "/dotfiles/velmora/settings.json"), "new");

    // The target does not exist yet, so writing through the link creates it where the link points.
    EXPECT_FALSE(FileSystem::replaceFile(folder + "/config/dangling", "made", FileAccess::OwnerOnly));
    EXPECT_EQ(readFile(folder + "/dotfiles/new.json"), "made");

    EXPECT_EQ(entriesOf(folder + "/config"), (std::set<std::string> { "chain", "dangling", "relative" }));
    EXPECT_EQ(entriesOf(folder + "/dotfiles/velmora"), (std::set<std::string> { "settings.json" }));
}

// The program's own state: a link there is replaced by the file, and what it named is never touched.
TEST(FileSystem, ReplacesALinkItselfWhenAskedAndMovesAsideWithoutOverwriting)
{
    const std::string folder = testing_support::makeTemporaryFolder("own-state");
    writeFile(folder + "/notes.txt", "my notes");
    ASSERT_EQ(::symlink("notes.txt", (folder + "/record").c_str()), 0);
    // Named like a temporary of the link's target. With the link itself being replaced, the
    // cleanup must look for leftovers of record and leave this one, which the count of four below
    // includes.
    writeFile(folder + "/notes.txt.tmp-Ab12Cd", "someone's");
    FileSystem::removeLeftoverTemporaries(folder + "/record", platform::LinkHandling::Replaced);
    EXPECT_FALSE(
        FileSystem::replaceFile(folder + "/record", "state", FileAccess::OwnerOnly, platform::LinkHandling::Replaced));
    EXPECT_EQ(linkOf(folder + "/record"), "");
    EXPECT_EQ(readFile(folder + "/record"), "state");
    EXPECT_EQ(readFile(folder + "/notes.txt"), "my notes");
    EXPECT_EQ(modeOf(folder + "/record"), 0600u);

    // Moved aside twice within a second: two names, neither over the other.
    const auto first = FileSystem::moveAside(folder + "/record");
    // The first move took record away, so a new one is needed for the second.
    writeFile(folder + "/record", "again");
    const auto second = FileSystem::moveAside(folder + "/record");
    ASSERT_TRUE(first && second);
    EXPECT_NE(*first, *second);
    EXPECT_EQ(readFile(*first), "state");
    EXPECT_EQ(readFile(*second), "again");
    EXPECT_EQ(entriesOf(folder).size(), 4u) << "notes, its temporary and the two set aside";
    // Nothing is left to move. Here an empty result means that no file was set aside, unlike
    // replaceFile, where it means success.
    EXPECT_FALSE(FileSystem::moveAside(folder + "/record"));
}

TEST(FileSystem, WritesNothingWhereItCannot)
{
    const std::string folder = testing_support::makeTemporaryFolder("refused");
    // Each link names the other, so following them never reaches a file.
    ASSERT_EQ(::symlink("loop-b", (folder + "/loop-a").c_str()), 0);
    ASSERT_EQ(::symlink("loop-a", (folder + "/loop-b").c_str()), 0);
    EXPECT_TRUE(FileSystem::replaceFile(folder + "/loop-a", "text", FileAccess::OwnerOnly));
    EXPECT_EQ(linkOf(folder + "/loop-a"), "loop-b");

    writeFile(folder + "/locked/target", "kept");
    ASSERT_EQ(::symlink("locked/target", (folder + "/link").c_str()), 0);
    // Mode 0500 allows listing and entering the folder but not creating or renaming entries in it,
    // so a replacement cannot be put beside the target.
    ASSERT_EQ(::chmod((folder + "/locked").c_str(), 0500), 0);
    std::optional<std::string> failure;
    {
        // The inner block limits this object's lifetime to the one write; failure is declared
        // outside so that it can be checked afterwards.
        testing_support::FilePermissionsObeyed obeyed;
        failure = FileSystem::replaceFile(folder + "/link", "lost", FileAccess::OwnerOnly);
    }
    ::chmod((folder + "/locked").c_str(), 0700);
    // The system's own text for the error. An empty optional, meaning success, would not compare
    // equal to it.
    EXPECT_EQ(failure, std::strerror(EACCES));
    EXPECT_EQ(readFile(folder + "/locked/target"), "kept");
    EXPECT_EQ(entriesOf(folder + "/locked"), (std::set<std::string> { "target" }));
    EXPECT_EQ(linkOf(folder + "/link"), "locked/target");
}

TEST(FileSystem, RemovesOnlyTheLeftoverTemporariesOfTheFile)
{
    const std::string folder = testing_support::makeTemporaryFolder("leftovers");
    // The second and third names go, even the one with nothing after the dash. The last two stay:
    // one has another file's name before the suffix, the other shares the beginning but lacks
    // ".tmp-".
    for (const char* name :
        { "settings.json", "settings.json.tmp-Ab12Cd", "settings.json.tmp-", "other.tmp-Ab12Cd", "settings.jsonx" })
        writeFile(folder + "/" + name, "x");
    FileSystem::removeLeftoverTemporaries(folder + "/settings.json");
    EXPECT_EQ(entriesOf(folder), (std::set<std::string> { "other.tmp-Ab12Cd", "settings.json", "settings.jsonx" }));
}

TEST(FileSystem, MakesMissingFoldersPrivateAndLeavesExistingOnesAlone)
{
    const std::string folder = testing_support::makeTemporaryFolder("folders");
    // A mode other than 0700, so that a change to the existing folder would be noticed.
    ASSERT_EQ(::chmod(folder.c_str(), 0755), 0);
    const mode_t saved = ::umask(0);
    // Two missing levels are made in one call, and the trailing slash does no harm. The next call
    // finds a and b already there, which is no failure.
    EXPECT_FALSE(FileSystem::makePrivateFolders(folder + "/a/b/"));
    EXPECT_FALSE(FileSystem::makePrivateFolders(folder + "/a/b/c"));
    ::umask(saved);
    EXPECT_EQ(modeOf(folder), 0755u);
    for (const char* made : { "/a", "/a/b", "/a/b/c" })
        EXPECT_EQ(modeOf(folder + made), 0700u) << made;

    writeFile(folder + "/file", "in the way");
    // A regular file in the middle of the path is reported as an error and not replaced by a
    // folder.
    EXPECT_EQ(FileSystem::makePrivateFolders(folder + "/file/below"), std::strerror(ENOTDIR));
}

TEST(FileSystem, FolderOfAPath)
{
    // The edges are a folder directly under the root, which gives "/" and not an empty string, and
    // a bare name, which gives the current folder.
    const std::pair<const char*, const char*> cases[]
        = { { "/a/b/c", "/a/b" }, { "/a", "/" }, { "name", "." }, { "a/b", "a" } };
    for (const auto& [path, folder] : cases)
        EXPECT_EQ(FileSystem::folderOf(path), folder) << path;
}

} // namespace
