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

    // The host of a web address as a browser reads it (after IDNA mapping, as UTS #46 has it: full-width and
    // look-alike forms become what they stand for), lower case and in ASCII (punycode), without user, port or
    // final dot; empty for an address a browser refuses.
    static std::string webHostOf(const std::string& address);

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
