#pragma once

#include <string>

namespace platform {

class URL {
public:
    static URL URLWithString(const std::string& text) { return URL(text, false); }
    static URL fileURLWithPath(const std::string& path) { return URL(path, true); }
    bool isFileURL() const { return file_; }
    // The text of a URL, or the path of a file URL.
    const std::string& value() const { return value_; }

private:
    URL(std::string value, bool file)
        : value_(std::move(value))
        , file_(file)
    {
    }
    std::string value_;
    bool file_;
};

} // namespace platform
