#pragma once

#include <QString>
#include <QTemporaryDir>

#include <string>

// A temporary home for a benchmark process, made before its application: HOME and the XDG folders inside
// it, New York's zone, en_US and the offscreen platform, so that no benchmark reads or writes the user's
// own files and every run sees the same clock and texts.
class BenchHome {
public:
    // pattern: QTemporaryDir's template for the folder, or the default one.
    explicit BenchHome(const QString& pattern = {});
    const std::string& path() const { return path_; }

private:
    QTemporaryDir folder_;
    std::string path_;
};
