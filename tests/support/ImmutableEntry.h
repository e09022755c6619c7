#pragma once

#include <string>

namespace testing_support {

// Marks a file or folder immutable while it lives, as a read-only mount would leave it: no write, rename or
// mode change succeeds there, not even for root. Needs the capability to set the flag, and a file system
// that has it; made() says whether it took.
class ImmutableEntry {
public:
    explicit ImmutableEntry(std::string path);
    ~ImmutableEntry();
    ImmutableEntry(const ImmutableEntry&) = delete;
    ImmutableEntry& operator=(const ImmutableEntry&) = delete;

    bool made() const { return made_; }
    void lift();

private:
    std::string path_;
    bool made_ = false;
};

} // namespace testing_support
