#pragma once

namespace testing_support {

// While it lives, the calling thread obeys file modes even when the tests run as root: the capabilities that
// override them are dropped from its effective set and raised again at the end. A folder of mode 0500 is
// then read-only for the test, as it is for any user.
class FilePermissionsObeyed {
public:
    FilePermissionsObeyed();
    ~FilePermissionsObeyed();
    FilePermissionsObeyed(const FilePermissionsObeyed&) = delete;
    FilePermissionsObeyed& operator=(const FilePermissionsObeyed&) = delete;

private:
    unsigned effective_[2] {};
    bool dropped_ = false;
};

} // namespace testing_support
