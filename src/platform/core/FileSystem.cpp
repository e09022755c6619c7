/*
 * Reads whole files within a size limit, replaces them atomically, sets unreadable ones aside and
 * creates private folders. Reading checks the file type before and after the open and reports
 * failure inside the returned contents. Writing resolves links first, fills a temporary next to
 * the target and renames it into place; the cleanup of leftovers resolves the path the same way
 * and looks for the same name pattern. No state is kept between calls, and apart from the contents
 * of a read, failures come back as text or as an empty optional.
 */
#include "FileSystem.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <ctime>

namespace platform {

namespace {

    constexpr std::int64_t mebibyte = 1024 * 1024;
    // As the kernel allows in resolving one path.
    constexpr int linkHopLimit = 40;
    // Shared by replaceFile and removeLeftoverTemporaries: the cleanup recognises leftovers by
    // this infix alone.
    constexpr const char* temporaryInfix = ".tmp-";

    // Whole mebibytes are shown as such: 16777216 gives "16 MiB", while 1000 gives "1000 bytes".
    std::string limitText(std::int64_t limit)
    {
        return limit % mebibyte == 0 ? std::to_string(limit / mebibyte) + " MiB" : std::to_string(limit) + " bytes";
    }

    // Without a text of its own, the failure takes the system's words for the error number. The
    // text member stays empty, which is how callers tell a failure.
    FileSystem::Contents failure(int error, std::string problem = {})
    {
        FileSystem::Contents contents;
        contents.error = error;
        contents.problem = problem.empty() ? std::strerror(error) : std::move(problem);
        return contents;
    }

