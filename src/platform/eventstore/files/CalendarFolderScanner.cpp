/*
 * Finds the calendars of one source path and the folders to watch for changes to it. The scan
 * stats files and lists folders, and reads the contents of the small metadata files alone. A file
 * gives one calendar; a folder is walked with its subfolders, each giving either one calendar for
 * all its files or one per file. Problems are gathered as text and the walk goes on past them.
 * Files and folders are remembered by device and inode, so that links do not bring them in twice.
 */
#include "CalendarFolderScanner.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <set>
#include <utility>

namespace platform {

namespace {

    bool isCalendarFileName(const std::string& name)
    {
        // At least one character must stand before the extension: "a.ICS" counts, ".ics" alone
        // does not.
        if (name.size() < 5)
            return false;
        std::string extension = name.substr(name.size() - 4);
        std::transform(extension.begin(), extension.end(), extension.begin(),
            [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        return extension == ".ics";
    }

    // The first line of a small vdir metadata file, without surrounding blanks; nullopt when it is empty.
    std::optional<std::string> readMetadata(const std::string& path)
    {
        const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
        if (descriptor < 0)
            return std::nullopt;
        // One read is enough for a name or colour; whatever lies beyond 4096 bytes is ignored.
        char buffer[4096];
        ssize_t count;
        do
            count = ::read(descriptor, buffer, sizeof buffer);
        while (count < 0 && errno == EINTR);
        ::close(descriptor);
        if (count <= 0)
            return std::nullopt;
        std::string text(buffer, static_cast<std::size_t>(count));
        text = text.substr(0, text.find_first_of("\r\n"));
        const std::size_t first = text.find_first_not_of(" \t");
        if (first == std::string::npos)
            return std::nullopt;
        // For " Work " the first kept index is 1 and the last 4, so four characters remain.
        return text.substr(first, text.find_last_not_of(" \t") - first + 1);
    }

    // File systems whose contents can change without the kernel seeing it here.
    bool isRemote(const std::string& path)
    {
        struct statfs status { };
        // A path that cannot be asked about counts as local.
        if (::statfs(path.c_str(), &status) != 0)
            return false;
        // Unsigned, so that numbers with the top bit set, such as 0xFF534D42, also match where the
        // field is a signed 32-bit type.
        switch (static_cast<unsigned long>(status.f_type)) {
        case 0x6969: // NFS
        case 0x517B: // SMB
        case 0xFF534D42: // CIFS
        case 0xFE534D42: // SMB2
        case 0x65735546: // FUSE (sshfs, rclone, ...)
        case 0x01021997: // 9P
        case 0x00C36400: // Ceph
        case 0x5346414F: // AFS
        case 0x73757245: // Coda
        case 0x0BD00BD0: // Lustre
        case 0x01161970: // GFS2
        case 0x7461636F: // OCFS2
            return true;
        default:
            return false;
        }
    }

    // "/a/b" gives "/a", "/a" gives "/" and "a.ics" gives ".". Both "/" and "." are their own
    // parents, so a climb has to stop at them.
    std::string parentOf(const std::string& path)
    {
        const std::size_t slash = path.find_last_of('/');
        if (slash == std::string::npos)
            return ".";
        return slash == 0 ? "/" : path.substr(0, slash);
    }

    // Serves one scan: what it has visited is kept for its whole life, so a second source would
    // miss what the first had found.
    class Scanner {
    public:
        CalendarFolderScanner::Scan scan;

        void source(const std::string& path)
        {
            struct stat status { };
            if (::stat(path.c_str(), &status) != 0) {
                // A source that does not exist yet is no problem to report; a watch above it can
                // see it appear.
                if (errno == ENOENT || errno == ENOTDIR)
                    watchClosestFolder(path);
                else
                    scan.problems.push_back("cannot read calendar " + path + ": " + std::strerror(errno));
                return;
            }
            if (S_ISDIR(status.st_mode)) {
                folder(path);
            } else if (S_ISREG(status.st_mode)) {
                if (firstVisit(files_, status))
                    scan.calendars.push_back({ path, false, std::nullopt, std::nullopt,
                        { { path, FileStamp::of(status) } }, status.st_dev, status.st_ino });
                // The folder rather than the file: an editor that saves by renaming a new file
                // into place would leave a watch on the file with the old inode.
                scan.folders.push_back(parentOf(path));
                scan.remote = scan.remote || isRemote(path);
            } else {
                scan.problems.push_back("cannot read calendar " + path + ": not a regular file");
            }
        }

    private:
        using Identity = std::pair<dev_t, ino_t>;

        static bool firstVisit(std::set<Identity>& visited, const struct stat& status)
        {
            // Insertion fails for a pair already present, which covers hard links as well as
            // symbolic ones, since stat follows the latter.
            return visited.insert({ status.st_dev, status.st_ino }).second;
        }

        // Climbs at least one step, and on until an existing folder. For "/home/u/cal/x.ics"
        // without "cal" it passes "/home/u/cal" and stops at "/home/u".
        void watchClosestFolder(std::string path)
        {
            struct stat status { };
            do
                path = parentOf(path);
            while (path != "/" && path != "." && (::stat(path.c_str(), &status) != 0 || !S_ISDIR(status.st_mode)));
            scan.folders.push_back(path);
        }

        // Depth first, in name order, without recursion: a deep tree cannot exhaust the stack.
        void folder(const std::string& root)
        {
            std::vector<std::string> pending { root };
            while (!pending.empty()) {
                std::string path = std::move(pending.back());
                pending.pop_back();
                std::vector<std::string> children = readFolder(path);
                // Pushed in reverse, so that the first name is on top: with subfolders a and b, a
                // and all below it are read before b.
                pending.insert(pending.end(), children.rbegin(), children.rend());
            }
        }

        // Reads one folder and returns its subfolders.
        std::vector<std::string> readFolder(const std::string& path)
        {
            struct stat status { };
            // This is also what ends a loop of symbolic links: a folder met again returns no
            // subfolders.
            if (::stat(path.c_str(), &status) != 0 || !firstVisit(folders_, status))
                return {};
            DIR* directory = ::opendir(path.c_str());
            if (!directory) {
                scan.problems.push_back("cannot read calendar folder " + path + ": " + std::strerror(errno));
                return {};
            }
            // Listed even when it holds no calendar, so that one added later can be noticed.
            scan.folders.push_back(path);
            scan.remote = scan.remote || isRemote(path);
            std::vector<std::string> names;
            while (dirent* entry = ::readdir(directory)) {
                // Also leaves out "." and "..", the second of which would lead the walk up out of
                // the source.
                if (entry->d_name[0] != '.')
                    names.emplace_back(entry->d_name);
            }
            // The order of readdir is not defined. Sorting makes scans of the same folder agree,
            // and decides which of two names for one file is kept: the first.
            std::sort(names.begin(), names.end());

            // Takes the folder's own device and inode now, because status is overwritten for each
            // entry below.
            CalendarFolderScanner::Calendar vdir { path, true, std::nullopt, std::nullopt, {}, status.st_dev,
                status.st_ino };
            bool hasMetadata = false;
            std::vector<std::string> subfolders;
            for (const std::string& name : names) {
                const std::string child = path == "/" ? "/" + name : path + "/" + name;
                // Relative to the open folder: the path is not walked again for every file.
                if (::fstatat(::dirfd(directory), name.c_str(), &status, 0) != 0) {
                    // A dangling link or an entry that has just vanished is reported only if its
                    // name is that of a calendar.
                    if (isCalendarFileName(name))
                        scan.problems.push_back("cannot read calendar " + child + ": " + std::strerror(errno));
                    continue;
                }
                if (S_ISDIR(status.st_mode)) {
                    subfolders.push_back(child);
                } else if (S_ISREG(status.st_mode) && (name == "displayname" || name == "color")) {
                    (name == "displayname" ? vdir.displayName : vdir.color) = readMetadata(child);
                    // The file's presence is what counts, even if it is empty or cannot be read.
                    hasMetadata = true;
                } else if (S_ISREG(status.st_mode) && isCalendarFileName(name) && firstVisit(files_, status)) {
                    vdir.files.push_back({ child, FileStamp::of(status) });
                    // Pushed together with the file above, so that both lists share their indexes;
                    // the loop over single files relies on it.
                    identities_.emplace_back(status.st_dev, status.st_ino);
                } else if (!S_ISREG(status.st_mode) && isCalendarFileName(name)) {
                    scan.problems.push_back("cannot read calendar " + child + ": not a regular file");
                }
            }
            ::closedir(directory);
            // With "color", "a.ics" and "b.ics" the folder is one calendar of two files; without
            // "color" it is two calendars. Metadata without any calendar file gives none.
            if (hasMetadata && !vdir.files.empty()) {
                scan.calendars.push_back(std::move(vdir));
            } else {
                // Inside the braces the path is copied before the file is moved from, as their
                // elements are evaluated left to right.
                for (std::size_t i = 0; i < vdir.files.size(); ++i)
                    scan.calendars.push_back({ vdir.files[i].path, false, std::nullopt, std::nullopt,
                        { std::move(vdir.files[i]) }, identities_[i].first, identities_[i].second });
            }
            // The next folder counts its files from 0 again, whichever branch was taken here.
            identities_.clear();
            return subfolders;
        }

        std::set<Identity> folders_;
        std::set<Identity> files_;
        // Of the calendar files of the folder being read.
        std::vector<Identity> identities_;
    };

} // namespace

CalendarFolderScanner::Scan CalendarFolderScanner::scan(const std::string& source)
{
    Scanner scanner;
    scanner.source(source);
    // A member is not moved on return by itself; without the move the whole scan would be copied.
    return std::move(scanner.scan);
}

} // namespace platform
