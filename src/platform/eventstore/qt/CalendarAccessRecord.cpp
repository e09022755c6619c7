/*
 * Keeps the user's answer as one word in a file and the last reading of it in memory. Asking for
 * the status compares the file's present stamp with the remembered one and reads the file only
 * when they differ. Recording an answer writes the file and leaves the memory alone, so the next
 * status call notices the change by the stamp.
 */
#include "CalendarAccessRecord.h"

#include <platform/core/FaultLine.h>
#include <platform/core/FileSystem.h>

#include <QStandardPaths>

#include <cerrno>
#include <cstring>
#include <string_view>
#include <sys/stat.h>

namespace platform {

std::mutex CalendarAccessRecord::mutex_;
std::optional<CalendarAccessRecord::Known> CalendarAccessRecord::known_;

namespace {
    // The record holds one word; anything longer is not a record of ours.
    constexpr std::int64_t recordSizeLimit = 4096;
}

std::string CalendarAccessRecord::path()
{
    return (QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/velmora/calendar-access")
        .toStdString();
}

AuthorizationStatus CalendarAccessRecord::status()
{
    const std::string file = path();
    struct stat status { };
    std::optional<FileStamp> stamp;
    // When stat fails the stamp stays empty, which stands for no file whatever the reason.
    if (::stat(file.c_str(), &status) == 0)
        stamp = FileStamp::of(status);
    // Held through the reading as well, so threads that ask at the same moment cause one read and
    // at most one fault line.
    std::lock_guard lock(mutex_);
    // Two empty stamps compare equal, so the absence of a file is remembered too. The path is
    // compared because the configuration folder can change with the environment.
    if (known_ && known_->path == file && known_->stamp == stamp)
        return known_->status;
    // The local variable hides the function of the same name, hence the qualified call. The call
    // may change stamp, so it must come before stamp is stored below.
    const AuthorizationStatus read
        = stamp ? CalendarAccessRecord::read(file, stamp) : AuthorizationStatus::NotDetermined;
    known_ = Known { file, stamp, read };
    return read;
}

// Called once per change of the file; the stamp becomes that of what was read.
AuthorizationStatus CalendarAccessRecord::read(const std::string& file, std::optional<FileStamp>& stamp)
{
    const FileSystem::Contents contents = FileSystem::readFile(file, recordSizeLimit);
    // The file can vanish between the stat and this read.
    if (contents.error == ENOENT) {
        stamp.reset();
        return AuthorizationStatus::NotDetermined;
    }
    // If the read gave no stamp, the one from stat stays, so an unreadable file is not read again
    // until it changes.
    if (contents.stamp)
        stamp = contents.stamp;
    std::string_view text = contents.text ? std::string_view(*contents.text) : std::string_view();
    // record() ends the word with a newline: "granted\n" is trimmed to "granted".
    while (!text.empty() && std::strchr(" \t\r\n", text.back()))
        text.remove_suffix(1);
    while (!text.empty() && std::strchr(" \t\r\n", text.front()))
        text.remove_prefix(1);
    if (text == "granted")
        return AuthorizationStatus::Authorized;
    if (text == "denied")
        return AuthorizationStatus::Denied;
    reportFault("calendar access record " + file
        + " holds neither \"granted\" nor \"denied\"; "
          "access will be asked for again");
    return AuthorizationStatus::NotDetermined;
}

std::optional<std::string> CalendarAccessRecord::record(bool granted)
{
    const std::string file = path();
    std::optional<std::string> failure = FileSystem::makePrivateFolders(FileSystem::folderOf(file));
    if (!failure)
        failure = FileSystem::replaceFile(file, granted ? "granted\n" : "denied\n", FileAccess::OwnerOnly);
    if (failure)
        reportFault("cannot record the calendar access answer in " + file + ": " + *failure);
    return failure;
}

} // namespace platform
