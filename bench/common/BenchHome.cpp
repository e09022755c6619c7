/*
 * Makes a temporary folder and points the process's environment into it, replacing values already
 * set.
 */
#include "BenchHome.h"

#include <QDir>

#include <cstdlib>

// folder_ must stay declared before path_, which is initialized from it.
BenchHome::BenchHome(const QString& pattern)
    : folder_(pattern.isEmpty() ? QDir::tempPath() + "/velmora-bench-XXXXXX" : pattern)
    , path_(folder_.path().toStdString())
{
    setenv("HOME", path_.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (path_ + "/config").c_str(), 1);
    setenv("XDG_DATA_HOME", (path_ + "/data").c_str(), 1);
    setenv("XDG_CACHE_HOME", (path_ + "/cache").c_str(), 1);
    setenv("TZ", "America/New_York", 1);
    setenv("LC_ALL", "en_US.UTF-8", 1);
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
}
