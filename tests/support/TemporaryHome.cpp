#include "TemporaryHome.h"

#include <cstdlib>

namespace testing_support {

// path_ is read from folder_, so folder_ must stay declared first.
TemporaryHome::TemporaryHome(const QString& pattern, Environment environment)
    : folder_(pattern)
    , path_(folder_.path().toStdString())
{
    setenv("HOME", path_.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (path_ + "/config").c_str(), 1);
    setenv("XDG_DATA_HOME", (path_ + "/data").c_str(), 1);
    setenv("XDG_CACHE_HOME", (path_ + "/cache").c_str(), 1);
    // With 0, setenv() keeps a value that is already set: TZ=UTC from the caller survives
    // KeepWhatIsSet but not Fixed.
    const int replace = environment == Environment::Fixed ? 1 : 0;
    setenv("LC_ALL", "en_US.UTF-8", replace);
    setenv("TZ", "America/New_York", replace);
    setenv("QT_QPA_PLATFORM", "offscreen", replace);
}

} // namespace testing_support
