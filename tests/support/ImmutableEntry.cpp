/*
 * Sets and clears the immutable inode flag through ioctl. made_ remembers whether setting it
 * worked, so a failed attempt is not undone later.
 */
#include "ImmutableEntry.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace testing_support {

namespace {
    bool setImmutable(const std::string& path, bool immutable)
    {
        // O_NONBLOCK keeps the open from waiting for a writer if the path is a FIFO.
        const int descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (descriptor < 0)
            return false;
        // The present flags are read first, so writing them back changes the immutable bit alone.
        int flags = 0;
        bool done = ::ioctl(descriptor, FS_IOC_GETFLAGS, &flags) == 0;
        flags = immutable ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
        done = done && ::ioctl(descriptor, FS_IOC_SETFLAGS, &flags) == 0;
        ::close(descriptor);
        return done;
    }
}

ImmutableEntry::ImmutableEntry(std::string path)
    : path_(std::move(path))
    , made_(setImmutable(path_, true))
{
}

ImmutableEntry::~ImmutableEntry() { lift(); }

void ImmutableEntry::lift()
{
    if (made_)
        setImmutable(path_, false);
    // Makes a second call do nothing, as when the destructor follows an explicit lift().
    made_ = false;
}

} // namespace testing_support
