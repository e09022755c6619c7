#pragma once

#include <platform/core/FileStamp.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Who may read a file that replaceFile writes.
enum class FileAccess {
    OwnerOnly, // 0600: settings, records of the user's answers
    Everyone, // 0644: files that other programs of the desktop read
};

// What replaceFile does with a symbolic link at the path.
enum class LinkHandling {
    // Writes the file it names (settings that users keep in a repository of their dotfiles).
    Followed,
    // Replaces the link by the file: the program's own state, never written into whatever a link names.
    Replaced,
};

// The one way this program reads and writes its files and calendars.
class FileSystem {
public:
    struct Contents {
        // The whole file; none when it could not be read.
        std::optional<std::string> text;
        // errno of the failure (ENOENT for a missing file), 0 when the text was read.
        int error = 0;
        // The failure in words, for a fault line: the system's text, "not a regular file", "larger than 16 MiB".
        std::string problem;
        // Of the file as it was opened, which may differ from what a scan saw before; none when it could not
        // be opened.
        std::optional<FileStamp> stamp;
    };

    // Reads a regular file whole, never more than sizeLimit bytes. The open does not block, so a FIFO, a
    // device or a link to one is refused, never waited for; a file that grows while it is read is read to
    // its end or to the limit.
    static Contents readFile(const std::string& path, std::int64_t sizeLimit);

    // Replaces the file atomically: a temporary in the same folder, written, synced and renamed over it, so
    // that a reader or a crash sees the old text or the new one, never a part. A symbolic link that is
    // followed has its target replaced in the target's own folder, so that the link stays. Returns the
    // failure in words, with nothing written.
    static std::optional<std::string> replaceFile(
        const std::string& path, std::string_view text, FileAccess, LinkHandling = LinkHandling::Followed);

    // Renames a file that cannot be read as what it should be to "<path>.corrupt-<UTC time>", beside it and
    // never over another file, so that nothing of it is lost; a link is moved, not what it names. Returns the
    // new path; none (errno set) when it could not be moved.
    static std::optional<std::string> moveAside(const std::string& path);

    // Removes the temporaries that a killed replaceFile of this path left behind (with the same handling of
    // a link). Only while no other writer of the file can be at work.
    static void removeLeftoverTemporaries(const std::string& path, LinkHandling = LinkHandling::Followed);

    // Creates the missing folders of the path, each 0700; existing ones stay as they are. Returns the failure
    // in words.
    static std::optional<std::string> makePrivateFolders(const std::string& folder);

    // The path with its symbolic links followed to the file they name, which need not exist; the path itself
    // when it is no link. None with a loop or a link that cannot be read.
    static std::optional<std::string> linkTarget(const std::string& path);

    static std::string folderOf(const std::string& path);
};

} // namespace platform
