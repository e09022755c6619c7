/*
 * Finds a program by walking the numbered folders of /proc and comparing each whole argument of
 * each process with the given path. Processes may vanish during the walk, so a command line that
 * cannot be opened counts as having no arguments.
 */
#include "DetachedRun.h"

#include <algorithm>
#include <filesystem>

#include <fcntl.h>
#include <unistd.h>

namespace testing_support {

namespace {

    // The arguments of a process, NUL after each; empty once it has gone (which may happen while it is read).
    std::string argumentsOf(const std::filesystem::path& process)
    {
        std::string arguments;
        const int file = open((process / "cmdline").c_str(), O_RDONLY | O_CLOEXEC);
        if (file < 0)
            return arguments;
        char buffer[4096];
        for (ssize_t got; (got = read(file, buffer, sizeof buffer)) > 0;)
            arguments.append(buffer, static_cast<std::size_t>(got));
        close(file);
        return arguments;
    }

} // namespace

bool isRunning(const std::string& program)
{
    std::error_code error;
    for (std::filesystem::directory_iterator entry("/proc", error), end; !error && entry != end;
         entry.increment(error)) {
        if (entry->path().filename().string().find_first_not_of("0123456789") != std::string::npos)
            continue;
        const std::string arguments = argumentsOf(entry->path());
        for (std::size_t start = 0; start < arguments.size();) {
            // The min turns a missing final NUL into the end of the text. For "python3", NUL,
            // "/tmp/a.sh", NUL, the first argument spans 0 to 7 and the second 8 to 17, so
            // "/tmp/a.sh" matches on the second pass.
            const std::size_t end = std::min(arguments.find('\0', start), arguments.size());
            if (arguments.compare(start, end - start, program) == 0)
                return true;
            start = end + 1;
        }
    }
    return false;
}

bool hasRun(const std::string& program, const std::function<bool()>& leftItsMark)
{
    return isRunning(program) || leftItsMark();
}

} // namespace testing_support