    // O_NONBLOCK keeps the open of a FIFO without a writer from waiting, and O_NOCTTY keeps a
    // terminal from becoming the controlling one. An open interrupted by a signal is tried again.
    int openWithoutBlocking(const std::string& path, int flags)
    {
        int descriptor;
        do
            descriptor = ::open(path.c_str(), flags | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
        while (descriptor < 0 && errno == EINTR);
        return descriptor;
    }

    // Reads to the end of the file, at most limit + 1 bytes in all, so that a file past the limit shows as one.
    bool readToEnd(int descriptor, std::string& text, std::int64_t limit)
    {
        // The one byte above the limit is what tells a file that is too large from one that just
        // fits. With a limit of 10, a file of 4 bytes that grows to 20 gives 4 bytes, then 7 more;
        // the loop stops at 11 and the caller sees 11 > 10.
        const auto cap = static_cast<std::size_t>(limit) + 1;
        std::size_t filled = 0;
        char more[65536];
        for (;;) {
            // First into the room the size from fstat made, then, for a file that grew, in steps.
            const bool inRoom = filled < text.size();
            char* into = inRoom ? text.data() + filled : more;
            // The inner minimum keeps the unsigned subtraction from wrapping below zero. A room of
            // 0 means the cap is reached and ends the loop.
            std::size_t room = inRoom ? text.size() - filled : std::min(sizeof more, cap - std::min(cap, filled));
            if (room == 0)
                break;
            const ssize_t count = ::read(descriptor, into, room);
            if (count < 0 && errno == EINTR)
                continue;
            if (count < 0)
                return false;
            if (count == 0)
                break;
            if (!inRoom)
                text.append(more, static_cast<std::size_t>(count));
            filled += static_cast<std::size_t>(count);
        }
        // A file that shrank after fstat filled less than the room made for it; this cuts off the
        // unused zero bytes.
        text.resize(filled);
        return true;
    }

    // One write may take only part of the text, so the rest is offered again until nothing is
    // left.
    bool writeAll(int descriptor, std::string_view text)
    {
        while (!text.empty()) {
            const ssize_t count = ::write(descriptor, text.data(), text.size());
            if (count < 0 && errno == EINTR)
                continue;
            if (count <= 0)
                return false;
            text.remove_prefix(static_cast<std::size_t>(count));
        }
        return true;
    }

    // For a path without a slash, rfind gives npos, and npos + 1 wraps to 0, so the whole path is
    // the name.
    std::string nameOf(const std::string& path) { return path.substr(path.rfind('/') + 1); }

} // namespace

FileSystem::Contents FileSystem::readFile(const std::string& path, std::int64_t sizeLimit)
{
    // Looked at before the open, which may already have an effect on a device.
    struct stat status { };
    if (::stat(path.c_str(), &status) != 0)
        return failure(errno);
    if (!S_ISREG(status.st_mode)) {
        Contents refused = failure(EINVAL, "not a regular file");
        refused.stamp = FileStamp::of(status);
        return refused;
    }
    const int descriptor = openWithoutBlocking(path, O_RDONLY);
    if (descriptor < 0)
        return failure(errno);
    Contents contents;
    // Again on what was opened: the path may name another file by now.
    const bool stamped = ::fstat(descriptor, &status) == 0;
    if (!stamped) {
        contents = failure(errno);
    } else if (!S_ISREG(status.st_mode)) {
        contents = failure(EINVAL, "not a regular file");
    } else if (status.st_size > sizeLimit) {
        contents = failure(EFBIG, "larger than " + limitText(sizeLimit));
    } else {
        // Sized from fstat, so a file that does not change is read straight into place without
        // passing through the step buffer.
        std::string text(static_cast<std::size_t>(status.st_size), '\0');
        if (!readToEnd(descriptor, text, sizeLimit))
            contents = failure(errno);
        else if (static_cast<std::int64_t>(text.size()) > sizeLimit)
            contents = failure(EFBIG, "larger than " + limitText(sizeLimit));
        else
            contents.text = std::move(text);
    }
    // Taken before the read, so that a change while it reads shows at the next look.
    if (stamped)
        contents.stamp = FileStamp::of(status);
    ::close(descriptor);
    return contents;
}

std::optional<std::string> FileSystem::replaceFile(
    const std::string& path, std::string_view text, FileAccess access, LinkHandling links)
{
    const std::optional<std::string> target = links == LinkHandling::Followed ? linkTarget(path) : path;
    if (!target)
        return std::strerror(ELOOP);
    // In the target's own folder, because rename cannot cross file systems. mkostemp writes the
    // unique name over the six X's in this string, which the rename and unlink below then use.
    std::string temporary = *target + temporaryInfix + "XXXXXX";
    const int descriptor = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (descriptor < 0)
        return std::strerror(errno);
    int error = 0;
    // fchmod sets the exact mode, whatever the umask. The fsync has to come before the rename, or
    // a crash could leave the new name on a file whose data never reached the disk.
    if (::fchmod(descriptor, access == FileAccess::OwnerOnly ? 0600 : 0644) != 0 || !writeAll(descriptor, text)
        || ::fsync(descriptor) != 0)
        error = errno;
    // A close can report a late write error, so it counts too, but it never hides an earlier
    // error.
    if (::close(descriptor) != 0 && error == 0)
        error = errno;
    if (error == 0 && ::rename(temporary.c_str(), target->c_str()) != 0)
        error = errno;
    if (error != 0) {
        ::unlink(temporary.c_str());
        return std::strerror(error);
    }
    // The rename itself lasts only once the folder is on disk.
    if (const int folder = openWithoutBlocking(folderOf(*target), O_RDONLY | O_DIRECTORY); folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
    return std::nullopt;
}

std::optional<std::string> FileSystem::moveAside(const std::string& path)
{
    const std::time_t now = std::time(nullptr);
    std::tm utc {};
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", ::gmtime_r(&now, &utc));
    const std::string base = path + ".corrupt-" + stamp;
    for (int attempt = 0; attempt < 100; ++attempt) {
        // The stamp counts whole seconds, so two moves within one second would want the same name:
        // the second gets "-1" appended, and so on up to "-99".
        std::string target = attempt == 0 ? base : base + "-" + std::to_string(attempt);
        if (::renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0)
            return target;
        if (errno == EEXIST)
            continue;
        // A file system without the no-replace flag: check, then rename.
        if ((errno == EINVAL || errno == ENOSYS) && ::access(target.c_str(), F_OK) != 0
            && std::rename(path.c_str(), target.c_str()) == 0)
            return target;
        // Only a taken name, or a missing flag, is worth another number; a different error ends
        // the attempts.
        if (errno != EINVAL && errno != ENOSYS)
            return std::nullopt;
    }
    return std::nullopt;
}

void FileSystem::removeLeftoverTemporaries(const std::string& path, LinkHandling links)
{
    const std::optional<std::string> target = links == LinkHandling::Followed ? linkTarget(path) : path;
    if (!target)
        return;
    const std::string folder = folderOf(*target);
    // For "/a/settings" this is "settings.tmp-", matched against the start of each entry's name.
    const std::string prefix = nameOf(*target) + temporaryInfix;
    DIR* entries = ::opendir(folder.c_str());
    if (!entries)
        return;
    while (const dirent* entry = ::readdir(entries)) {
        if (std::strncmp(entry->d_name, prefix.c_str(), prefix.size()) == 0)
            ::unlinkat(::dirfd(entries), entry->d_name, 0);
    }
    ::closedir(entries);
}

std::optional<std::string> FileSystem::makePrivateFolders(const std::string& folder)
{
    // Works from the outermost folder inwards: "/a/b" tries "/a", then "/a/b". The search starts
    // at 1 to skip the root's slash, and the final npos makes substr give the whole path.
    for (std::size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
        const std::string prefix = folder.substr(0, slash);
        struct stat status { };
        // An existing folder may refuse a mkdir for other reasons than that it exists (a read-only mount).
        if (!prefix.empty() && ::mkdir(prefix.c_str(), 0700) != 0 && errno != EEXIST) {
            const int error = errno;
            if (::stat(prefix.c_str(), &status) != 0 || !S_ISDIR(status.st_mode))
                return std::strerror(error);
        }
        if (slash == std::string::npos)
            return std::nullopt;
    }
}

// Follows one link at a time, so that a last name that does not exist yet can still be returned as
// the place to write.
std::optional<std::string> FileSystem::linkTarget(const std::string& path)
{
    std::string current = path;
    for (int hop = 0; hop < linkHopLimit; ++hop) {
        struct stat status { };
        if (::lstat(current.c_str(), &status) != 0 || !S_ISLNK(status.st_mode))
            return current;
        char buffer[PATH_MAX];
        const ssize_t length = ::readlink(current.c_str(), buffer, sizeof buffer);
        // readlink cuts a long target without notice, so a completely filled buffer counts as a
        // failure.
        if (length < 0 || static_cast<std::size_t>(length) == sizeof buffer)
            return std::nullopt;
        const std::string link(buffer, static_cast<std::size_t>(length));
        // A relative link counts from the folder of the link itself: "/a/b" pointing to "../c"
        // becomes "/a/../c".
        current = link.front() == '/' ? link : folderOf(current) + "/" + link;
    }
    return std::nullopt;
}

std::string FileSystem::folderOf(const std::string& path)
{
    // "name" gives ".", "/name" gives "/" and "/a/name" gives "/a".
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

} // namespace platform
