#pragma once

#include <QString>
#include <QTemporaryDir>

#include <string>

namespace testing_support {

// A private temporary home for a test or benchmark process, made before its application: HOME and the XDG
// folders inside it, and en_US, New York's zone and the offscreen platform, so that no run reads or writes
// the user's own files and every run sees the same clock and texts.
class TemporaryHome {
public:
    // KeepWhatIsSet: a locale, zone or platform the caller's environment names stays (tests run in other
    // locales so); Fixed: always the same ones (benchmarks compare their figures).
    enum class Environment { KeepWhatIsSet, Fixed };
    // pattern: QTemporaryDir's template for the folder.
    TemporaryHome(const QString& pattern, Environment environment);
    const std::string& path() const { return path_; }

private:
    QTemporaryDir folder_;
    std::string path_;
};

} // namespace testing_support
