#include "CalendarAccessRecord.h"

#include <platform/eventstore/files/CalendarLog.h>

#include <QStandardPaths>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string_view>

namespace platform {

std::mutex CalendarAccessRecord::mutex_;
std::optional<FileStamp> CalendarAccessRecord::reportedRecord_;

namespace {

    std::string folderOf(const std::string& path) { return path.substr(0, path.find_last_of('/')); }

    // Creates the folders of the path that are missing, each 0700.
    bool makeFolders(const std::string& folder)
    {
        struct stat status { };
        if (::stat(folder.c_str(), &status) == 0)
            return S_ISDIR(status.st_mode);
        const std::size_t slash = folder.find_last_of('/');
        if (slash != std::string::npos && slash > 0 && !makeFolders(folder.substr(0, slash)))
            return false;
        return ::mkdir(folder.c_str(), 0700) == 0 || errno == EEXIST;
    }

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

} // namespace

std::string CalendarAccessRecord::path()
{
    return (QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/velmora/calendar-access")
        .toStdString();
}

AuthorizationStatus CalendarAccessRecord::status()
{
    const std::string file = path();
    const int descriptor = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (descriptor < 0)
        return AuthorizationStatus::NotDetermined;
    char buffer[64];
    ssize_t count;
    do
        count = ::read(descriptor, buffer, sizeof buffer);
    while (count < 0 && errno == EINTR);
    struct stat status { };
    const bool stamped = ::fstat(descriptor, &status) == 0;
    ::close(descriptor);

    std::string_view text(buffer, count > 0 ? static_cast<std::size_t>(count) : 0);
    while (!text.empty() && std::strchr(" \t\r\n", text.back()))
        text.remove_suffix(1);
    while (!text.empty() && std::strchr(" \t\r\n", text.front()))
        text.remove_prefix(1);
    if (text == "granted")
        return AuthorizationStatus::Authorized;
    if (text == "denied")
        return AuthorizationStatus::Denied;

    std::lock_guard lock(mutex_);
    const std::optional<FileStamp> stamp = stamped ? std::optional(FileStamp::of(status)) : std::nullopt;
    if (!stamp || stamp != reportedRecord_) {
        reportedRecord_ = stamp;
        CalendarLog::report("calendar access record " + file
            + " holds neither \"granted\" nor \"denied\"; "
              "access will be asked for again");
    }
    return AuthorizationStatus::NotDetermined;
}

std::optional<std::string> CalendarAccessRecord::record(bool granted)
{
    const std::string file = path();
    const std::string folder = folderOf(file);
    std::string failure;
    if (!makeFolders(folder)) {
        failure = std::strerror(errno);
    } else {
        std::string temporary = file + ".XXXXXX";
        // mkstemp creates the file 0600.
        const int descriptor = ::mkstemp(temporary.data());
        if (descriptor < 0) {
            failure = std::strerror(errno);
        } else {
            const bool written = writeAll(descriptor, granted ? "granted\n" : "denied\n") && ::fsync(descriptor) == 0;
            const int writeError = errno;
            ::close(descriptor);
            if (!written || ::rename(temporary.c_str(), file.c_str()) != 0) {
                failure = std::strerror(written ? errno : writeError);
                ::unlink(temporary.c_str());
            }
        }
    }
    if (failure.empty())
        return std::nullopt;
    CalendarLog::report("cannot record the calendar access answer in " + file + ": " + failure);
    return failure;
}

} // namespace platform
