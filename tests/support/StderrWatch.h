#pragma once

#include <string>

namespace testing_support {

// Takes what is written to standard error while it lives, and lets a test wait for a line to come:
// text() returns all written so far without blocking.
class StderrWatch {
public:
    StderrWatch();
    ~StderrWatch();
    StderrWatch(const StderrWatch&) = delete;
    StderrWatch& operator=(const StderrWatch&) = delete;

    const std::string& text();
    bool contains(const std::string& part) { return text().find(part) != std::string::npos; }

private:
    int saved_ = -1;
    int pipe_[2] { -1, -1 };
    std::string text_;
};

} // namespace testing_support
