/*
 * Takes capabilities that bypass file permissions out of the effective set for the object's
 * lifetime. The permitted set is left alone, which is what lets the destructor raise them again.
 */
#include "FilePermissionsObeyed.h"

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace testing_support {

namespace {
    constexpr unsigned overrides
        = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH) | (1u << CAP_FOWNER) | (1u << CAP_LINUX_IMMUTABLE);

    bool capabilities(__user_cap_data_struct (&data)[2], bool set)
    {
        // Version 3 splits each set into two 32-bit words, hence the array of two; pid 0 means the
        // calling thread.
        __user_cap_header_struct header { _LINUX_CAPABILITY_VERSION_3, 0 };
        return ::syscall(set ? SYS_capset : SYS_capget, &header, data) == 0;
    }
}

FilePermissionsObeyed::FilePermissionsObeyed()
{
    __user_cap_data_struct data[2] {};
    if (!capabilities(data, false))
        return;
    effective_[0] = data[0].effective;
    effective_[1] = data[1].effective;
    data[0].effective &= ~overrides;
    dropped_ = capabilities(data, true);
}

FilePermissionsObeyed::~FilePermissionsObeyed()
{
    __user_cap_data_struct data[2] {};
    // Reads the sets afresh so that only the effective words are put back.
    if (!dropped_ || !capabilities(data, false))
        return;
    data[0].effective = effective_[0];
    data[1].effective = effective_[1];
    capabilities(data, true);
}

} // namespace testing_support
