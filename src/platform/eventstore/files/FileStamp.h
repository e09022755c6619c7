#pragma once

#include <sys/stat.h>

#include <cstdint>

namespace platform {

// What tells a changed file from an unchanged one without reading it.
struct FileStamp {
    std::int64_t modified = 0; // nanoseconds since 1970
    std::int64_t size = 0;
    std::uint64_t device = 0;
    std::uint64_t inode = 0;

    static FileStamp of(const struct stat& status)
    {
        return { static_cast<std::int64_t>(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec,
            static_cast<std::int64_t>(status.st_size), static_cast<std::uint64_t>(status.st_dev),
            static_cast<std::uint64_t>(status.st_ino) };
    }
    bool operator==(const FileStamp&) const = default;
};

} // namespace platform
