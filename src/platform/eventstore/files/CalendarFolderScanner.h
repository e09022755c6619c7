#pragma once

#include <platform/core/FileStamp.h>

#include <optional>
#include <string>
#include <vector>

namespace platform {

// Finds the calendars below the calendar sources. A folder with a "displayname" or "color" file is one
// calendar in the vdir layout (vdirsyncer, khal) holding its .ics files; every other .ics file is a
// calendar of its own. Folders are read recursively; hidden files and folders are skipped; a folder
// reached twice (through a symbolic link) is read once. A source that does not exist is no fault.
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
    };
    struct Scan {
        std::vector<Calendar> calendars;
        // What to watch for changes: every folder read (and for a missing source, the closest existing
        // folder above it), every calendar file and every vdir metadata file.
        std::vector<std::string> folders;
        std::vector<std::string> files;
        // One line for each folder or file that could not be read.
        std::vector<std::string> problems;
        // Some calendar lies on a network or FUSE file system, whose changes made elsewhere no watch
        // reports.
        bool remote = false;
    };

    static Scan scan(const std::vector<std::string>& sources);
};

} // namespace platform
