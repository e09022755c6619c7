/*
 * Builds a file stamp from a stat result, folding seconds and nanoseconds into one count: 2 s and
 * 5 ns become 2000000005.
 */
#include "FileStamp.h"

#include <sys/stat.h>

namespace platform {

FileStamp FileStamp::of(const struct stat& status)
{
    return { static_cast<std::int64_t>(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec,
        static_cast<std::int64_t>(status.st_size), static_cast<std::uint64_t>(status.st_dev),
        static_cast<std::uint64_t>(status.st_ino) };
}

} // namespace platform
