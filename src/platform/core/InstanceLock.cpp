/*
 * Takes an exclusive flock on a file and tells apart having it, finding it held and not being able
 * to try. In take() each stage runs only while no failure text is set, and whatever falls through
 * is reported at the end. The open descriptor carries the lock, so it stays in the object until
 * the destructor closes it.
 */
#include "InstanceLock.h"

#include "FaultLine.h"
#include "FileSystem.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace platform {

namespace {
    // Only absolute folders count, as the base directory specification says.
    std::string absoluteVariable(const char* name)
    {
        const char* value = std::getenv(name);
        return value && value[0] == '/' ? std::string(value) : std::string();
    }
}

InstanceLock::~InstanceLock()
{
    if (descriptor_ >= 0)
        ::close(descriptor_);
}

// Two instances exclude each other only if both arrive at the same file, so the choice depends on
// nothing but the environment and whether the runtime folder exists.
std::string InstanceLock::path()
{
    std::string runtime = absoluteVariable("XDG_RUNTIME_DIR");
    struct stat status { };
    if (!runtime.empty() && ::stat(runtime.c_str(), &status) == 0 && S_ISDIR(status.st_mode))
        return runtime + "/velmora.lock";
    std::string config = absoluteVariable("XDG_CONFIG_HOME");
    if (config.empty())
        config = absoluteVariable("HOME") + "/.config";
    return config + "/velmora/instance.lock";
}

InstanceLock::Outcome InstanceLock::take()
{
    const std::string file = path();
    std::optional<std::string> failure = FileSystem::makePrivateFolders(FileSystem::folderOf(file));
    if (!failure) {
        // O_CLOEXEC matters for the lock: a started program that inherited the descriptor would
        // keep it held after this process ends. O_NOFOLLOW makes a symbolic link at this name an
        // error.
        do
            descriptor_ = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
        while (descriptor_ < 0 && errno == EINTR);
        if (descriptor_ < 0)
            failure = std::strerror(errno);
    }
    if (!failure) {
        // LOCK_NB makes a held lock return at once with EWOULDBLOCK instead of waiting for the
        // other instance to end.
        int locked;
        do
            locked = ::flock(descriptor_, LOCK_EX | LOCK_NB);
        while (locked != 0 && errno == EINTR);
        if (locked == 0)
            return Outcome::Taken;
        if (errno == EWOULDBLOCK)
            return Outcome::HeldByAnother;
        failure = std::strerror(errno);
    }
    reportFault("cannot take the single-instance lock " + file + " (" + *failure + "); another Velmora may run");
    return Outcome::Unavailable;
}

} // namespace platform
