#pragma once

#include <cstdint>

struct stat;

namespace platform {

// What tells a changed file from an unchanged one without reading it.
struct FileStamp {
    std::int64_t modified = 0; // nanoseconds since 1970
    std::int64_t size = 0;
    std::uint64_t device = 0;
    std::uint64_t inode = 0;

    static FileStamp of(const struct stat& status);
    bool operator==(const FileStamp&) const = default;
};

} // namespace platform
