#include "DetachedRun.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace testing_support {

bool isRunning(const std::string& program)
{
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/proc", error)) {
        if (entry.path().filename().string().find_first_not_of("0123456789") != std::string::npos)
            continue;
        std::ifstream file(entry.path() / "cmdline", std::ios::binary);
        const std::string arguments((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        for (std::size_t start = 0; start < arguments.size();) {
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
