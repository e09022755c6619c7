/*
 * Reads one file through a single descriptor, from the checks on its kind and size to its last
 * byte. A text is handed back only after a complete read within the limit; otherwise the error
 * says why. An empty file is a success with an empty text.
 */
#include "CalendarFileReader.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace platform {

CalendarFileReader::Result CalendarFileReader::read(const std::string& path)
{
    Result result;
    // Non-blocking, so that a FIFO that poses as a calendar cannot stop the reader.
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (descriptor < 0) {
        result.error = std::strerror(errno);
        return result;
    }
    struct stat status { };
    // Asked of the open descriptor, not the path, so the answer is about the very file that is
    // read below.
    if (::fstat(descriptor, &status) != 0) {
        result.error = std::strerror(errno);
    } else if (!S_ISREG(status.st_mode)) {
        result.error = "not a regular file";
    } else if (status.st_size > sizeLimit) {
        result.error = "larger than " + std::to_string(sizeLimit / (1024 * 1024)) + " MiB";
    } else {
        std::string text;
        text.resize(static_cast<std::size_t>(status.st_size));
        std::size_t filled = 0;
        // For a file of 100 bytes, the first read fills the buffer, which then grows to 65636; the
        // next read returns 0 and the text is cut back to 100.
        for (;;) {
            // The file may grow while it is read: read on to its end, but never past the limit.
            if (filled == text.size())
                text.resize(std::min<std::size_t>(text.size() + 65536, sizeLimit + 1));
            // Still full after the resize means that the buffer has reached the limit plus one
            // byte, which proves the file too large.
            if (filled == text.size())
                break;
            const ssize_t count = ::read(descriptor, text.data() + filled, text.size() - filled);
            if (count < 0 && errno == EINTR)
                continue;
            if (count < 0) {
                result.error = std::strerror(errno);
                break;
            }
            if (count == 0)
                break;
            filled += static_cast<std::size_t>(count);
        }
        // The size seen at the start may be out of date. A file of exactly the limit passes; one
        // byte more is refused.
        if (result.error.empty() && filled > static_cast<std::size_t>(sizeLimit))
            result.error = "larger than " + std::to_string(sizeLimit / (1024 * 1024)) + " MiB";
        if (result.error.empty()) {
            text.resize(filled);
            result.text = std::move(text);
        }
    }
    ::close(descriptor);
    return result;
}

} // namespace platform
