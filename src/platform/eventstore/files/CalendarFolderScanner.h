#pragma once

#include <platform/core/FileStamp.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// Finds the calendars below one calendar source (a folder or a file). A folder with a "displayname" or "color" file is
// one calendar in the vdir layout (vdirsyncer, khal) holding its .ics files; every other .ics file is a calendar of its
// own. Folders are read recursively; hidden files and folders are skipped; a folder reached twice (through a symbolic
// link) is read once. A source that does not exist is no fault.
class CalendarFolderScanner {
public:
    struct File {
        std::string path;
        FileStamp stamp;
    };
    struct Calendar {
        // The vdir folder, or the calendar file.
        std::string identifier;
        bool folder = false;
        // The vdir folder's "displayname" and "color" files, as written.
        std::optional<std::string> displayName;
        std::optional<std::string> color;
        std::vector<File> files;
        // The folder's or file's device and inode: a calendar that two sources reach is shown once.
        std::uint64_t device = 0;
        std::uint64_t inode = 0;
    };
    struct Scan {
        std::vector<Calendar> calendars;
        // What to watch for changes: every folder read, the folder of a source that is a file, and for a
        // missing source the closest existing folder above it. A folder's watch sees its files change.
        std::vector<std::string> folders;
        // One line for each folder or file that could not be read.
        std::vector<std::string> problems;
        // Some calendar lies on a network or FUSE file system, whose changes made elsewhere no watch
        // reports.
        bool remote = false;
    };

    static Scan scan(const std::string& source);
};

} // namespace platform
