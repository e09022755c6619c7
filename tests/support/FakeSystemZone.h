#pragma once

#include <optional>
#include <string>

namespace testing_support {

// A system zone of the test's own: the zone link and name file in a temporary folder (through VELMORA_LOCALTIME)
// and TZ unset, so that the system's zone is what the program follows. Restores TZ and the real paths when it goes.
class FakeSystemZone {
public:
    explicit FakeSystemZone(const std::string& folder);
    ~FakeSystemZone();
    FakeSystemZone(const FakeSystemZone&) = delete;
    FakeSystemZone& operator=(const FakeSystemZone&) = delete;

    const std::string& linkPath() const { return link_; }
    std::string namePath() const;
    // Points the link at the zone as `ln -sf` does: the old link is removed, then the new one made.
    void linkTo(const std::string& zone) const;
    // As the time-date service does: a new link made beside it and renamed over it.
    void renameLinkTo(const std::string& zone) const;

private:
    std::string link_;
    std::optional<std::string> savedTz_;
};

} // namespace testing_support
